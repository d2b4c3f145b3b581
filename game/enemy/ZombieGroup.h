#pragma once
#include <vector>

#include "game/enemy/EnemyArea.h"
#include "game/enemy/ZombieParameter.h"

namespace Project::Game::Enemy {

class ZombieUnit;

// A crowd of zombies over a rectangle of road: made when the player comes near, run while
// close, counted down while driven through, cleared once passed.
class ZombieGroup : public EnemyArea {
 public:
  static constexpr float LevelTextOffsetZ = 2;   // the label keeps this far ahead of the player
  static constexpr float CompleteDistance = 10;  // cleared this far beyond the end

  int KilledCount = 0;  // units downed by the player in this attempt

  void Init() override;
  void UpdateMain() override;
  void UpdateFixed() override;
  void UpdateLevelText(bool isForceUpdate) override;
  void GenerateZombie();  // once per attempt
  // While the guns aim at the group its zombies wear a halo (also those generated later).
  void SetOutlined(bool outlined);
  // Units are made all at once when the player comes near: far more than a road holds is a
  // content error, not a stall.
  static constexpr int MaxNumber = 1000;
  bool Validate(std::string& error) const;

  static void Reflect(Engine::Fields<ZombieGroup>& f) {
    EnemyArea::Reflect(f);
    f.Field("_parameter", &ZombieGroup::_parameter);
    f.Field("_areaLength", &ZombieGroup::_areaLength);
    f.Field("_number", &ZombieGroup::_number);
  }

 private:
  ZombieParameter* _parameter = nullptr;
  float _areaLength = 1;  // along z
  int _number = 10;       // units in the group
  std::vector<ZombieUnit*> _zombies;
  bool _isGenerate = false;
  bool _isOutlined = false;
  bool _isUpdate = false;  // the player is close enough for the group to run
  float _completePositionZ = 0;
};

}  // namespace Project::Game::Enemy
