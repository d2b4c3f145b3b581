#pragma once
/// \file
/// What the dialogs need from the game around them, which the framework cannot
/// include: pausing (the game's Director), the common click sound (its current
/// sound-cue manager), and loading and unloading their own scenes.
///
/// The game installs its hooks once its Director is up:
///
///   DialogHost::Install({[] { Director::Instance()->Pause(); },
///                        [] { Director::Instance()->UnPause(); },
///                        [](bool v) { if (auto* s = Director::Instance()->Sound.Get())
///                        s->PlayButtonClickSe(v); }});
///
/// Without hooks, pausing sets the time scale to 0 (and back to 1) and the click is silent.
#include <functional>
#include <string>
#include <vector>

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
  // Forgets the hooks, and the scene and event system stored for every dialog opened, whose
  // handles the next run's scenes would reuse: the end of a run.
  static void Reset();

  static void Pause();
  static void UnPause();
  static void PlayButtonClickSe(bool isVibration);

  // Stores and disables the event system (no UI input until the dialog has
  // opened) and adds the scene at `address` on top of the loaded ones; the
  // load's handle goes to `handle` when it completes. A failed load gives the
  // input back, so the UI is not left dead. Both slots are the dialog's statics.
  static void OpenScene(const std::string& address, Engine::EventSystem* eventSystem,
                        Engine::WeakRef<Engine::EventSystem>& storedEventSystem,
                        Utility::SceneLoadHandle& handle);
  // Unloads a dialog's scene; `done` runs once it is gone (at once, after an
  // error, when it is not loaded).
  static void UnloadScene(const Utility::SceneLoadHandle& handle, std::function<void()> done);

 private:
  struct StoredSlots {
    Engine::WeakRef<Engine::EventSystem>* eventSystem;
    Utility::SceneLoadHandle* handle;
  };
  static inline Hooks _hooks;
  static inline std::vector<StoredSlots> _stored;  // of the dialogs opened in this run
};

}  // namespace MyLib::UI
