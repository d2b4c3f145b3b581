/*
 * Passes setup and firing on to whichever blades and guns this vehicle form has; empty slots are
 * skipped.
 */
#include "game/player/CarUnit.h"

namespace Project::Game::Player {

void CarUnit::Init(float playerMoveSpeed, std::function<void(Enemy::ZombieUnit*)> onCutterAttack) {
  // Each blade gets its own copy of the callback, replacing any earlier one.
  for (Attack* blade : _cutterAttacks)
    if (blade) blade->OnAttackZombie = onCutterAttack;
  if (_normalGun) _normalGun->Init(playerMoveSpeed);
  if (_laserGun) _laserGun->Init(playerMoveSpeed);
}

void CarUnit::Fire(Enemy::ZombieGroup* zombieGroup) {
  if (_normalGun) _normalGun->Fire(zombieGroup);
  if (_laserGun) _laserGun->Fire(zombieGroup);
}

void CarUnit::StopFire() {
  if (_normalGun) _normalGun->StopFire();
  if (_laserGun) _laserGun->StopFire();
}

}  // namespace Project::Game::Player
