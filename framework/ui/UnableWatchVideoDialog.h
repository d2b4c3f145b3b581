#pragma once
/// \file
/// A one-button notice that a video cannot be played. It does not pause the game.
#include "framework/runtime/SceneLoader.h"
#include "framework/ui/AnimationDialog.h"

namespace Project::Common::UI {

class UnableWatchVideoDialog : public MyLib::UI::AnimationButtonDialog {
 public:
  static constexpr const char* SceneAddress = "UnableWatchVideoDialog";

  static void OpenDialog(Engine::EventSystem* eventSystem);

  void Start() override;
  void Close(bool isPressedBackKey) override;
  // The button's common click action plays the sound.
  void OnClickCloseButton() { Close(false); }

  static void Reflect(Engine::Fields<UnableWatchVideoDialog>& f) { AnimationButtonDialogFields(f); }

 private:
  static inline MyLib::Utility::SceneLoadHandle _asyncOperationHandle;
  static inline Engine::WeakRef<Engine::EventSystem> _eventSystem;
};

}  // namespace Project::Common::UI
