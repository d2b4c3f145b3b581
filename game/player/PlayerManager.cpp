#include "game/player/PlayerManager.h"

namespace Project::Game::Player {

void PlayerManager::OnCollisionEnter(const Engine::Collision& collision) {
  // TODO(game): DamageTackle a ZombieUnit on the "Enemy" layer unless stopped.
}

void PlayerManager::OnTriggerEnter(Engine::Collider* other) {
  // TODO(game): apply a gate's operation or an obstacle's cost.
}

}  // namespace Project::Game::Player
