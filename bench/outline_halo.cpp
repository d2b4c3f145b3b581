// What the fights' outline halo costs in the game's own frames: the bot plays stage 30 (the
// heaviest, see bench_heaviest_stage) from a fresh save in the offscreen window, unpaced, each
// frame timed to the end of its GL work, with the camera's outline filter on in even frames and
// off in odd ones (the halo is only drawn, so the run plays the same either way). A pair of
// frames is in a fight when the filter's mask, the last camera the first frame drew, covered any
// pixel. Prints the fights' frames with and
// without the halo, their difference (the halo's cost) and their ratio, and the run's frames
// between fights. `taskset -c 13,14 bench_outline_halo`.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "common/data/BaseSaveData.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Find.h"
#include "engine/render/Graphics.h"
#include "framework/components/OutlineFilter.h"
#include "framework/storage/TovraStorageManager.h"

namespace {

constexpr int Stage = 30;
constexpr long MaxFrames = 60L * 240;  // far more than the attempt takes

void Print(const char* name, std::vector<double> times) {
  if (times.empty()) return fmt::print("{:<22} none\n", name);
  fmt::print("{:<22} {:5} frames, median {:6.2f} ms, p95 {:6.2f} ms\n", name, times.size(),
             BenchGame::Percentile(times, 0.5), BenchGame::Percentile(times, 0.95));
}

}  // namespace

int main() {
  Engine::Runtime runtime(BenchGame::FreshOptions("halo"));
  BenchGame::RegisterTypes();
  Project::Common::SaveData::GameSaveData save;
  save.Stage = Stage;
  save.UpdateAppVersion();
  MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", save);
  TovraStorageManager::Reset();
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return 1;
  InitializeEngineSettings::Initialize();
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  std::vector<double> fightWith, fightWithout, runWith, runWithout;
  bool fight = false;
  for (long frame = 0; frame < MaxFrames && !bot.Done(); ++frame) {
    const bool halo = frame % 2 == 0;
    for (OutlineFilter* f : Engine::FindObjectsOfType<OutlineFilter>()) f->SetEnabled(halo);
    const double ms = BenchGame::TimedFrame(runtime, [&] { bot.Tick(); });
    const Engine::Rect mask = Engine::Graphics::LastDrawnRect();
    if (halo) fight = mask.width > 0 && mask.height > 0;
    if (frame < 60) continue;  // the scene's first frames
    (fight ? (halo ? fightWith : fightWithout) : (halo ? runWith : runWithout)).push_back(ms);
  }
  if (!bot.Done()) return fmt::print(stderr, "the attempt did not end\n"), 1;
  Print("fights, with the halo", fightWith);
  Print("fights, without", fightWithout);
  Print("run, with the filter", runWith);
  Print("run, without", runWithout);
  if (fightWith.empty() || fightWithout.empty()) return 1;
  const double with = BenchGame::Percentile(fightWith, 0.5);
  const double without = BenchGame::Percentile(fightWithout, 0.5);
  const double p95With = BenchGame::Percentile(fightWith, 0.95);
  const double p95Without = BenchGame::Percentile(fightWithout, 0.95);
  fmt::print("the halo in a fight: +{:.2f} ms at the median ({:.2f}x the frame), +{:.2f} ms at p95\n",
             with - without, with / without, p95With - p95Without);
  return 0;
}
