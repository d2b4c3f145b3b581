// label-check: plays the bot through stages in the hidden offscreen window and, every Nth frame,
// reads each drawn text's place off the frame, measures its contrast against the pixels round
// its strokes and finds texts that cover one another. Prints the worst cases, writes their
// frames as PNGs, and exits 1 when a text reads below the bar or two texts overlap (0 with
// --report-only), 2 when a stage could not be played.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Bot.h"
#include "common/data/BaseSaveData.h"
#include "common/data/GameSaveData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/OpenWindow.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/GameTypes.h"
#include "tools/label_check/TextSurvey.h"

namespace {

constexpr long MaxFrames = 60L * 240;  // far more than an attempt takes

struct Finding {
  int stage = 0;
  long frame = 0;
  std::string text;    // the text, or "a" over "b" for an overlap
  float contrast = 0;  // 0 for an overlap
  bool overlap = false;
  std::string FrameName() const {
    return fmt::format("label-check-stage{:02d}-frame{:05d}.png", stage, frame);
  }
};

struct Figures {
  int worst = 8;  // cases printed, of each kind
  long framesRead = 0, textsRead = 0;
  float lowest = 99;
  std::vector<Finding> findings;                     // below the bar, and every overlap
  std::map<std::string, Engine::PixelImage> frames;  // of the findings kept for writing
};

void StoreStage(int stage) {
  Project::Common::SaveData::GameSaveData save;
  save.Stage = stage;
  save.UpdateAppVersion();  // as the game stamps every record it writes
  MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", save);
  TovraStorageManager::Reset();
}

// The worst low-contrast cases first, then the overlaps in the order found.
std::vector<const Finding*> Shown(const Figures& f) {
  std::vector<const Finding*> low, overlaps;
  for (const Finding& x : f.findings) (x.overlap ? overlaps : low).push_back(&x);
  std::stable_sort(low.begin(), low.end(),
                   [](const Finding* a, const Finding* b) { return a->contrast < b->contrast; });
  low.resize(std::min(low.size(), static_cast<size_t>(f.worst)));
  overlaps.resize(std::min(overlaps.size(), static_cast<size_t>(f.worst)));
  low.insert(low.end(), overlaps.begin(), overlaps.end());
  return low;
}

// Frames are large: only those of the cases that will be shown are kept.
void KeepShownFrames(Figures& f) {
  std::map<std::string, Engine::PixelImage> kept;
  for (const Finding* x : Shown(f)) {
    auto it = f.frames.find(x->FrameName());
    if (it != f.frames.end() && !kept.count(it->first)) kept[it->first] = std::move(it->second);
  }
  f.frames = std::move(kept);
}

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

void ReadFrame(int stage, long frame, float bar, Figures& f) {
  const std::vector<LabelCheck::DrawnText> texts = LabelCheck::DrawnTexts();
  const Engine::PixelImage& image = Engine::Graphics::CapturedFrame();
  std::vector<const LabelCheck::DrawnText*> visible;
  bool keep = false;
  for (const LabelCheck::DrawnText& t : texts) {
    const LabelCheck::Reading r = LabelCheck::Measure(image, t);
    if (!r.visible) continue;
    visible.push_back(&t);
    ++f.textsRead;
    f.lowest = std::min(f.lowest, r.contrast);
    if (r.contrast < bar)
      f.findings.push_back({stage, frame, Quote(t.text), r.contrast, false}), keep = true;
  }
  for (size_t i = 0; i < visible.size(); ++i)
    for (size_t j = i + 1; j < visible.size(); ++j)
      if (LabelCheck::Overlap(*visible[i], *visible[j])) {
        f.findings.push_back(
            {stage, frame, Quote(visible[i]->text) + " over " + Quote(visible[j]->text), 0, true});
        keep = true;
      }
  ++f.framesRead;
  if (keep) f.frames[f.findings.back().FrameName()] = image;
  if (keep) KeepShownFrames(f);
}

// One attempt of the bot at `stage` from a save that has reached it.
bool PlayStage(int stage, int every, float bar, Figures& f) {
  Engine::Runtime::Options o;
  o.contentDir = GATERUNNER_CONTENT_DIR;
  o.dataDir = std::filesystem::temp_directory_path() / "gaterunner-label-check";
  std::filesystem::remove_all(o.dataDir);
  Engine::Runtime runtime(o);
  Engine::Log::SetQuiet(true);
  RegisterFrameworkTypes();
  Project::Game::RegisterGameTypes();
  StoreStage(stage);
  Engine::Window::Options w;
  w.hidden = true;
  w.pace = false;
  std::string error;
  auto window = Engine::OpenWindow(runtime, w, error);
  if (!window) return fmt::print(stderr, "no offscreen GL window: {}\n", error), false;
  InitializeEngineSettings::Initialize();
  // The screen's own size: a resolution that follows the frame time would differ between runs.
  Engine::Screen::SetFixedResolutionScale(1);
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  for (long frame = 0; frame < MaxFrames && !bot.Done(); ++frame) {
    const bool read = frame % every == 0;
    Engine::Graphics::SetDrawing(read);
    if (read) Engine::Graphics::CaptureNextFrame();
    bot.Tick();
    runtime.Frame(Engine::Runtime::HeadlessFrame);
    if (read) ReadFrame(stage, frame, bar, f);
  }
  Engine::Graphics::SetDrawing(true);
  if (!bot.Done()) return fmt::print(stderr, "stage {}: the attempt did not end\n", stage), false;
  const Autoplay::AttemptRecord& r = bot.Last();
  fmt::print("stage {:2}: {}, Level {}\n", stage, r.success ? "cleared" : "failed", r.level);
  return true;
}

void Report(const Figures& f, float bar, const std::string& framesDir) {
  fmt::print("{} frames read, {} texts measured, lowest contrast {:.2f}:1\n", f.framesRead,
             f.textsRead, f.textsRead ? f.lowest : 0.0f);
  const auto overlaps = std::count_if(f.findings.begin(), f.findings.end(),
                                      [](const Finding& x) { return x.overlap; });
  fmt::print("{} texts under {:.1f}:1, {} overlaps\n", f.findings.size() - overlaps, bar, overlaps);
  for (const Finding* x : Shown(f)) {
    if (x->overlap)
      fmt::print("  overlap   stage {:2} frame {:5}: {}\n", x->stage, x->frame, x->text);
    else
      fmt::print("  {:5.2f}:1  stage {:2} frame {:5}: {}\n", x->contrast, x->stage, x->frame,
                 x->text);
    if (framesDir.empty()) continue;
    const auto image = f.frames.find(x->FrameName());
    if (image == f.frames.end()) continue;
    std::filesystem::create_directories(framesDir);
    Engine::Graphics::WritePng(image->second, std::filesystem::path(framesDir) / x->FrameName());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays stages with the bot and checks every drawn text's contrast and room"};
  int first = 1, last = 30, every = 30;
  float bar = 4.5f;
  std::string framesDir;
  bool reportOnly = false;
  app.add_flag("--report-only", reportOnly, "exit 0 whatever is found, once every stage has run");
  app.add_option("--first", first, "first stage")->check(CLI::Range(1, 30));
  app.add_option("--last", last, "last stage")->check(CLI::Range(1, 30));
  app.add_option("--every", every, "read every Nth frame")->check(CLI::Range(1, 600));
  app.add_option("--min-contrast", bar, "the contrast a text must reach");
  Figures f;
  app.add_option("--worst", f.worst, "how many of the worst cases to print");
  app.add_option("--frames-dir", framesDir, "where the worst cases' frames go (none: not written)");
  CLI11_PARSE(app, argc, argv);
  for (int stage = first; stage <= last; ++stage)
    if (!PlayStage(stage, every, bar, f)) return 2;
  Report(f, bar, framesDir);
  return f.findings.empty() || reportOnly ? 0 : 1;
}
