#pragma once
// What the benchmarks that play the game share: a runtime on a fresh data folder with every
// type registered, the hidden offscreen window, and the zombie groups of a crowded stage.
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"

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

// A hidden, unpaced offscreen window; none, with the reason printed, where GL cannot be had.
inline std::unique_ptr<Engine::Window> OpenWindow(Engine::Runtime& runtime) {
  Engine::Window::Options w;
  w.hidden = true;
  w.pace = false;
  std::string error;
  auto window = Engine::Window::Create(runtime, w, error);
  if (!window) fmt::print(stderr, "no offscreen GL window: {}\n", error);
  return window;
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
