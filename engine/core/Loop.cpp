/*
 * Keeps the behaviours that want per-frame calls, the queue of pending Starts and the queue of
 * pending destroys. GameObject fills all three as objects wake and die; RunStarts,
 * ForEachBehaviour and SweepDestroyed work through them. Unregistering leaves a hole instead of
 * shifting the list, and CompactBehaviours closes the holes later.
 */
#include "engine/core/Loop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStore.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
Loop* g_current = nullptr;
}  // namespace

Loop::Loop()
    : _scenes(std::make_unique<SceneStore>()), _routines(std::make_unique<RoutineStore>()) {
  if (g_current) Log::Error("A second Runtime was created while one exists.");
  g_current = this;
}

Loop::~Loop() {
  g_current = nullptr;
}

// Requires a living Loop; Exists tells whether there is one.
Loop& Loop::Current() {
  return *g_current;
}
bool Loop::Exists() {
  return g_current != nullptr;
}

void Loop::DestroyAllScenes() {
  while (!_scenes->loaded.empty()) SceneManager::UnloadScene(_scenes->loaded.back().get());
  if (_scenes->kept) {
    // Empties the kept scene without freeing it; FreeKeptScene does that separately.
    _scenes->kept->DestroyEverything();
  }
  SweepDestroyed();
  _routines->DestroyAll();
}

void Loop::FreeKeptScene() {
  _scenes->kept.reset();
}

void Loop::RegisterBehaviour(Behaviour* b) {
  if (b->_frameCallbacks == 0) return;  // nothing for the frame loop to call
  // Remembering the slot lets UnregisterBehaviour work without a search.
  b->_slot = static_cast<int>(_behaviours.size());
  _behaviours.push_back(b);
}

void Loop::UnregisterBehaviour(Behaviour* b) {
  if (b->_slot >= 0 && b->_slot < static_cast<int>(_behaviours.size()) &&
      _behaviours[static_cast<size_t>(b->_slot)] == b) {
    // Nulled rather than erased, so a ForEachBehaviour pass in progress neither skips nor repeats
    // a neighbour.
    _behaviours[static_cast<size_t>(b->_slot)] = nullptr;
    _behavioursHaveHoles = true;
  }
  b->_slot = -1;
  auto& q = _startQueue;
  q.erase(std::remove(q.begin(), q.end(), b), q.end());
}

void Loop::QueueStart(Behaviour* b) {
  b->_startQueued = true;
  _startQueue.push_back(b);
}

void Loop::QueueDestroy(Object* o) {
  _destroyQueue.push_back(o);
}

void Loop::RunStarts() {
  // Start may create objects that queue their own Start; those run in this pass too.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    if (!b) continue;
    // Cleared even when Start is skipped, so SyncBehaviour can queue the behaviour again later.
    b->_startQueued = false;
    if (b->_started || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
    b->_started = true;
    b->Start();
  }
  // Anything left not started (disabled, inactive) is queued again when it wakes.
  _startQueue.clear();
}

void Loop::ForEachBehaviour(void (Behaviour::*method)(), FrameCallback callback) {
  const size_t n = _behaviours.size();  // behaviours added meanwhile wait for their Start
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    if (!b || !(b->_frameCallbacks & callback) || !b->_started || !b->_enabled || b->IsDestroying())
      continue;
    if (!b->_gameObject->activeInHierarchy()) continue;
    (b->*method)();
  }
}

void Loop::CompactBehaviours() {
  if (!_behavioursHaveHoles) return;
  _behavioursHaveHoles = false;
  // Slides survivors down in order: A, null, C becomes A, C, and C's slot changes from 2 to 1.
  // Must not run inside ForEachBehaviour, which relies on stable indices.
  size_t w = 0;
  for (size_t r = 0; r < _behaviours.size(); ++r) {
    if (!_behaviours[r]) continue;
    _behaviours[w] = _behaviours[r];
    _behaviours[w]->_slot = static_cast<int>(w);
    ++w;
  }
  _behaviours.resize(w);
}

void Loop::SweepDestroyed() {
  // A nested call returns at once; the outer loop picks up whatever was queued.
  if (_sweeping) return;
  _sweeping = true;
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!_destroyQueue.empty()) {
    std::vector<Object*> batch;
    // Callbacks append to _destroyQueue, so the batch is iterated separately.
    batch.swap(_destroyQueue);
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        // A child queued along with its parent may already have been torn down with it.
        if (!go->_dead) GameObject::TearDown(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject::TearDownComponent(c);
      }
    }
    // Runs after the whole batch, since later entries may point into trees torn down earlier.
    for (Scene* s : SceneManager::AllScenes()) s->Sweep();
  }
  // Buried objects and scenes stay allocated until the last batch is finished.
  _graveyard.clear();
  _deadScenes.clear();
  _sweeping = false;
}

void Loop::Bury(std::unique_ptr<GameObject> go) {
  _graveyard.push_back(std::move(go));
}
void Loop::Bury(std::unique_ptr<Scene> scene) {
  _deadScenes.push_back(std::move(scene));
}

}  // namespace Engine
