#include "game/scene/GameSceneManager.h"

namespace Project::Game {

void GameSceneManager::Awake() {
  // TODO(game): Ui()->Fade()->Init(true), then Director's GameResources()->Load(Initialize).
}

void GameSceneManager::Update() {
  // TODO(game): dispatch UpdateMain while _isInit.
}

void GameSceneManager::FixedUpdate() {
  // TODO(game): dispatch UpdateFixed while _isInit.
}

}  // namespace Project::Game
