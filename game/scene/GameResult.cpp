#include "game/scene/GameResult.h"

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::UI {

void GameResult::Init() {
  gameObject()->SetActive(false);
  _okButton->Init([this] { OnClickOkButton(); }, false);
}

void GameResult::Open() {
  gameObject()->SetActive(true);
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
