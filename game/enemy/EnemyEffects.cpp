/*
 * Passes the enemies' hit and death effects and sounds to SceneServices; CutDown reuses
 * PlayGunHit, so a blade kill gives the same spark and sound as a shot, then blood.
 */
#include "game/enemy/EnemyEffects.h"

#include "game/services/SceneServices.h"

namespace Project::Game::Enemy {

void PlayEnemyEffect(Effect::GameEffect effect, const glm::vec3& position, const glm::vec3& angle) {
  SceneServices::PlayEffect(effect, position, angle);
}

void PlayGunHit(const Engine::Collider* collider, const glm::vec3& position) {
  PlayEnemyEffect(Effect::GameEffect::GunHit, collider->ClosestPoint(position), {0, 180, 0});
  SceneServices::PlaySe(GameSe::ZombieHit, false);
}

void CutDown(Engine::GameObject* unit, Engine::Collider* collider, float sparkY) {
  collider->SetEnabled(false);
  unit->SetActive(false);
  const glm::vec3 p = unit->transform()->position();
  // The spark takes its height from `sparkY`; the blood keeps the unit's own.
  PlayGunHit(collider, {p.x, sparkY, p.z});
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, p);
}

}  // namespace Project::Game::Enemy
