#pragma once
// Named short-lived effects; each value is also the effect's pool key.
#include <cstdint>

namespace Project::Game::Effect {

enum class GameEffect : int32_t { AddLevel = 0, ZombieBlood = 1, GunFire = 2, GunHit = 3 };

}  // namespace Project::Game::Effect
