/*
 * Turns an effect name into its template and hands it to the shared pooled playback, with the enum
 * value as pool key.
 */
#include "game/scene/GameEffectManager.h"

namespace Project::Game::Effect {

Engine::Prefab* GameEffectManager::GetTemplate(GameEffect effect) {
  // Built on demand because the template fields are still null at construction. Fields changed
  // after the first call do not reach the table.
  if (_templateTable.empty()) {
    _templateTable = {{GameEffect::AddLevel, _addLevelTemplate},
                      {GameEffect::ZombieBlood, _zombieBloodTemplate},
                      {GameEffect::GunFire, _gunFireTemplate},
                      {GameEffect::GunHit, _gunHitTemplate}};
  }
  auto it = _templateTable.find(effect);
  return it == _templateTable.end() ? nullptr : it->second;
}

Engine::GameObject* GameEffectManager::Play(GameEffect effect, const glm::vec3& position,
                                            const glm::vec3& angle, float scale) {
  Engine::Prefab* templateObject = GetTemplate(effect);
  if (!templateObject) return nullptr;
  return PlayCore(templateObject, static_cast<int>(effect), position, angle, scale);
}

}  // namespace Project::Game::Effect
