// gaterunner: plays the game in a window, or headless for tests, bots and benchmarks.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/samples/SampleBehaviours.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"

int main(int argc, char** argv) {
  CLI::App cli{"Gate Runner"};
  bool headless = false;
  int frames = -1;
  std::string contentDir = GATERUNNER_CONTENT_DIR;
  std::string dataDir;
  uint32_t seed = 1;
  std::string scene;
  int androidApi = Engine::DesktopAndroidBridge::DefaultApiLevel;
  cli.add_flag("--headless", headless, "Run without a window, as fast as possible");
  cli.add_option("--frames", frames, "Stop after this many frames");
  cli.add_option("--content-dir", contentDir, "Content directory")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", dataDir, "Directory for saves and settings");
  cli.add_option("--seed", seed, "Seed of the engine's random generator");
  cli.add_option("--scene", scene, "Load this scene address instead of the game");
  cli.add_option("--android-api", androidApi, "API level the desktop Android emulation reports")
      ->check(CLI::Range(1, 99));
  CLI11_PARSE(cli, argc, argv);

  Engine::Runtime::Options options;
  options.contentDir = contentDir;
  options.dataDir = dataDir;
  options.headless = true;  // the window backend arrives with the renderer
  options.seed = seed;
  Engine::Runtime runtime(options);
  Samples::RegisterSampleTypes();
  if (auto* bridge = dynamic_cast<Engine::DesktopAndroidBridge*>(&Engine::Services::Android()))
    bridge->apiLevel = androidApi;

  if (scene.empty()) {
    fmt::print(stderr, "Nothing to play yet: pass --scene ADDRESS.\n");
    return 2;
  }
  if (!Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Single)) {
    fmt::print(stderr, "Cannot load scene '{}'.\n", scene);
    return 1;
  }
  runtime.RunFrames(frames < 0 ? 600 : frames);
  fmt::print("ran {} frames, {} fixed steps\n", frames < 0 ? 600 : frames,
             runtime.fixedStepCount());
  return 0;
}
