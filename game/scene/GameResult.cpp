#include "game/scene/GameResult.h"

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "common/data/GameSaveData.h"
#include "game/player/PlayerManager.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::UI {

void GameResult::Init() {
  gameObject()->SetActive(false);
  _okButton->Init([this] { OnClickOkButton(); }, false);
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
    _totalLevelText->CountUpAnimation(
        TotalLevelFormat, Director::Instance()->SaveData()->Game().Data()->TotalLevel,
        CountUpDuration);
  }
}

void GameResult::Open() {
  gameObject()->SetActive(true);
  CountUpLevels();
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

void GameResult::OnClickOkButton() {
  GameSceneManager::Instance()->NextStage();
}

}  // namespace Project::Game::UI
