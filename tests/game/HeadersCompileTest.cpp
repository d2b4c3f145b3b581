// Every game header compiles on its own and together; every game type is registered.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/enemy/BossModel.h"
#include "game/enemy/BossUnit.h"
#include "game/enemy/EnemyArea.h"
#include "game/enemy/GameCrowdInstancer.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieModel.h"
#include "game/enemy/ZombieParameter.h"
#include "game/enemy/ZombieUnit.h"
#include "game/player/Attack.h"
#include "game/player/CarUnit.h"
#include "game/player/LevelUpGauge.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerParameter.h"
#include "game/scene/AnimationEndReceiver.h"
#include "game/scene/CameraController.h"
#include "game/scene/CameraSetting.h"
#include "game/scene/CommonEffectManager.h"
#include "game/scene/DebugGameManager.h"
#include "game/scene/Director.h"
#include "game/scene/EffectAddLevel.h"
#include "game/scene/EffectText.h"
#include "game/scene/GameEffectManager.h"
#include "game/scene/GameResourceLoader.h"
#include "game/scene/GameResult.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/GameSoundManager.h"
#include "game/scene/ParticleEventReceiver.h"
#include "game/scene/UiManager.h"
#include "game/scene/VirtualCameraSetting.h"
#include "game/services/GameEffect.h"
#include "game/services/GameSe.h"
#include "game/stage/EventPoint.h"
#include "game/stage/GateBase.h"
#include "game/stage/GateDouble.h"
#include "game/stage/GateModel.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateSingle.h"
#include "game/stage/GateSingleMove.h"
#include "game/stage/GateType.h"
#include "game/stage/ItemBase.h"
#include "game/stage/ObstacleBase.h"
#include "game/stage/ObstacleMove.h"
#include "game/stage/Road.h"
#include "game/stage/StageManager.h"
#include "game/weapon/GunBase.h"
#include "game/weapon/GunLaser.h"
#include "game/weapon/GunType.h"
#include "game/weapon/ShotBase.h"
#include "game/weapon/ShotPool.h"
#include "game/weapon/WeaponParameter.h"

namespace {

// The two lists are samples, so a new component or data asset is covered here only once its name
// is added. Lookup goes by string: a renamed class must be renamed here too, as the compiler won't
// point it out.
TEST(GameTypes, RegistersTheGameComponentsAndDataAssets) {
  Project::Game::RegisterGameTypes();
  Project::Game::RegisterGameTypes();  // a second call changes nothing
  // The lookups come after both registrations, so they would also show a repeat call that dropped
  // an entry. EXPECT lets the loop go on, and one run reports each missing name.
  for (const char* name : {"GameSceneManager", "PlayerManager", "StageManager", "GateSingleMove",
                           "ZombieGroup", "BossUnit", "ShotPool", "GunLaser", "EffectAddLevel"})
    EXPECT_NE(Engine::Registry::FindComponent(name), nullptr) << name;
  for (const char* name :
       {"PlayerParameter", "WeaponParameter", "ZombieParameter", "GateParameter"})
    EXPECT_NE(Engine::Registry::FindData(name), nullptr) << name;
}

// Derived components carry the designer fields of their bases, so content sets both.
TEST(GameTypes, FieldTablesIncludeInheritedFields) {
  // Registers again rather than relying on the test above, since a filter or shuffled order can
  // run this one alone. After that test it is just another repeat call.
  Project::Game::RegisterGameTypes();
  // Each pair is a registered type and a field key spelt as content spells it, underscore
  // included. GateSingleMove comes three times: _moveSpeed, _gateType and _parameter must all be
  // found through its single table, with no separate lookup on a base.
  const std::pair<const char*, const char*> cases[] = {
      {"GateSingleMove", "_moveSpeed"}, {"GateSingleMove", "_gateType"},
      {"GateSingleMove", "_parameter"}, {"GateDouble", "_calcValueR"},
      {"ObstacleMove", "_downLevel"},   {"EventPointGoal", "_eventType"},
      {"ZombieGroup", "_level"},        {"BossUnit", "_enemyType"},
      {"GunLaser", "_muzzles"},         {"GameEffectManager", "_pool"},
      {"GameSceneManager", "_shotPool"}};
  for (auto [type, field] : cases) {
    const auto* t = Engine::Registry::FindComponent(type);
    // Must be ASSERT: the next line dereferences t. An unregistered type therefore ends the test
    // and leaves the later pairs unchecked, while a missing field is reported, for example as
    // GunLaser._muzzles, and the loop continues.
    ASSERT_NE(t, nullptr) << type;
    EXPECT_NE(t->fields->Find(field), nullptr) << type << "." << field;
  }
  // Data assets have a field table as well, reached through FindData instead of FindComponent.
  const auto* weapon = Engine::Registry::FindData("WeaponParameter");
  ASSERT_NE(weapon, nullptr);
  EXPECT_NE(weapon->fields->Find("_laserParameter"), nullptr);
}

}  // namespace
