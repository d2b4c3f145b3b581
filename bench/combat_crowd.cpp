// A stage moment on the shipped content: about 300 live zombies around the vehicle, a normal
// gun with four muzzles and a laser firing into them. Cost of a 1/60 s frame (about 0.83
// physics steps) and of a frame that runs exactly one physics step, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/scene/GameSceneManager.h"
#include "game/weapon/GunBase.h"
#include "support/TestStage.h"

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

// The guns and the groups of the first stage.
std::vector<nlohmann::json> StageObjects() {
  std::vector<nlohmann::json> objects = {Gun("Normal", 0, {-1.5f, -0.5f, 0.5f, 1.5f}),
                                         Gun("Laser", 1, {0.0f})};
  for (int g = 0; g < Groups; ++g) objects.push_back(BenchGame::ZombieGroup(g, PerGroup));
  return objects;
}

std::filesystem::path Content() {
  const auto dir = std::filesystem::temp_directory_path() / "gaterunner-bench-combat-content";
  std::filesystem::remove_all(dir);
  TestSupport::LinkContentButStages(GATERUNNER_CONTENT_DIR, dir);
  TestSupport::WriteFirstStage(dir, StageObjects());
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
    BenchGame::WaitNearTheGroups(rt);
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
