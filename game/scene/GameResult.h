#pragma once
#include "engine/assets/Fields.h"
#include "engine/tween/Timers.h"
#include "framework/ui/AnimationButton.h"

namespace Project::Game::UI {

// One result screen (success or failure) with its OK button.
class GameResult : public Engine::Behaviour {
 public:
  static constexpr int AutoAdvanceApiLevel = 33;
  static constexpr float AutoAdvanceDelay = 1.0f;

  void Init();  // hidden, OK button wired to OnClickOkButton
  // Shows the screen; on Android API level 33 it also advances by itself after 1 s.
  void Open();
  void OnClickOkButton();

  static void Reflect(Engine::Fields<GameResult>& f) {
    f.Field("_okButton", &GameResult::_okButton);
  }

 private:
  MyLib::UI::AnimationButton* _okButton = nullptr;
  Engine::Subscription _autoAdvance;
};

}  // namespace Project::Game::UI
