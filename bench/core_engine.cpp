// Frame-loop dispatch over many behaviours, and building a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

// Times two things: a frame that updates 10,000 trivial behaviours, and a scene load together with
// the frame after it. Spinner is the payload of both; the first benchmark adds it from code, the
// second names it in a generated JSON file. Setup stays ahead of each timed loop.
struct Spinner : Engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 0.5f; }
  static void Reflect(Engine::Fields<Spinner>& f) { f.Field("angle", &Spinner::angle); }
};

std::filesystem::path TempDir(const char* tag) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("gaterunner-bench-") + tag);
  std::filesystem::create_directories(dir);
  return dir;
}

Engine::Runtime::Options Options(const std::filesystem::path& content) {
  Engine::Runtime::Options o;
  o.contentDir = content;
  o.dataDir = TempDir("data");
  return o;
}

void BM_UpdateDispatch10k(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::Runtime rt(Options(TempDir("content")));
  for (int i = 0; i < 10000; ++i) Engine::GameObject::Create("S")->AddComponent<Spinner>();
  // One untimed frame keeps first-frame work out of the figures.
  rt.Frame(1.0f / 60);
  for (auto _ : state) rt.Frame(1.0f / 60);
  state.counters["behaviours"] = 10000;
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

void BM_LoadScene2000(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  const auto content = TempDir("scene2000");
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 1000; ++i) {
    // For i = 400: id "o400", position (200, 0, 400), yaw 400 % 360 = 40, angle 400. Only the
    // parent carries a Spinner.
    objects.push_back({{"id", "o" + std::to_string(i)},
                       {"name", "Object" + std::to_string(i)},
                       {"position", {i * 0.5, 0, i}},
                       {"rotation", {0, i % 360, 0}},
                       {"components", {{{"type", "Spinner"}, {"fields", {{"angle", i}}}}}},
                       {"children", {{{"name", "Child"}, {"position", {0, 1, 0}}}}}});
  }
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // load.
  std::ofstream(content / "Big.scene") << nlohmann::json{{"objects", objects}}.dump();
  Engine::Runtime rt(Options(content));
  // The scene names its component by this string, so registration precedes the first load.
  Engine::Registry::RegisterComponent<Spinner>("Spinner");
  for (auto _ : state) {
    Engine::Scene* s = Engine::SceneManager::LoadScene("Big", Engine::LoadSceneMode::Single);
    benchmark::DoNotOptimize(s);
    rt.Frame(1.0f / 60);
  }
  // 1,000 parents with one child each.
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
