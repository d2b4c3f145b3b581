#pragma once
// The effects that enemies show when they are hit or die.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/services/GameEffect.h"

namespace Project::Game::Enemy {

// Plays `effect` through the game scene's effect manager, if the scene has one.
void PlayEnemyEffect(Effect::GameEffect effect, const glm::vec3& position,
                     const glm::vec3& angle = glm::vec3(0));

// The hit spark on the point of `collider` nearest to `position`, facing the player, and
// the hit sound.
void PlayGunHit(const Engine::Collider* collider, const glm::vec3& position);

// A blade kill: the unit stops colliding and vanishes, with a spark at blade height
// (`sparkY`) and blood where it stood.
void CutDown(Engine::GameObject* unit, Engine::Collider* collider, float sparkY);

}  // namespace Project::Game::Enemy
