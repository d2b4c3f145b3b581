#include "game/stage/StageManager.h"

namespace Project::Game::Stage {

void StageManager::Awake() {
  // TODO(game): GameSceneManager::LoadScene() when the active scene is not Main.
}

}  // namespace Project::Game::Stage
