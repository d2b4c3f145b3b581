#pragma once
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerParameter.h"

namespace Project::Game::UI {

// The bar above the vehicle: progress from the last to the next evolution threshold.
class LevelUpGauge : public Engine::Behaviour {
 public:
  static constexpr float AddAnimeDuration = 0.3f;
  static inline const glm::vec2 ProgressBarMaxSize{2.65f, 0.22f};

  void SetLevel(int value, bool isAnime);
  void UpdateGauge();
  int ShownLevel() const { return _level; }

  static void Reflect(Engine::Fields<LevelUpGauge>& f) {
    f.Field("_playerParameter", &LevelUpGauge::_playerParameter);
    f.Field("_model", &LevelUpGauge::_model);
    f.Field("_progressBar", &LevelUpGauge::_progressBar);
  }

 private:
  Player::PlayerParameter* _playerParameter = nullptr;
  Player::PlayerModel* _model = nullptr;           // for MaxEvolutionLevel
  Engine::SpriteRenderer* _progressBar = nullptr;  // only its width changes
  int _level = 0;  // shown level; trails the player's Level while animating
  Engine::TweenPtr _tweener;
};

}  // namespace Project::Game::UI
