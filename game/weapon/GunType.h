#pragma once
// Selects a gun's parameters, its shot template and the pool key of its shots.
#include <cstdint>

namespace Project::Game::Weapon {

enum class GunType : int32_t { Normal = 0, Laser = 1 };

}  // namespace Project::Game::Weapon
