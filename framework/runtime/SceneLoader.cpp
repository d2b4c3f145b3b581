/*
 * Adds scenes on top of the current ones, remembers a handle for each by address, and unloads them
 * as a batch. A finished load enters its handle in _handles before reporting it, and UnloadAsync
 * later turns those handles back into scenes and joins the unloads into one Task. UnloadAll builds
 * on that and empties the map once the batch has succeeded. Callbacks that use members first test
 * a weak reference to _alive, because they can arrive after the loader is gone.
 */
#include "framework/runtime/SceneLoader.h"

#include <vector>

#include "engine/platform/Log.h"

namespace MyLib::Utility {

Engine::Scene* SceneLoadHandle::Scene() const {
  for (Engine::Scene* s : Engine::SceneManager::AllScenes())
    if (s->handle() == handle) return s;
  return nullptr;
}

void SceneLoader::LoadSceneAdditive(const std::string& sceneName,
                                    std::function<void(const SceneLoadHandle&)> onComplete,
                                    std::function<void()> onFailed) {
  // The engine activates a scene as soon as it is built and has no load priorities.
  std::weak_ptr<bool> alive = _alive;
  Engine::SceneManager::LoadSceneAsync(
      sceneName, Engine::LoadSceneMode::Additive,
      [this, alive, sceneName, onComplete, onFailed](Engine::Scene* scene) {
        // Reads no instance member (LoadFailedMessage is static), so it can come before the alive
        // test.
        if (!scene) {
          Engine::Log::Error("{}{}", LoadFailedMessage, sceneName);
          if (onFailed) onFailed();
          return;
        }
        if (alive.expired()) return;
        SceneLoadHandle h{sceneName, scene->handle()};
        if (!_handles.emplace(sceneName, h).second) {
          // The address is already remembered; keep the first and
          // take this one away again.
          Engine::Log::Error("SceneLoader: '{}' was added twice.", sceneName);
          Engine::SceneManager::UnloadSceneAsync(scene, nullptr);
          return;
        }
        if (onComplete) onComplete(h);
      });
}

Task<> SceneLoader::UnloadAsync(std::function<void()> onComplete) {
  std::vector<Task<>> unloads;
  for (const auto& [address, h] : _handles) {
    Task<> t;
    if (Engine::Scene* scene = h.Scene()) {
      // Copies of a Task share one state, so completing the captured copy also completes the one
      // pushed into unloads.
      Engine::SceneManager::UnloadSceneAsync(scene, [t]() mutable { t.Complete(); });
    } else {
      Engine::Log::Error("SceneLoader: '{}' is no longer loaded.", address);
      t.Fail("scene already unloaded: " + address);
    }
    unloads.push_back(t);
  }
  // Joined only after the loop, so an onComplete that clears _handles cannot run while the loop is
  // still iterating over it, even if the unloads finish at once.
  Task<> all = WhenAll(unloads);
  all.Then([onComplete](const Task<>& t) {
    if (!t.IsFaulted() && onComplete) onComplete();
  });
  return all;
}

void SceneLoader::UnloadAll(std::function<void()> onComplete) {
  std::weak_ptr<bool> alive = _alive;
  UnloadAsync([this, alive, onComplete] {
    if (alive.expired()) return;
    _handles.clear();
    if (onComplete) onComplete();
  });
}

}  // namespace MyLib::Utility
