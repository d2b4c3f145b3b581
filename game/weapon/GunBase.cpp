#include "game/weapon/GunBase.h"

namespace Project::Game::Weapon {

void GunBase::FixedUpdate() {
  // TODO(game): count time and fire one volley per interval, real ones first.
}

}  // namespace Project::Game::Weapon
