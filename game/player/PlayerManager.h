#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/player/LevelUpGauge.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerParameter.h"
#include "game/weapon/WeaponParameter.h"

namespace Project::Game::Stage {
class EventPointGoal;
}

namespace Project::Game::Player {

enum class PlayerState : int32_t { Idle = 0, Run = 1, Goal = 2, SlowDown = 3, Stop = 4 };

// The player's vehicle: its Level, forward drive, steering, gate and obstacle arithmetic,
// the zombie-group check that fires, passes or fails, and the goal sequence.
class PlayerManager : public Engine::Behaviour {
 public:
  static constexpr float GoalCameraMoveDuration = 0.5f;  // camera target slide at the goal
  // Metres the camera draws back at the goal of a stage that ends at a boss, so that the boss
  // stands whole in the upper part of the screen, above the result's title.
  static constexpr float GoalBossPullBack = 9.0f;

  PlayerState State = PlayerState::Idle;
  int32_t Level = 0;        // 0..MaxLevel once SetLevel has run
  int32_t GatesPassed = 0;  // gates driven through in this attempt

  const PlayerParameter* Parameter() const { return _playerParameter; }
  // The Level pill over the vehicle (its text and frame) and the gauge under it.
  Engine::TextMesh* LevelText() const { return _levelText; }
  Engine::SpriteRenderer* LevelTextFrame() const { return _levelTextFrame; }
  UI::LevelUpGauge* Gauge() const { return _levelUpGauge; }
  // The zombie group the guns fire at, or null.
  Enemy::ZombieGroup* AimedGroup() const { return _zombieGroup.Get(); }

  void Init(std::function<void(bool)> onGameOver);
  void StartRun();
  void UpdateMain();
  void UpdateFixed();
  void OnInputDown(const glm::vec2& screenPoint);
  void OnInputDrag(const glm::vec2& screenPoint);
  void OnInputUp(const glm::vec2& screenPoint);
  glm::vec3 GetWorldTouchPosition(const glm::vec2& screenPoint);
  void OnCollisionEnter(const Engine::Collision& collision) override;  // rams zombies
  void OnCutterAttack(Enemy::ZombieUnit* zombie);
  void OnTriggerEnter(Engine::Collider* other) override;  // gates and obstacles
  void SetLevel(int32_t value);
  void AddLevel(int32_t value);
  void UpdateLevelText(bool isAnime);
  void CheckEvolution();
  void CheckZombieGroup();
  bool CheckGoal();
  void Goal(Stage::EventPointGoal* goalPoint);

  static void Reflect(Engine::Fields<PlayerManager>& f) {
    f.Field("_playerParameter", &PlayerManager::_playerParameter);
    f.Field("_weaponParameter", &PlayerManager::_weaponParameter);
    f.Field("_model", &PlayerManager::_model);
    f.Field("_levelUpGauge", &PlayerManager::_levelUpGauge);
    f.Field("_effectAddLevelParent", &PlayerManager::_effectAddLevelParent);
    f.Field("_levelText", &PlayerManager::_levelText);
    f.Field("_levelTextFrame", &PlayerManager::_levelTextFrame);
    f.Field("_levelFrameColors", &PlayerManager::_levelFrameColors);
  }

 private:
  void ShowLevelChange(int32_t change);  // the popup above the vehicle

  PlayerParameter* _playerParameter = nullptr;
  Weapon::WeaponParameter* _weaponParameter = nullptr;  // FireStartArea only
  PlayerModel* _model = nullptr;
  Engine::TextMesh* _levelText = nullptr;
  Engine::SpriteRenderer* _levelTextFrame = nullptr;  // width follows the label
  std::vector<glm::vec4> _levelFrameColors;           // the frame's, one per form
  UI::LevelUpGauge* _levelUpGauge = nullptr;
  Engine::Transform* _effectAddLevelParent = nullptr;  // anchor of the Level-change popup
  glm::vec3 _touchPosition{0};  // world point under the finger at the last down or drag
  Engine::WeakRef<Enemy::ZombieGroup> _zombieGroup;  // the group the guns fire at
  std::function<void(bool)> _onGameOver;
};

}  // namespace Project::Game::Player
