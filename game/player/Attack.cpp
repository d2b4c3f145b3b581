/*
 * Filters a blade's collisions down to zombies on the enemy layer and passes each to the callback
 * that CarUnit::Init installs.
 */
#include "game/player/Attack.h"

#include "common/CommonDefine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/enemy/ZombieUnit.h"

namespace Project::Game::Player {

void Attack::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject();
  if (!other || other->layer != Common::CommonDefine::LayerIndexEnemy()) return;
  auto* zombie = other->GetComponent<Enemy::ZombieUnit>();
  // Contacts before a callback is set are ignored.
  if (zombie && OnAttackZombie) OnAttackZombie(zombie);
}

}  // namespace Project::Game::Player
