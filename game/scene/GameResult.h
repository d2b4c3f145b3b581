#pragma once
#include "engine/assets/Fields.h"
#include "engine/tween/Timers.h"
#include "framework/text/TextWithCountUp.h"
#include "framework/ui/AnimationButton.h"

namespace Project::Game::UI {

// One result screen (success or failure) with its OK button.
class GameResult : public Engine::Behaviour {
 public:
  static constexpr int AutoAdvanceApiLevel = 33;
  static constexpr float AutoAdvanceDelay = 1.0f;
  static constexpr float CountUpDuration = 1.0f;
  static constexpr const char* LevelFormat = "LEVEL {0:N0}";
  static constexpr const char* TotalLevelFormat = "TOTAL {0}";

  void Init();  // hidden, OK button wired to OnClickOkButton
  // Shows the screen; on Android API level 33 it also advances by itself after 1 s.
  // The final Level counts up from 0 and the lifetime total from its value at Init.
  void Open();
  void OnClickOkButton();

  static void Reflect(Engine::Fields<GameResult>& f) {
    f.Field("_okButton", &GameResult::_okButton);
    f.Field("_levelText", &GameResult::_levelText);
    f.Field("_totalLevelText", &GameResult::_totalLevelText);
  }

 private:
  void CountUpLevels();

  MyLib::UI::AnimationButton* _okButton = nullptr;
  TextWithCountUpInt* _levelText = nullptr;                  // optional
  TextWithCountUpInfiniteFloat* _totalLevelText = nullptr;  // optional
  InfiniteFloat _totalAtStart;
  Engine::Subscription _autoAdvance;
};

}  // namespace Project::Game::UI
