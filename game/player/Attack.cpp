#include "game/player/Attack.h"

namespace Project::Game::Player {

void Attack::OnCollisionEnter(const Engine::Collision& collision) {
  // TODO(game): OnAttackZombie for a ZombieUnit on the "Enemy" layer.
}

}  // namespace Project::Game::Player
