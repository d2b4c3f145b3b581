#pragma once
// What the benchmarks that play the game share: a runtime on a fresh data folder with every
// type registered, the hidden unpaced offscreen window and a frame timed to the end of its GL
// work, and the zombie groups of a crowded stage.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/runtime/OpenWindow.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/scene/GameSceneManager.h"

namespace BenchGame {

// The shipped content and an emptied data folder named after the benchmark.
inline Engine::Runtime::Options FreshOptions(const std::string& name) {
  Engine::Runtime::Options o;
  o.contentDir = GATERUNNER_CONTENT_DIR;
  o.dataDir = std::filesystem::temp_directory_path() / ("gaterunner-bench-" + name);
  std::filesystem::remove_all(o.dataDir);
  return o;
}

// Quiet logs and the framework's and the game's types, once a runtime exists.
inline void RegisterTypes() {
  Engine::Log::SetQuiet(true);
  RegisterFrameworkTypes();
  Project::Game::RegisterGameTypes();
}

// The game loaded and waiting on its title (registered types, engine settings), with the
// vehicle stood at z 7, where the guns and the first groups are near it.
inline void WaitNearTheGroups(Engine::Runtime& rt) {
  RegisterTypes();
  InitializeEngineSettings::Initialize();
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  rt.RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; }, 240);
  Project::Game::GameSceneManager::Instance()->Player()->transform()->SetPosition({0, 0, 7});
}

// A hidden, unpaced offscreen window; none, with the reason printed, where GL cannot be had.
inline std::unique_ptr<Engine::Window> OpenWindow(Engine::Runtime& runtime) {
  Engine::Window::Options w;
  w.hidden = true;
  w.pace = false;
  std::string error;
  auto window = Engine::OpenWindow(runtime, w, error);
  if (!window) fmt::print(stderr, "no offscreen GL window: {}\n", error);
  return window;
}

// One frame timed from `beforeFrame` (the bot's tick) to the end of the frame's GL work, in
// milliseconds. The window must not have paced it: a benchmark times the work, not the 60 Hz
// schedule a paced window sleeps to, so a paced frame ends the program.
template <class BeforeFrame>
double TimedFrame(Engine::Runtime& runtime, BeforeFrame&& beforeFrame) {
  const auto start = std::chrono::steady_clock::now();
  beforeFrame();
  runtime.Frame(Engine::Runtime::HeadlessFrame);
  glFinish();
  const auto end = std::chrono::steady_clock::now();
  if (runtime.lastFrameProfile().wait > 0) {
    fmt::print(stderr, "the window paced a frame: the figures would time its sleep\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The value at `share` (0..1) of the sorted frame times.
inline double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(share * static_cast<double>(v.size() - 1))];
}

// The `index`th of a row of zombie groups 19 m apart, each of `perGroup` walkers at Level 500.
inline nlohmann::json ZombieGroup(int index, int perGroup) {
  return {{"template", "Templates/ZombieGroup"},
          {"position", {0, 0, 8 + 19 * index}},
          {"components",
           {{{"type", "ZombieGroup"},
             {"fields", {{"_areaLength", 18.5}, {"_number", perGroup}, {"_level", 500}}}}}}};
}

}  // namespace BenchGame
