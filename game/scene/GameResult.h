#pragma once
#include <string>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/tween/Timers.h"
#include "framework/components/MaterialEffects.h"
#include "framework/components/ValueAnimators.h"
#include "framework/text/TextWithCountUp.h"
#include "framework/ui/CutInButton.h"
#include "game/scene/ClearFireworks.h"
#include "game/services/GameSe.h"

namespace Project::Game::UI {

// One result screen (success or failure): the title pops in, the OK button
// slides up into place, and the screen's timeline plays the jingle.
class GameResult : public Engine::Behaviour {
 public:
  static constexpr int AutoAdvanceApiLevel = 33;
  static constexpr float AutoAdvanceDelay = 1.0f;
  static constexpr float TitlePopDuration = 0.25f;     // from small to a little over full size
  static constexpr float TitleSettleDuration = 0.12f;  // back to full size
  static constexpr float TitlePopStartScale = 0.2f;
  static constexpr float TitlePopOverScale = 1.15f;
  static constexpr float OkCutInDuration = 0.35f;
  static constexpr float OkCutInOffsetY = -120;  // where the OK button starts, below its home
  static inline const std::string JingleSignal = "Jingle";
  static constexpr float CountUpDuration = 1.0f;
  static constexpr const char* LevelFormat = "LEVEL {0:N0}";
  static constexpr const char* TotalLevelFormat = "TOTAL {0}";
  static constexpr float EmblemFadeDuration = 0.6f;
  static constexpr float FireworksAhead = 18;              // metres in front of the vehicle
  static constexpr const char* WorldLabelLayer = "Label";  // the layer the screen hides

  void Init();  // hidden, OK button wired to OnClickOkButton
  // Shows the screen; on Android API level 33 it also advances by itself after 1 s.
  // The final Level counts up from 0 and the lifetime total from its value at Init; the
  // emblem, if there is one, fades into its earned picture and fireworks go up ahead. The
  // stage's world labels are hidden from then on.
  void Open();
  void OnClickOkButton();

  static void Reflect(Engine::Fields<GameResult>& f) {
    f.Field("_okButton", &GameResult::_okButton);
    f.Field("_title", &GameResult::_title);
    f.Field("_director", &GameResult::_director);
    f.Field("_jingle", &GameResult::_jingle);
    f.Field("_levelText", &GameResult::_levelText);
    f.Field("_totalLevelText", &GameResult::_totalLevelText);
    f.Field("_emblem", &GameResult::_emblem);
    f.Field("_emblemSprite", &GameResult::_emblemSprite);
    f.Field("_fireworks", &GameResult::_fireworks);
  }

 private:
  void PopTitle();
  void CutInOkButton();
  void CountUpLevels();
  void FillEmblem();
  void HideWorldLabels();

  MyLib::UI::CutInButton* _okButton = nullptr;
  LocalScaleTo* _title = nullptr;
  Engine::PlayableDirector* _director = nullptr;  // plays when the screen opens
  GameSe _jingle = GameSe::None;
  TextWithCountUpInt* _levelText = nullptr;                 // optional
  TextWithCountUpInfiniteFloat* _totalLevelText = nullptr;  // optional
  CustomFadeMaterial* _emblem = nullptr;                    // optional
  std::string _emblemSprite;                     // the picture it fades into, a sprite address
  Effect::ClearFireworks* _fireworks = nullptr;  // optional, launched ahead of the vehicle
  InfiniteFloat _totalAtStart;
  Engine::Subscription _autoAdvance;
};

}  // namespace Project::Game::UI
