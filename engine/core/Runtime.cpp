/*
 * Opens the engine's subsystems, drives them frame by frame and takes them down again. Frame
 * advances the clocks once, spends the scaled time in whole fixed steps, runs the per-frame
 * callbacks and hooks, and ends by sweeping what was queued for destruction. Behaviours sit in a
 * flat list and know their own slot; removing one leaves a null hole that is closed at the end of
 * the frame, so loops over the list keep valid indexes. Other code reaches the instance through
 * one global pointer.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineStore.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Services.h"
#include "engine/platform/StoredSettings.h"
#include "engine/tween/Timers.h"
#include "engine/tween/Tween.h"

namespace Engine {

namespace {

using ProfileClock = std::chrono::steady_clock;

double Seconds(ProfileClock::duration d) {
  return std::chrono::duration<double>(d).count();
}
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime(const Options& options)
    : _options(options),
      _scenes(std::make_unique<SceneStore>()),
      _routines(std::make_unique<RoutineStore>()) {
  if (g_current) Log::Error("A second Runtime was created while one exists.");
  // Set before the subsystems open, so that code they run can already call Current.
  g_current = this;
  Application::s.headless = options.headless;
  Application::s.contentPath = options.contentDir.string();
  Application::s.persistentDataPath = Paths::ResolveDataDir(options.dataDir).string();
  Random::InitState(options.seed);
  Assets::Init(options.contentDir);
  SceneFile::RegisterLoaders();
  RegisterEngineTypes();
  Layers::Load(options.contentDir / "project.json");
  StoredSettings::Open(Application::s.persistentDataPath);
  Services::Open(options.headless);
  Audio::Open(*this, options.headless);
}

Runtime::~Runtime() {
  // Must run while the global pointer is still set: without it, Scene::DestroyEverything drops its
  // objects without tearing them down.
  Shutdown();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  // Needs a live Runtime; code that may run outside one asks Exists first.
  return *g_current;
}
bool Runtime::Exists() {
  return g_current != nullptr;
}

void Runtime::Shutdown() {
  onShutdown.Invoke();
  Tweens::KillAll();
  Timers::DisposeAll();
  // Unload every scene while the runtime is still whole, kept objects last.
  while (!_scenes->loaded.empty()) SceneManager::UnloadScene(_scenes->loaded.back().get());
  if (_scenes->kept) {
    _scenes->kept->DestroyEverything();
  }
  // Frees the buried objects and scenes while the routine store and the assets are still there for
  // their destructors.
  SweepDestroyed();
  _routines->DestroyAll();
  Audio::Close();
  Services::Close();
  Assets::Shutdown();
  // The scene's destructor calls DestroyEverything a second time, which finds the lists already
  // empty but still needs Runtime::Current.
  _scenes->kept.reset();
  _physics.reset();  // no collider or body is left
  RunState::ClearAll();
}

PhysicsWorld& Runtime::SetPhysics(std::unique_ptr<PhysicsWorld> world) {
  _physics = std::move(world);
  return *_physics;
}

void Runtime::RegisterBehaviour(Behaviour* b) {
  if (b->_frameCallbacks == 0) return;  // nothing for the frame loop to call
  b->_slot = static_cast<int>(_behaviours.size());
  _behaviours.push_back(b);
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
  // The slot counts just when it still points at this behaviour, so a stale one cannot remove
  // another's entry.
  if (b->_slot >= 0 && b->_slot < static_cast<int>(_behaviours.size()) &&
      _behaviours[static_cast<size_t>(b->_slot)] == b) {
    // Nulled instead of erased, because ForEachBehaviour may be walking the list and the other
    // slots must not shift.
    _behaviours[static_cast<size_t>(b->_slot)] = nullptr;
    _behavioursHaveHoles = true;
  }
  b->_slot = -1;
  auto& q = _startQueue;
  q.erase(std::remove(q.begin(), q.end(), b), q.end());
}

void Runtime::QueueStart(Behaviour* b) {
  b->_startQueued = true;
  _startQueue.push_back(b);
}

void Runtime::QueueDestroy(Object* o) {
  _destroyQueue.push_back(o);
}

void Runtime::RunStarts() {
  // Start may create objects that queue their own Start; those run in this pass too.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    if (!b) continue;
    b->_startQueued = false;
    if (b->_started || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
    // Set before the call, so Start is not run twice if it causes the behaviour to be queued
    // again.
    b->_started = true;
    b->Start();
  }
  // Anything left not started (disabled, inactive) is queued again when it wakes.
  _startQueue.clear();
}

void Runtime::ForEachBehaviour(void (Behaviour::*method)(), FrameCallback callback) {
  const size_t n = _behaviours.size();  // behaviours added meanwhile wait for their Start
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    // These tests are made right before each call, so a behaviour disabled or destroyed earlier in
    // the same pass is skipped, and none gets a frame callback before its Start.
    if (!b || !(b->_frameCallbacks & callback) || !b->_started || !b->_enabled || b->IsDestroying())
      continue;
    if (!b->_gameObject->activeInHierarchy()) continue;
    (b->*method)();
  }
}

void Runtime::CompactBehaviours() {
  if (!_behavioursHaveHoles) return;
  _behavioursHaveHoles = false;
  size_t w = 0;
  // Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's slot drops
  // from 2 to 1, which UnregisterBehaviour relies on.
  for (size_t r = 0; r < _behaviours.size(); ++r) {
    if (!_behaviours[r]) continue;
    _behaviours[w] = _behaviours[r];
    _behaviours[w]->_slot = static_cast<int>(w);
    ++w;
  }
  _behaviours.resize(w);
}

void Runtime::AdvanceClocks(float realDelta) {
  auto& s = Time::s;
  s.frameCount += 1;
  s.unscaledDeltaTime = realDelta;
  s.unscaledTime += realDelta;
  // The cap is applied before the scale and leaves the unscaled clock alone. With a cap of 0.1 and
  // a scale of 2, a 0.5 s hitch adds 0.2 to time and 0.5 to unscaledTime.
  const float capped = std::min(realDelta, s.maximumDeltaTime);
  s.deltaTime = capped * s.timeScale;
  s.time += s.deltaTime;
  // A light low-pass on the frame step, as engines offer for smooth motion.
  s.smoothDeltaTime =
      s.frameCount == 1 ? s.deltaTime : s.smoothDeltaTime * 0.8f + s.deltaTime * 0.2f;
}

void Runtime::FixedStep() {
  auto& s = Time::s;
  s.inFixedStep = true;
  _fixedStepCount += 1;
  s.fixedTime += s.fixedDeltaTime;
  ForEachBehaviour(&Behaviour::FixedUpdate, FixedUpdateCallback);
  Tweens::Tick(TweenUpdate::Fixed, s.fixedDeltaTime);
  _routines->Tick(RoutineStore::Point::Fixed);
  const auto physicsStart = ProfileClock::now();
  onPhysicsStep.Invoke(s.fixedDeltaTime);
  onPhysicsEvents.Invoke();
  // Summed, since a frame can run several fixed steps.
  _profile.physics += Seconds(ProfileClock::now() - physicsStart);
  s.inFixedStep = false;
}

void Runtime::Frame(float realDelta) {
  const auto frameStart = ProfileClock::now();
  _profile = {};
  AdvanceClocks(realDelta);

  // 1. Input and window events, then the loads that finished since last frame.
  onWindowEvents.Invoke();
  onPollInput.Invoke();
  Assets::DeliverCompletions();

  // 2-4. Starts and fixed steps.
  RunStarts();
  _fixedStepsLastFrame = 0;
  if (Time::s.timeScale > 0) {
    // What is left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01.
    _fixedAccumulator += Time::s.deltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short of it.
    while (_fixedAccumulator + 1e-7 >= Time::s.fixedDeltaTime &&
           _fixedStepsLastFrame < MaxFixedStepsPerFrame) {
      _fixedAccumulator -= Time::s.fixedDeltaTime;
      ++_fixedStepsLastFrame;
      FixedStep();
      // Inside the loop, so a behaviour woken by one step gets its Start before the next step's
      // FixedUpdate.
      RunStarts();
    }
    // After a long hitch, drop the backlog instead of spiralling.
    if (_fixedStepsLastFrame == MaxFixedStepsPerFrame) _fixedAccumulator = 0;
  }

  // 5. Frame updates.
  ForEachBehaviour(&Behaviour::Update, UpdateCallback);
  Timers::Tick();
  Tweens::Tick(TweenUpdate::Normal, Time::s.deltaTime);
  Tweens::Tick(TweenUpdate::Unscaled, Time::s.unscaledDeltaTime);
  _routines->Tick(RoutineStore::Point::Frame);
  ForEachBehaviour(&Behaviour::LateUpdate, LateUpdateCallback);

  // 6. Animation, rendering, present.
  const auto animateStart = ProfileClock::now();
  onAnimate.Invoke();
  const auto renderStart = ProfileClock::now();
  onRender.Invoke();
  const auto presentStart = ProfileClock::now();
  _profile.animation = Seconds(renderStart - animateStart);
  _profile.render = Seconds(presentStart - renderStart);
  const double renderBeforePresent = _profile.render;
  onPresent.Invoke();  // may move some of its time to render and wait
  const auto presentEnd = ProfileClock::now();
  // Time that the present handlers moved elsewhere is taken out. If they took 10 ms and booked 2
  // as render and 5 as wait, present is 3.
  _profile.present =
      Seconds(presentEnd - presentStart) - (_profile.render - renderBeforePresent) - _profile.wait;

  // 7. Deferred destroys.
  SweepDestroyed();
  // No pass over the behaviours is running here, so slots may move.
  CompactBehaviours();
  _routines->Compact();
  // Physics was timed inside the span before animation, so it is subtracted; the sweep after
  // present is added.
  _profile.simulation = Seconds(animateStart - frameStart) - _profile.physics +
                        Seconds(ProfileClock::now() - presentEnd);
  _lastProfile = _profile;
}

void Runtime::RunFrames(int count) {
  // Quit is tested before each frame, so a request made earlier means no frame runs at all.
  for (int i = 0; i < count && !Application::QuitRequested(); ++i) Frame(HeadlessFrame);
}

void Runtime::SweepDestroyed() {
  // A nested call returns at once; the outer loop picks up whatever was queued meanwhile.
  if (_sweeping) return;
  _sweeping = true;
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!_destroyQueue.empty()) {
    std::vector<Object*> batch;
    // Swapping the queue out lets teardown push new entries without disturbing the loop over this
    // batch.
    batch.swap(_destroyQueue);
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Passes over an object that is already dead, for instance through an earlier entry.
        if (!go->_dead) GameObject::TearDown(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject::TearDownComponent(c);
      }
    }
    for (Scene* s : SceneManager::AllScenes()) s->Sweep();
  }
  // Objects are freed before the scenes that their _scene pointers refer to.
  _graveyard.clear();
  _deadScenes.clear();
  _sweeping = false;
}

void Runtime::Bury(std::unique_ptr<GameObject> go) {
  _graveyard.push_back(std::move(go));
}
void Runtime::Bury(std::unique_ptr<Scene> scene) {
  _deadScenes.push_back(std::move(scene));
}

}  // namespace Engine
