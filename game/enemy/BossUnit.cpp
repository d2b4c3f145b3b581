#include "game/enemy/BossUnit.h"

namespace Project::Game::Enemy {

void BossUnit::Init() {
  // TODO(game): EnemyArea::Init, face -z, Idle().
}

}  // namespace Project::Game::Enemy
