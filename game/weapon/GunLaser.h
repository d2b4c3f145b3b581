#pragma once
#include "game/weapon/GunBase.h"

namespace Project::Game::Weapon {

// The type of a car unit's second gun slot; fires what its _type says, like any gun.
class GunLaser : public GunBase {};

}  // namespace Project::Game::Weapon
