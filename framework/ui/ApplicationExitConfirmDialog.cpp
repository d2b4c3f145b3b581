#include "framework/ui/ApplicationExitConfirmDialog.h"

#include "engine/core/Application.h"
#include "framework/ui/DialogHost.h"

namespace MyLib::UI {

void ApplicationExitConfirmDialog::OpenDialog(Engine::EventSystem* eventSystem) {
  DialogHost::OpenScene(SceneAddress, eventSystem, _eventSystem, _asyncOperationHandle);
}

void ApplicationExitConfirmDialog::Start() {
  DialogHost::Pause();
  Init(_eventSystem.Get(),
       [this] {
         DialogHost::PlayButtonClickSe(true);
         Close(false);
       },
       {[this] { OnClickCloseButton(); }, [this] { OnClickExitButton(); }});
  // The dialog is gone with its scene when `done` runs, so it captures nothing of it.
  OnCompleteClose = [] { DialogHost::UnloadScene(_asyncOperationHandle, DialogHost::UnPause); };
  Open();
}

void ApplicationExitConfirmDialog::Close(bool isPressedBackKey) {
  AnimationButtonDialog::Close(isPressedBackKey);
  // A button click already sounds through the common click action.
  if (isPressedBackKey) DialogHost::PlayButtonClickSe(true);
}

void ApplicationExitConfirmDialog::OnClickExitButton() {
  Engine::Application::Quit();
}

}  // namespace MyLib::UI
