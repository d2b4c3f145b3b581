// The heaviest stage in the offscreen window: stage 30 (the most zombies of any stage, 124 in
// four groups, and the boss; the vehicle reaches its laser form on the way), played once by the
// bot from a fresh save at 1/60 s a frame, unpaced. Each frame is timed from the bot's tick to
// the end of its GL work (glFinish), and the distribution is printed: median, 95th percentile,
// worst. Run it on two cores as the window would: `taskset -c 0,1 bench_heaviest_stage`.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "common/data/BaseSaveData.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/GameTypes.h"

namespace {

constexpr int Stage = 30;
constexpr long MaxFrames = 60L * 240;  // far more than the attempt takes

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main() {
  Engine::Runtime runtime(BenchGame::FreshOptions("heaviest"));
  BenchGame::RegisterTypes();
  Project::Common::SaveData::GameSaveData save;
  save.Stage = Stage;
  MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", save);
  TovraStorageManager::Reset();
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return 1;
  InitializeEngineSettings::Initialize();
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  std::vector<double> frames;
  for (long frame = 0; frame < MaxFrames && !bot.Done(); ++frame) {
    const auto start = std::chrono::steady_clock::now();
    bot.Tick();
    runtime.Frame(Engine::Runtime::HeadlessFrame);
    glFinish();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  if (!bot.Done()) return fmt::print(stderr, "the attempt did not end\n"), 1;
  const Autoplay::AttemptRecord& r = bot.Records().front();
  const double median = Percentile(frames, 0.5);
  fmt::print("stage {}: {}, Level {}, {} zombies killed, {} frames\n", r.stage,
             r.success ? "cleared" : "failed", r.level, r.zombiesKilled, frames.size());
  fmt::print("frame time: median {:.2f} ms ({:.0f} fps), p95 {:.2f} ms, worst {:.2f} ms\n", median,
             1000.0 / median, Percentile(frames, 0.95), Percentile(frames, 1.0));
  return 0;
}
