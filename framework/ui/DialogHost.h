#pragma once
// What the dialogs need from the game around them, which the framework cannot
// include: pausing (the game's Director), the common click sound (its current
// sound-cue manager), and loading and unloading their own scenes.
//
// The game installs its hooks once its Director is up:
//
//   DialogHost::Install({[] { Director::Instance()->Pause(); },
//                        [] { Director::Instance()->UnPause(); },
//                        [](bool v) { if (auto* s = Director::Instance()->Sound.Get())
//                        s->PlayButtonClickSe(v); }});
//
// Without hooks, pausing sets the time scale to 0 (and back to 1) and the click is silent.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/runtime/SceneLoader.h"

namespace Engine {
class EventSystem;
}

namespace MyLib::UI {

class DialogHost {
 public:
  struct Hooks {
    std::function<void()> pause;
    std::function<void()> unPause;
    std::function<void(bool isVibration)> playButtonClickSe;
  };
  static void Install(Hooks hooks) { _hooks = std::move(hooks); }
  static void Reset() { _hooks = {}; }

  static void Pause();
  static void UnPause();
  static void PlayButtonClickSe(bool isVibration);

  // Stores and disables the event system (no UI input until the dialog has
  // opened) and adds the scene at `address` on top of the loaded ones; the
  // load's handle goes to `handle` when it completes. A failed load gives the
  // input back, so the UI is not left dead.
  static void OpenScene(const std::string& address, Engine::EventSystem* eventSystem,
                        Engine::WeakRef<Engine::EventSystem>& storedEventSystem,
                        Utility::SceneLoadHandle& handle);
  // Unloads a dialog's scene; `done` runs once it is gone (at once, after an
  // error, when it is not loaded).
  static void UnloadScene(const Utility::SceneLoadHandle& handle, std::function<void()> done);

 private:
  static inline Hooks _hooks;
};

}  // namespace MyLib::UI
