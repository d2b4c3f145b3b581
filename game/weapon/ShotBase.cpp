#include "game/weapon/ShotBase.h"

namespace Project::Game::Weapon {

void ShotBase::Fire(float speed, Engine::Transform* muzzle, int downLevel,
                    Enemy::ZombieGroup* zombieGroup, bool isFake) {
  // TODO(game): reset the shot and place it at the muzzle.
}

void ShotBase::FixedUpdate() {
  // TODO(game): descend at MoveRotationX to MinPositionY, then fly level; CheckDistance.
}

void ShotBase::Update() {
  // TODO(game): clip trail points behind the muzzle.
}

void ShotBase::OnTriggerEnter(Engine::Collider* other) {
  // TODO(game): damage a living ZombieUnit once, then return after the trail's fade time.
}

}  // namespace Project::Game::Weapon
