/*
 * Shows and sounds enemy hits through the game scene's managers. CutDown builds on PlayGunHit, and
 * both send their visuals through PlayEnemyEffect.
 */
#include "game/enemy/EnemyEffects.h"

#include "game/scene/GameSceneManager.h"

namespace Project::Game::Enemy {

void PlayEnemyEffect(Effect::GameEffect effect, const glm::vec3& position, const glm::vec3& angle) {
  // With no effect manager the visual is skipped, but PlayGunHit still plays its sound.
  if (Effect::GameEffectManager* effects = GameSceneManager::Instance()->Effect())
    effects->Play(effect, position, angle, 1.0f);
}

void PlayGunHit(const Engine::Collider* collider, const glm::vec3& position) {
  PlayEnemyEffect(Effect::GameEffect::GunHit, collider->ClosestPoint(position), {0, 180, 0});
  GameSceneManager::PlaySe(GameSe::ZombieHit, false);
}

void CutDown(Engine::GameObject* unit, Engine::Collider* collider, float sparkY) {
  collider->SetEnabled(false);
  unit->SetActive(false);
  const glm::vec3 p = unit->transform()->position();
  PlayGunHit(collider, {p.x, sparkY, p.z});
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, p);
}

}  // namespace Project::Game::Enemy
