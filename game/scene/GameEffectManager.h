#pragma once
#include <map>

#include "game/scene/CommonEffectManager.h"
#include "game/services/GameEffect.h"

namespace Project::Game::Effect {

// The game scene's effects: the four named templates played by GameEffect.
class GameEffectManager : public CommonEffectManager {
 public:
  // The template registered for `effect`, or null; builds the table on first use.
  Engine::Prefab* GetTemplate(GameEffect effect);
  // Null when `effect` has no template.
  Engine::GameObject* Play(GameEffect effect, const glm::vec3& position, const glm::vec3& angle,
                           float scale);

  static void Reflect(Engine::Fields<GameEffectManager>& f) {
    CommonEffectManager::Reflect(f);
    f.Field("_addLevelTemplate", &GameEffectManager::_addLevelTemplate);
    f.Field("_zombieBloodTemplate", &GameEffectManager::_zombieBloodTemplate);
    f.Field("_gunFireTemplate", &GameEffectManager::_gunFireTemplate);
    f.Field("_gunHitTemplate", &GameEffectManager::_gunHitTemplate);
  }

 private:
  Engine::Prefab* _addLevelTemplate = nullptr;
  Engine::Prefab* _zombieBloodTemplate = nullptr;
  Engine::Prefab* _gunFireTemplate = nullptr;
  Engine::Prefab* _gunHitTemplate = nullptr;
  std::map<GameEffect, Engine::Prefab*> _templateTable;  // built on first use
};

}  // namespace Project::Game::Effect
