#include "game/enemy/ZombieUnit.h"

namespace Project::Game::Enemy {

void ZombieUnit::OnCollisionEnter(const Engine::Collision& collision) {
  // TODO(game): Walk() after bumping into another enemy, unless dead.
}

}  // namespace Project::Game::Enemy
