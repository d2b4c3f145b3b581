// A stage moment on the shipped content: about 300 live zombies around the vehicle, a normal
// gun with four muzzles and a laser firing into them. Cost of a 1/60 s frame (about 0.83
// physics steps) and of a frame that runs exactly one physics step, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/SceneFile.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/weapon/GunBase.h"

namespace {

using Project::Game::Enemy::EnemyArea;
using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieUnit;
using Project::Game::Weapon::GunBase;

constexpr int Groups = 3;
constexpr int PerGroup = 130;  // the first real volleys take a few; about 300 stay

// The stage manager's dispatch, in z order.
struct Dispatch : Engine::Behaviour {
  std::vector<EnemyArea*> areas;
  void Update() override {
    for (auto* a : areas) a->UpdateMain();
  }
  void FixedUpdate() override {
    for (auto* a : areas) a->UpdateFixed();
  }
};

nlohmann::json Gun(const char* name, int type, std::vector<float> xs) {
  nlohmann::json muzzles = nlohmann::json::array(), children = nlohmann::json::array();
  for (size_t i = 0; i < xs.size(); ++i) {
    const std::string id = std::string(name) + std::to_string(i);
    muzzles.push_back({{"ref", id}});
    children.push_back({{"name", id}, {"id", id}, {"position", {xs[i], 1.2, 1.5}}});
  }
  return {{"name", name},
          {"components",
           {{{"type", "GunBase"},
             {"fields",
              {{"_parameter", "Parameters/WeaponParameter"},
               {"_type", type},
               {"_muzzles", muzzles}}}}}},
          {"children", children}};
}

nlohmann::json Scene() {
  nlohmann::json player = {
      {"name", "Player"},
      {"layer", "Player"},
      {"position", {0, 0, 7}},
      {"components", {{{"type", "PlayerManager"}, {"id", "player"}}}},
      {"children", {Gun("Normal", 0, {-1.5f, -0.5f, 0.5f, 1.5f}), Gun("Laser", 1, {0.0f})}}};
  nlohmann::json objects = {{{"name", "GameSceneManager"},
                             {"components",
                              {{{"type", "GameSceneManager"},
                                {"fields",
                                 {{"_effect", {{"ref", "effects"}}},
                                  {"_player", {{"ref", "player"}}},
                                  {"_crowdInstancer", {{"ref", "crowd"}}},
                                  {"_shotPool", {{"ref", "shots"}}}}}}}}},
                            {{"name", "Main Camera"},
                             {"tag", "MainCamera"},
                             {"position", {0, 9, -12}},
                             {"components", {{{"type", "Camera"}}}}},
                            player,
                            {{"name", "Crowd"},
                             {"components",
                              {{{"type", "CrowdRenderer"}, {"id", "crowdRenderer"}},
                               {{"type", "ObjectPool"},
                                {"id", "zombiePool"},
                                {"fields", {{"_baseObject", "Templates/Zombie"}}}},
                               {{"type", "GameCrowdInstancer"},
                                {"id", "crowd"},
                                {"fields",
                                 {{"_crowdManager", {{"ref", "crowdRenderer"}}},
                                  {"_zombiePool", {{"ref", "zombiePool"}}}}}}}}},
                            {{"name", "Shots"},
                             {"components",
                              {{{"type", "ObjectPool"}, {"id", "shotPool"}},
                               {{"type", "ShotPool"},
                                {"id", "shots"},
                                {"fields",
                                 {{"_pool", {{"ref", "shotPool"}}},
                                  {"_shotObject", "Templates/Shot"},
                                  {"_laserObject", "Templates/ShotLaser"}}}}}}},
                            {{"name", "Effects"},
                             {"components",
                              {{{"type", "ObjectPool"}, {"id", "effectPool"}},
                               {{"type", "GameEffectManager"},
                                {"id", "effects"},
                                {"fields",
                                 {{"_pool", {{"ref", "effectPool"}}},
                                  {"_zombieBloodTemplate", "Templates/Effects/ZombieBlood"},
                                  {"_gunHitTemplate", "Templates/Effects/GunHit"}}}}}}}};
  for (int g = 0; g < Groups; ++g)
    objects.push_back(
        {{"template", "Templates/ZombieGroup"},
         {"position", {0, 0, 8 + 19 * g}},
         {"components",
          {{{"type", "ZombieGroup"},
            {"fields", {{"_areaLength", 18.5}, {"_number", PerGroup}, {"_level", 500}}}}}}});
  return {{"objects", objects}};
}

struct Moment {
  Engine::Runtime rt;

  static Engine::Runtime::Options Options() {
    Engine::Runtime::Options o;
    o.contentDir = GATERUNNER_CONTENT_DIR;
    o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-bench-combat";
    o.seed = 7;
    return o;
  }

  Moment() : rt(Options()) {
    Engine::Log::SetQuiet(true);
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
    Engine::Scene* scene = Engine::SceneManager::CreateScene("Combat");
    Engine::SceneFile::Build("Combat", Scene(), scene);
    Engine::SceneFile::Activate(scene);
    auto* dispatch = Engine::GameObject::Create("Dispatch")->AddComponent<Dispatch>();
    dispatch->areas = Engine::FindObjectsOfType<EnemyArea>();
    for (auto* a : dispatch->areas) a->Init();
    rt.Frame(1.0f / 60);  // the groups make their units
    auto* group = Engine::FindObjectOfType<ZombieGroup>();
    for (GunBase* gun : Engine::FindObjectsOfType<GunBase>()) {
      gun->Init(10);
      gun->Fire(group);
    }
    rt.RunFrames(60 * 4);  // the real volleys are spent; fakes keep hitting from now on
  }

  static int Live() { return static_cast<int>(Engine::FindObjectsOfType<ZombieUnit>().size()); }
};

void BM_CombatFrame(benchmark::State& state) {
  Moment m;
  for (auto _ : state) m.rt.Frame(1.0f / 60);
  state.counters["live_zombies"] = Moment::Live();
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

void BM_CombatFrameWithOneStep(benchmark::State& state) {
  Moment m;
  for (auto _ : state) m.rt.Frame(0.02f);
  state.counters["live_zombies"] = Moment::Live();
}
BENCHMARK(BM_CombatFrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
