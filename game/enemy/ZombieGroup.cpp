#include "game/enemy/ZombieGroup.h"

namespace Project::Game::Enemy {

void ZombieGroup::Init() {
  // TODO(game): EnemyArea::Init, then the group's extent.
}

void ZombieGroup::UpdateMain() {
  // TODO(game): generate, run, sweep destroyed units, complete.
}

void ZombieGroup::UpdateFixed() {
  // TODO(game): step every unit while running.
}

void ZombieGroup::UpdateLevelText(bool isForceUpdate) {
  // TODO(game): count the label down ahead of the player.
}

}  // namespace Project::Game::Enemy
