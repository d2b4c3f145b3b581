// A stage moment on the shipped content: about 300 live zombies around the vehicle, a normal
// gun with four muzzles and a laser firing into them. Cost of a 1/60 s frame (about 0.83
// physics steps) and of a frame that runs exactly one physics step, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/scene/GameSceneManager.h"
#include "game/weapon/GunBase.h"

namespace {

using Project::Game::Enemy::ZombieGroup;
using Project::Game::Enemy::ZombieUnit;
using Project::Game::Weapon::GunBase;

constexpr int Groups = 3;
constexpr int PerGroup = 135;  // the first real volleys take a few; about 300 stay

nlohmann::json Gun(const char* name, int type, std::vector<float> xs) {
  nlohmann::json muzzles = nlohmann::json::array(), children = nlohmann::json::array();
  for (size_t i = 0; i < xs.size(); ++i) {
    const std::string id = std::string(name) + std::to_string(i);
    muzzles.push_back({{"ref", id}});
    children.push_back({{"name", id}, {"id", id}, {"position", {xs[i], 1.2, 8.5}}});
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

// A first stage: start, far goal, road, the guns and the groups.
nlohmann::json Stage() {
  nlohmann::json children = {
      {{"name", "StartPoint"},
       {"components", {{{"type", "EventPoint"}, {"fields", {{"_eventType", 0}}}}}}},
      {{"name", "GoalPoint"},
       {"position", {0, 0, 400}},
       {"components", {{{"type", "EventPointGoal"}, {"fields", {{"_eventType", 1}}}}}}},
      {{"template", "Templates/Road"}, {"position", {0, -0.05, 200}}},
      Gun("Normal", 0, {-1.5f, -0.5f, 0.5f, 1.5f}),
      Gun("Laser", 1, {0.0f})};
  for (int g = 0; g < Groups; ++g)
    children.push_back(
        {{"template", "Templates/ZombieGroup"},
         {"position", {0, 0, 8 + 19 * g}},
         {"components",
          {{{"type", "ZombieGroup"},
            {"fields", {{"_areaLength", 18.5}, {"_number", PerGroup}, {"_level", 500}}}}}}});
  return {{"objects",
           {{{"name", "Stage"},
             {"tag", "GameController"},
             {"components", {{{"type", "StageManager"}}}},
             {"children", children}}}}};
}

// The shipped content with the stage above as the first stage.
std::filesystem::path Content() {
  const auto dir = std::filesystem::temp_directory_path() / "gaterunner-bench-combat-content";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Stages");
  for (const auto& e : std::filesystem::directory_iterator(GATERUNNER_CONTENT_DIR))
    if (e.path().filename() != "Stages")
      std::filesystem::create_directory_symlink(e.path(), dir / e.path().filename());
  std::ofstream(dir / "Stages" / "Stage_0001.scene") << Stage().dump();
  return dir;
}

struct Moment {
  Engine::Runtime rt;

  static Engine::Runtime::Options Options() {
    Engine::Runtime::Options o;
    o.contentDir = Content();
    o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-bench-combat";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 7;
    return o;
  }

  Moment() : rt(Options()) {
    Engine::Log::SetQuiet(true);
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
    InitializeEngineSettings::Initialize();
    Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
    rt.RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; }, 240);
    // The waiting vehicle stands where the guns and groups are near it.
    Project::Game::GameSceneManager::Instance()->Player()->transform()->SetPosition({0, 0, 7});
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
