/*
 * Stands between dialogs and the game: pause and sound go to installed hooks or a default, and
 * dialog scenes are loaded and unloaded here. OpenScene fills slots that belong to the caller,
 * UnloadScene later reads the handle from them, and Reset clears them through the recorded
 * pointers.
 */
#include "framework/ui/DialogHost.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"

namespace MyLib::UI {

void DialogHost::Reset() {
  _hooks = {};
  for (const StoredSlots& slots : _stored) {
    *slots.eventSystem = nullptr;
    *slots.handle = {};
  }
  _stored.clear();
}

void DialogHost::Pause() {
  if (_hooks.pause) {
    _hooks.pause();
  } else {
    Engine::Time::SetTimeScale(0);
  }
}

void DialogHost::UnPause() {
  if (_hooks.unPause) {
    _hooks.unPause();
  } else {
    Engine::Time::SetTimeScale(1);
  }
}

void DialogHost::PlayButtonClickSe(bool isVibration) {
  if (_hooks.playButtonClickSe) _hooks.playButtonClickSe(isVibration);
}

void DialogHost::OpenScene(const std::string& address, Engine::EventSystem* eventSystem,
                           Engine::WeakRef<Engine::EventSystem>& storedEventSystem,
                           Utility::SceneLoadHandle& handle) {
  // Listed once per handle, however often the dialog opens. The pointers are kept until Reset, so
  // both slots must live that long.
  if (std::none_of(_stored.begin(), _stored.end(),
                   [&](const StoredSlots& s) { return s.handle == &handle; }))
    _stored.push_back({&storedEventSystem, &handle});
  storedEventSystem = eventSystem;
  if (eventSystem) eventSystem->SetEnabled(false);
  Engine::WeakRef<Engine::EventSystem> es = eventSystem;
  // `handle` is captured by reference and written when the load ends, while the event system is
  // held weakly because it may go first. On success input stays off here.
  Engine::SceneManager::LoadSceneAsync(
      address, Engine::LoadSceneMode::Additive, [address, es, &handle](Engine::Scene* scene) {
        if (scene) {
          handle = {address, scene->handle()};
          return;
        }
        Engine::Log::Error("The dialog scene '{}' did not load.", address);
        if (es) es->SetEnabled(true);
      });
}

void DialogHost::UnloadScene(const Utility::SceneLoadHandle& handle, std::function<void()> done) {
  Engine::Scene* scene = handle.Scene();
  if (!scene) {
    // Still report: the caller un-pauses the game in `done`.
    Engine::Log::Error("The dialog scene '{}' is not loaded.", handle.address);
    if (done) done();
    return;
  }
  Engine::SceneManager::UnloadSceneAsync(scene, std::move(done));
}

}  // namespace MyLib::UI
