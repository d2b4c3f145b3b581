#include "game/scene/GameResult.h"

#include "common/data/GameSaveData.h"
#include "engine/core/Layers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/ui/UI.h"
#include "game/player/PlayerManager.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/GameSoundManager.h"

namespace Project::Game::UI {

void GameResult::Init() {
  gameObject()->SetActive(false);
  _okButton->Init([this] { OnClickOkButton(); }, false);
  if (_director)
    _director->onSignal.Add([this](const std::string& signal) {
      if (signal != JingleSignal) return;
      if (auto* sound = GameSceneManager::Instance()->Sound()) sound->PlaySe(_jingle, true);
    });
  _totalAtStart = Director::Instance()->SaveData()->Game().Data()->TotalLevel;
}

void GameResult::CountUpLevels() {
  if (_levelText) {
    _levelText->ChangeValue(LevelFormat, 0);
    _levelText->CountUpAnimation(LevelFormat, GameSceneManager::Instance()->Player()->Level,
                                 CountUpDuration);
  }
  if (_totalLevelText) {
    _totalLevelText->ChangeValue(TotalLevelFormat, _totalAtStart);
    _totalLevelText->CountUpAnimation(TotalLevelFormat,
                                      Director::Instance()->SaveData()->Game().Data()->TotalLevel,
                                      CountUpDuration);
  }
}

void GameResult::Open() {
  gameObject()->SetActive(true);  // the director starts its timeline as it is enabled
  PopTitle();
  CutInOkButton();
  CountUpLevels();
  FillEmblem();
  HideWorldLabels();
  if (_fireworks)
    _fireworks->Play(GameSceneManager::Instance()->Player()->transform()->position() +
                     glm::vec3(0, 0, FireworksAhead));
  try {
    const int apiLevel = Engine::Services::Android().ApiLevel();
    // Informational: the level decides the automatic advance below.
    Engine::Log::Info("Android API level {}", apiLevel);
    if (apiLevel == AutoAdvanceApiLevel) {
      _autoAdvance = Engine::Timers::After(
          AutoAdvanceDelay, [] { GameSceneManager::Instance()->NextStage(); }, gameObject());
    }
  } catch (const std::exception& e) {
    Engine::Log::Error("{}", e.what());
  }
}

// The labels of gates, the vehicle and the enemies tell of the run that has ended; through the
// dimmed stage they would still read among the screen's own texts. The stage itself stays in
// view behind the screen (the boss's shout, the fireworks).
void GameResult::HideWorldLabels() {
  auto* cameras = GameSceneManager::Instance()->CameraController();
  Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (camera) camera->cullingMask &= ~Engine::Layers::GetMask({WorldLabelLayer});
}

void GameResult::FillEmblem() {
  if (_emblem) _emblem->Change(Engine::UI::SpriteAt(_emblemSprite), EmblemFadeDuration);
}

// Grows past full size, then settles back.
void GameResult::PopTitle() {
  if (!_title) return;
  const glm::vec3 over(TitlePopOverScale, TitlePopOverScale, 1);
  _title->ChangeLocalScale(
      glm::vec3(TitlePopStartScale, TitlePopStartScale, 1), over, TitlePopDuration,
      [this] { _title->ChangeLocalScale(glm::vec3(1), TitleSettleDuration, EasingType::Smooth); },
      EasingType::Smooth);
}

// The button takes a tap while it slides, so a quick player is never held up.
void GameResult::CutInOkButton() {
  _okButton->SetOutPosition({0, OkCutInOffsetY});
  _okButton->CutIn(OkCutInDuration, Engine::Ease::OutBack, {});
  _okButton->SetEnable(true);
}

void GameResult::OnClickOkButton() {
  GameSceneManager::Instance()->NextStage();
}

}  // namespace Project::Game::UI
