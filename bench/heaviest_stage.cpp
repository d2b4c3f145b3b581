// The heaviest stage in the offscreen window: stage 30 (the most zombies of any stage, 124 in
// four groups, and the boss; the vehicle reaches its laser form on the way), played once by the
// bot from a fresh save at 1/60 s a frame, unpaced. Each frame is timed from the bot's tick to
// the end of its GL work (glFinish), and the distribution is printed: median, 95th percentile,
// worst (BenchGame::TimedFrame: work, never the paced window's sleep). Run it on two cores as
// the window would: `taskset -c 0,1 bench_heaviest_stage`; `--low-quality` leaves out the shadow
// map and the fog, as the switch does; `--render-scale S` draws the 3D scene at S of the window,
// as the adaptive resolution does on a slow machine.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "common/data/BaseSaveData.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/components/QualitySwitch.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/GameTypes.h"

namespace {

constexpr int Stage = 30;
constexpr long MaxFrames = 60L * 240;  // far more than the attempt takes

}  // namespace

int main(int argc, char** argv) {
  bool lowQuality = false;
  float renderScale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--low-quality") {
      lowQuality = true;
    } else if (arg == "--render-scale" && i + 1 < argc) {
      renderScale = std::stof(argv[++i]);
    } else {
      return fmt::print(stderr, "usage: bench_heaviest_stage [--low-quality] [--render-scale S]\n"),
             2;
    }
  }
  Engine::Runtime runtime(BenchGame::FreshOptions("heaviest"));
  BenchGame::RegisterTypes();
  Project::Common::SaveData::GameSaveData save;
  save.Stage = Stage;
  save.UpdateAppVersion();  // as the game stamps every record it writes
  MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", save);
  TovraStorageManager::Reset();
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return 1;
  InitializeEngineSettings::Initialize();
  MyLib::QualitySwitch::Apply(lowQuality);
  if (renderScale != 1) Engine::Screen::SetFixedResolutionScale(renderScale);
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  std::vector<double> frames;
  int mostSwitches = 0;
  for (long frame = 0; frame < MaxFrames && !bot.Done(); ++frame) {
    frames.push_back(BenchGame::TimedFrame(runtime, [&] { bot.Tick(); }));
    mostSwitches = std::max(mostSwitches, Engine::Graphics::FrameStats().targetSwitches);
  }
  if (!bot.Done()) return fmt::print(stderr, "the attempt did not end\n"), 1;
  const Autoplay::AttemptRecord& r = bot.Last();
  const double median = BenchGame::Percentile(frames, 0.5);
  fmt::print("{}, render scale {}\n", lowQuality ? "low quality" : "full look", renderScale);
  fmt::print("stage {}: {}, Level {}, {} zombies killed, {} frames\n", r.stage,
             r.success ? "cleared" : "failed", r.level, r.zombiesKilled, frames.size());
  fmt::print("frame time: median {:.2f} ms ({:.0f} fps), p95 {:.2f} ms, worst {:.2f} ms\n", median,
             1000.0 / median, BenchGame::Percentile(frames, 0.95),
             BenchGame::Percentile(frames, 1.0));
  fmt::print("render-target switches: at most {} a frame\n", mostSwitches);
  return 0;
}
