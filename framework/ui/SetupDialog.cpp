/*
 * Runs the settings dialog from opening its scene to unloading it. OpenDialog loads the scene and
 * passes the event system on through a static reference; Start reads the current settings, wires
 * the controls and pauses the game. Slider moves go straight to the sound manager, while the
 * vibration switch stays in the dialog's own field until StoreChanges runs on closing. The scene
 * handle is static too, so the final unload needs nothing from the dialog object.
 */
#include "framework/ui/SetupDialog.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/ui/Selectable.h"
#include "framework/platform/NativeUtils.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "framework/ui/CommonSlider.h"
#include "framework/ui/DialogHost.h"
#include "framework/ui/HowToPlayDialog.h"
#include "framework/ui/NoticeBoard.h"

namespace Project::Common::UI {

using MyLib::UI::DialogHost;

void SetupDialog::Reflect(Engine::Fields<SetupDialog>& f) {
  AnimationDialogFields(f);
  f.Field("_outsideCloseButton", &SetupDialog::_outsideCloseButton);
  f.Field("_closeButton", &SetupDialog::_closeButton);
  f.Field("_bgmVolumeSlider", &SetupDialog::_bgmVolumeSlider);
  f.Field("_vibrationToggle", &SetupDialog::_vibrationToggle);
  f.Field("_howToPlayButton", &SetupDialog::_howToPlayButton);
  f.Field("_howToPlay", &SetupDialog::_howToPlay);
}

void SetupDialog::OpenDialog(Engine::EventSystem* eventSystem, std::function<void()>) {
  DialogHost::OpenScene(SceneAddress, eventSystem, _eventSystem, _asyncOperationHandle);
}

void SetupDialog::Start() {
  Init(_eventSystem.Get());
  DialogHost::Pause();
  // Kept as the volume at opening and not updated by the slider, so StoreChanges can tell whether
  // anything changed. Opened at 0.5, dragged to 0.8 and back to 0.5, it saves nothing.
  if (auto* sound = SoundManager::Instance()) _bgmVolume = sound->GetVolume(SoundType::BGM);
  if (auto* vibration = VibrationManager::Instance()) _isVibration = vibration->IsEnable;
  _outsideCloseButton->onClick.Add([this] { OnClickCloseButton(); });
  _closeButton->onClick.Add([this] { OnClickCloseButton(); });
  _bgmVolumeSlider->Init(_bgmVolume, [this](float v) { OnValueChangedBgmVolume(v); });
  // Set without notifying, and before the listener is added, so opening the dialog neither clicks
  // nor vibrates.
  _vibrationToggle->SetIsOnWithoutNotify(_isVibration);
  _vibrationToggle->onValueChanged.Add([this](bool v) { OnValueChangedVibration(v); });
  if (_howToPlay && _howToPlayButton) {
    _howToPlay->Init(_eventSystem.Get());
    _howToPlayButton->onClick.Add([this] {
      _howToPlay->Open();
      DialogHost::PlayButtonClickSe(true);
    });
  }
  // The dialog is gone with its scene when `done` runs, so it captures nothing of it.
  OnCompleteClose = [] { DialogHost::UnloadScene(_asyncOperationHandle, DialogHost::UnPause); };
  Open();
}

void SetupDialog::StoreChanges() {
  try {
    if (auto* sound = SoundManager::Instance()) {
      // Any change at all, however small, is worth storing.
      if (std::abs(sound->GetVolume(SoundType::BGM) - _bgmVolume) >
          std::numeric_limits<float>::denorm_min()) {
        // The one slider drives both volumes, so a change in music volume means the effects volume
        // changed as well and both are saved.
        sound->SaveVolumeBGM();
        sound->SaveVolumeSE();
      }
    }
    if (auto* vibration = VibrationManager::Instance()) {
      // IsEnable still holds the old value here, because the switch handler changes only
      // _isVibration. The assignment after the try block must therefore stay after this
      // comparison.
      if (_isVibration != vibration->IsEnable) vibration->SaveEnable(_isVibration);
    }
  } catch (const std::exception& e) {
    Engine::Log::Error("The settings could not be saved: {}", e.what());
    // The reason is taken from the exception in flight, so this has to stay inside the handler.
    MyLib::UI::NoticeBoard::Post(
        fmt::format("The settings could not be saved:\n{}.",
                    TovraStorageManager::FailureReason(std::current_exception())));
  }
  // The switch chosen holds for this run even when it could not be stored.
  if (auto* vibration = VibrationManager::Instance()) vibration->IsEnable = _isVibration;
}

void SetupDialog::Close(bool isPressedBackKey) {
  // Stores before the closing animation starts, while the dialog's fields still exist. Every way
  // of closing in this class passes through here, and only the back key gets its click from this
  // method.
  StoreChanges();
  AnimationDialog::Close(isPressedBackKey);
  // Vibrates by the switch just stored.
  if (isPressedBackKey) DialogHost::PlayButtonClickSe(true);
}

void SetupDialog::OnClickCloseButton() {
  Close(false);
  // The close buttons are plain UI buttons, without the common click action.
  DialogHost::PlayButtonClickSe(true);
}

void SetupDialog::OnValueChangedBgmVolume(float value) {
  if (auto* sound = SoundManager::Instance()) {
    // Applied while dragging, so the click played below is already heard at the new volume.
    sound->ChangeVolume(SoundType::BGM, value);
    sound->ChangeVolume(SoundType::SE, value);
  }
  DialogHost::PlayButtonClickSe(false);
  // The switch shown in the dialog decides, not the stored one.
  if (_isVibration) NativeUtils::PlayVibrationOnce();
}

void SetupDialog::OnValueChangedVibration(bool value) {
  _isVibration = value;
  DialogHost::PlayButtonClickSe(false);
  if (_isVibration) NativeUtils::PlayVibrationOnce();
}

}  // namespace Project::Common::UI
