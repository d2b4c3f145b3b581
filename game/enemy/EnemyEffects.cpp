#include "game/enemy/EnemyEffects.h"

#include "game/scene/GameSceneManager.h"

namespace Project::Game::Enemy {

void PlayEnemyEffect(Effect::GameEffect effect, const glm::vec3& position, const glm::vec3& angle) {
  if (Effect::GameEffectManager* effects = GameSceneManager::Instance()->Effect())
    effects->Play(effect, position, angle, 1.0f);
}

}  // namespace Project::Game::Enemy
