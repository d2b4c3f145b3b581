/*
 * Opens the notice in a scene of its own and unloads that scene once it has closed. The static
 * handle and event system reference carry state from OpenDialog to Start and on to the unload.
 */
#include "framework/ui/UnableWatchVideoDialog.h"

#include "framework/ui/DialogHost.h"

namespace Project::Common::UI {

using MyLib::UI::DialogHost;

void UnableWatchVideoDialog::OpenDialog(Engine::EventSystem* eventSystem) {
  DialogHost::OpenScene(SceneAddress, eventSystem, _eventSystem, _asyncOperationHandle);
}

void UnableWatchVideoDialog::Start() {
  Init(_eventSystem.Get(),
       [this] {
         // Plays the click itself, since Close(false) stays silent.
         DialogHost::PlayButtonClickSe(true);
         Close(false);
       },
       {[this] { OnClickCloseButton(); }});
  OnCompleteClose = [] { DialogHost::UnloadScene(_asyncOperationHandle, {}); };
  Open();
}

void UnableWatchVideoDialog::Close(bool isPressedBackKey) {
  AnimationButtonDialog::Close(isPressedBackKey);
  if (isPressedBackKey) DialogHost::PlayButtonClickSe(true);
}

}  // namespace Project::Common::UI
