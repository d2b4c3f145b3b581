#pragma once
/// \file
/// Asks whether to quit. It lives in a scene of its own, added on top when the
/// back key is pressed with no dialog open; the game stays paused from its
/// start until that scene has been unloaded. Button 0 closes it, button 1 quits.
#include "framework/runtime/SceneLoader.h"
#include "framework/ui/AnimationDialog.h"

namespace MyLib::UI {

class ApplicationExitConfirmDialog : public AnimationButtonDialog {
 public:
  static constexpr const char* SceneAddress = "ApplicationExitConfirmDialog";

  static void OpenDialog(Engine::EventSystem* eventSystem);

  void Start() override;
  void Close(bool isPressedBackKey) override;
  void OnClickCloseButton() { Close(false); }
  void OnClickExitButton();

  static void Reflect(Engine::Fields<ApplicationExitConfirmDialog>& f) {
    AnimationButtonDialogFields(f);
  }

 private:
  static inline Utility::SceneLoadHandle _asyncOperationHandle;
  static inline Engine::WeakRef<Engine::EventSystem> _eventSystem;
};

}  // namespace MyLib::UI
