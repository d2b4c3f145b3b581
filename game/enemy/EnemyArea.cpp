#include "game/enemy/EnemyArea.h"

namespace Project::Game::Enemy {

void EnemyArea::Init() {
  // TODO(game): reset the Level and the z extent, then UpdateLevelText(true).
}

void EnemyArea::UpdateMain() {
  // TODO(game): UpdateTextAngle unless complete.
}

void EnemyArea::UpdateLevelText(bool isForceUpdate) {
  // TODO(game): short integer text of LevelCount, then the frame.
}

}  // namespace Project::Game::Enemy
