// What the fights' outline halo costs in the game's own frames: the bot plays stage 30 (the
// heaviest, see bench_heaviest_stage) from a fresh save in the offscreen window, unpaced, each
// frame timed to the end of its GL work, with the camera's outline filter on in even frames and
// off in odd ones (the halo is only drawn, so the run plays the same either way). A frame is in
// a fight when the guns aim at a group, whose zombies then wear the halo. Prints the fights' frames
// with and without the halo, their difference (the halo's cost) and their ratio, and the run's
// frames between fights. `taskset -c 13,14 bench_outline_halo`.
//
// `bench_outline_halo --still N [--no-halo]` times N frames of one still moment instead: a first
// stage of two groups of 40 waiting for play, the vehicle stood near them, both outlined.
// Deterministic work, for instruction counts: `LP_NUM_THREADS=0 valgrind --tool=callgrind` of both
// forms, the halo's cost being the difference.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "common/data/BaseSaveData.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Find.h"
#include "engine/core/Layers.h"
#include "engine/render/CrowdRenderer.h"
#include "framework/components/OutlineFilter.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/enemy/ZombieGroup.h"
#include "support/TestStage.h"

namespace {

constexpr int Stage = 30;
constexpr long MaxFrames = 60L * 240;  // far more than the attempt takes

// Whether the guns aim at a group: the crowd on the outline layer holds its zombies. (The boss
// stands on that layer for the whole stage, so its halo is in either kind of frame once seen.)
bool Outlined(int outlineLayer) {
  for (Engine::CrowdRenderer* c : Engine::FindObjectsOfType<Engine::CrowdRenderer>())
    if (c->gameObject()->layer == outlineLayer && c->Count() > 0) return true;
  return false;
}

void Print(const char* name, std::vector<double> times) {
  if (times.empty()) return fmt::print("{:<22} none\n", name);
  fmt::print("{:<22} {:5} frames, median {:6.2f} ms, p95 {:6.2f} ms\n", name, times.size(),
             BenchGame::Percentile(times, 0.5), BenchGame::Percentile(times, 0.95));
}

// Every group outlined round the waiting vehicle; the figures of `frames` frames.
int Still(int frames, bool halo) {
  Engine::Runtime::Options o = BenchGame::FreshOptions("halo-still");
  o.contentDir = std::filesystem::temp_directory_path() / "gaterunner-bench-halo-content";
  std::filesystem::remove_all(o.contentDir);
  TestSupport::LinkContentButStages(GATERUNNER_CONTENT_DIR, o.contentDir);
  TestSupport::WriteFirstStage(o.contentDir,
                               {BenchGame::ZombieGroup(0, 40), BenchGame::ZombieGroup(1, 40)});
  Engine::Runtime runtime(o);
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return 1;
  BenchGame::WaitNearTheGroups(runtime);
  runtime.Frame(1.0f / 60);  // the groups make their units
  for (auto* group : Engine::FindObjectsOfType<Project::Game::Enemy::ZombieGroup>())
    group->SetOutlined(true);
  for (OutlineFilter* f : Engine::FindObjectsOfType<OutlineFilter>()) f->SetEnabled(halo);
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) times.push_back(BenchGame::TimedFrame(runtime, [] {}));
  Print(halo ? "still, with the halo" : "still, without", times);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--still")
    return Still(std::stoi(argv[2]), !(argc >= 4 && std::string(argv[3]) == "--no-halo"));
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
  const int outline = Engine::Layers::NameToLayer("Outline");
  for (long frame = 0; frame < MaxFrames && !bot.Done(); ++frame) {
    const bool halo = frame % 2 == 0;
    for (OutlineFilter* f : Engine::FindObjectsOfType<OutlineFilter>()) f->SetEnabled(halo);
    const double ms = BenchGame::TimedFrame(runtime, [&] { bot.Tick(); });
    if (frame < 60) continue;  // the scene's first frames
    const bool fight = Outlined(outline);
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
  fmt::print(
      "the halo in a fight: +{:.2f} ms at the median ({:.2f}x the frame), +{:.2f} ms at p95\n",
      with - without, with / without, p95With - p95Without);
  return 0;
}
