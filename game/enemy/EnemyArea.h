#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/components/ColorEffects.h"

namespace Project::Game::Enemy {

enum class EnemyType : int32_t { ZombieGroup = 0, Boss = 1 };

// A stretch of road with enemies and one Level the player must match to get through.
class EnemyArea : public Engine::Behaviour {
 public:
  static constexpr float AreaWidth = 7.1f;  // road width a group fills, centred on x = 0
  static constexpr glm::vec4 HitFlashColor{1, 1, 1, 1};
  static constexpr float HitFlashSeconds = 0.15f;  // back to the frame's own colour

  int LevelCount = 0;  // never below 1 after damage
  float EndPositionZ = 0;
  float StopPlayerPositionZ = 0;  // where a weaker player is brought to a halt
  bool IsComplete = false;        // finished with; does no more work

  Engine::TextMesh* LevelText() const { return _levelText; }
  int StartLevel() const { return _level; }
  Enemy::EnemyType EnemyType() const { return _enemyType; }
  float StartPositionZ() const;  // world z of the area's object

  virtual void Init();
  virtual void UpdateMain();
  virtual void UpdateFixed() {}
  virtual void UpdateLevelText(bool isForceUpdate);
  void UpdateTextAngle();
  void UpdateLevelTextFrame();
  void DownLevel(int value);                // at least 1 is left; flashes the label frame
  bool Validate(std::string& error) const;  // type and Level in range

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<Engine::TextMesh*>("_levelText", &EnemyArea::_levelText);
    f.template Field<Engine::SpriteRenderer*>("_levelTextFrame", &EnemyArea::_levelTextFrame);
    f.template Field<SpriteColorChanger*>("_labelFlash", &EnemyArea::_labelFlash);
    f.template Field<Enemy::EnemyType>("_enemyType", &EnemyArea::_enemyType);
    f.template Field<int>("_level", &EnemyArea::_level);
  }

 protected:
  // The label exists and its object is active.
  bool HasShownLabel() const;
  void FlashLabelFrame();

  Engine::TextMesh* _levelText = nullptr;  // may be absent
  Engine::SpriteRenderer* _levelTextFrame = nullptr;
  SpriteColorChanger* _labelFlash = nullptr;  // optional: flashes the frame on every hit
  glm::vec4 _frameColor{1};
  Enemy::EnemyType _enemyType = Enemy::EnemyType::ZombieGroup;
  int _level = 10;  // the area's Level at the start of an attempt
};

}  // namespace Project::Game::Enemy
