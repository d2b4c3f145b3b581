#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Project::Game::Enemy {
class ZombieUnit;
}

namespace Project::Game::Player {

// One blade of a car unit: reports every zombie it touches.
class Attack : public Engine::Behaviour {
 public:
  std::function<void(Enemy::ZombieUnit*)> OnAttackZombie;

  void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Project::Game::Player
