#pragma once
/// \file
/// The in-game settings: one volume slider (music and effects together) and
/// one vibration switch. The volume is heard at once; both are stored only
/// when the dialog closes. Opening it pauses the game until its scene is gone.
#include <functional>

#include "framework/runtime/SceneLoader.h"
#include "framework/ui/AnimationDialog.h"

namespace Engine {
class Toggle;
}
namespace MyLib::UI {
class CommonSlider;
}

namespace Project::Common::UI {

class HowToPlayDialog;

class SetupDialog : public MyLib::UI::AnimationDialog {
 public:
  static constexpr const char* SceneAddress = "SetupDialog";

  // onChangedLanguage is accepted for callers that pass one; there is no language setting.
  static void OpenDialog(Engine::EventSystem* eventSystem,
                         std::function<void()> onChangedLanguage = {});

  void Start() override;
  void Close(bool isPressedBackKey) override;
  void OnClickCloseButton();
  void OnValueChangedBgmVolume(float value);
  void OnValueChangedVibration(bool value);

  static void Reflect(Engine::Fields<SetupDialog>& f);

 private:
  Engine::Button* _outsideCloseButton = nullptr;
  Engine::Button* _closeButton = nullptr;
  MyLib::UI::CommonSlider* _bgmVolumeSlider = nullptr;
  Engine::Toggle* _vibrationToggle = nullptr;
  Engine::Button* _howToPlayButton = nullptr;  // opens _howToPlay, which sits in this scene
  HowToPlayDialog* _howToPlay = nullptr;
  float _bgmVolume = 0;
  bool _isVibration = false;

  // Stores what changed; a failed write is told to the player and never keeps the dialog open.
  void StoreChanges();

  static inline MyLib::Utility::SceneLoadHandle _asyncOperationHandle;
  static inline Engine::WeakRef<Engine::EventSystem> _eventSystem;
};

}  // namespace Project::Common::UI
