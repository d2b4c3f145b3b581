#include "game/stage/StageManager.h"

#include <algorithm>
#include <charconv>

#include "common/CommonDefine.h"
#include "common/data/MasterDataStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Log.h"
#include "framework/util/ArrayExtensions.h"
#include "game/enemy/EnemyArea.h"
#include "game/enemy/ZombieGroup.h"
#include "game/services/SceneServices.h"
#include "game/stage/GateBase.h"
#include "game/stage/ObstacleBase.h"
#include "game/stage/Road.h"

namespace Project::Game::Stage {

using Common::CommonDefine;

namespace {

// 20 for "Stages/Stage_0020" (with or without the scene suffix); 0 for any other name.
int StageNumberOf(const Engine::Scene* scene) {
  if (!scene) return 0;
  const std::string& name = scene->name();
  const size_t at = name.rfind("Stage_");
  if (at == std::string::npos) return 0;
  int number = 0;
  const char* digits = name.data() + at + 6;
  std::from_chars(digits, name.data() + name.size(), number);
  return number;
}

}  // namespace

void StageManager::Awake() {
  // A stage opened on its own has no game around it: go through Main, which loads it again.
  Engine::Scene* active = Engine::SceneManager::GetActiveScene();
  using Engine::SceneFile::FileAddress;  // "Main" and "Main.scene" name the same scene
  // Main then plays the stage it was opened as, not the saved one.
  if (!active || FileAddress(active->name()) != FileAddress(CommonDefine::GameSceneName))
    SceneServices::ReloadGame(StageNumberOf(gameObject()->scene()));
}

void StageManager::Load(int id) {
  StageId = id;
  MasterData = SceneServices::StageRecord(id);
}

void StageManager::Init() {
  InitEventPoints();
  for (Road* road : gameObject()->GetComponentsInChildren<Road>()) road->Init();
  for (GateBase* gate : gameObject()->GetComponentsInChildren<GateBase>()) gate->Init();
  for (ObstacleBase* obstacle : gameObject()->GetComponentsInChildren<ObstacleBase>())
    obstacle->Init();

  std::vector<Enemy::EnemyArea*> areas = gameObject()->GetComponentsInChildren<Enemy::EnemyArea>();
  std::stable_sort(areas.begin(), areas.end(), [](Enemy::EnemyArea* a, Enemy::EnemyArea* b) {
    return a->StartPositionZ() < b->StartPositionZ();
  });
  _enemies.assign(areas.begin(), areas.end());
  for (Enemy::EnemyArea* area : areas) area->Init();
}

void StageManager::InitEventPoints() {
  std::vector<EventPoint*> points = gameObject()->GetComponentsInChildren<EventPoint>();
  for (EventPoint* point : points) point->Init();

  StartPoint = nullptr;
  GoalPoint = nullptr;
  auto first = [&](StageEventType type) {
    return ArrayExtensions::Find(points, [type](EventPoint* p) { return p->EventType() == type; });
  };
  StartPoint = first(StageEventType::Start);
  // Only the first Goal-typed point counts, and only when it really is a goal point.
  GoalPoint = dynamic_cast<EventPointGoal*>(first(StageEventType::Goal));
}

void StageManager::UpdateMain() {
  for (const auto& area : _enemies)
    if (area) area->UpdateMain();
}

void StageManager::UpdateFixed() {
  for (const auto& area : _enemies)
    if (area) area->UpdateFixed();
}

Enemy::ZombieGroup* StageManager::NextZombieGroup(float posZ) {
  // _enemies is already in ascending, stable z order, so the first match is the nearest.
  for (const auto& ref : _enemies) {
    Enemy::EnemyArea* area = ref.Get();
    if (!area) continue;
    if (area->EnemyType() != Enemy::EnemyType::ZombieGroup) continue;
    if (area->StartPositionZ() <= posZ) continue;
    auto* group = dynamic_cast<Enemy::ZombieGroup*>(area);
    if (!group)
      Engine::Log::Error("StageManager: area '{}' is typed ZombieGroup but is not one",
                         area->gameObject()->name);
    return group;
  }
  return nullptr;
}

bool StageManager::HasGoal() const {
  // The same choice as InitEventPoints: the first Goal-typed point, which must be a goal point.
  for (EventPoint* point : gameObject()->GetComponentsInChildren<EventPoint>())
    if (point->EventType() == StageEventType::Goal) return dynamic_cast<EventPointGoal*>(point);
  return false;
}

}  // namespace Project::Game::Stage
