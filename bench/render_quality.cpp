// The game's own frames in the offscreen window (540 x 960, llvmpipe without a GPU) with the
// full look and with the low-quality switch (no shadow map, no fog): the bot plays the first
// stage from a fresh save, unpaced, and the frames after its start are timed with their GL work
// finished (BenchGame::TimedFrame: work, never the paced window's sleep). Prints for each the
// mean, median and 95th percentile, their ratio and the frame rate each would allow.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <filesystem>
#include <vector>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/components/QualitySwitch.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/scene/GameStartup.h"

namespace {

constexpr int Warmup = 240;  // the title and the press of play
constexpr int Timed = 900;

struct Figures {
  double milliseconds = 0;  // a frame, mean
  double median = 0, p95 = 0;
  double drawCalls = 0;
};

Figures Play(bool lowQuality) {
  Engine::Runtime runtime(BenchGame::FreshOptions("quality"));
  BenchGame::RegisterTypes();
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return Figures{};
  std::string error;
  if (!Project::Game::StartGame(error)) return fmt::print(stderr, "{}\n", error), Figures{};
  MyLib::QualitySwitch::Apply(lowQuality);
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  Figures f;
  std::vector<double> times;
  for (int frame = 0; frame < Warmup + Timed; ++frame) {
    const double ms = BenchGame::TimedFrame(runtime, [&] { bot.Tick(); });
    if (frame < Warmup) continue;
    times.push_back(ms);
    f.milliseconds += ms / Timed;
    f.drawCalls += Engine::Graphics::FrameStats().drawCalls;
  }
  f.median = BenchGame::Percentile(times, 0.5);
  f.p95 = BenchGame::Percentile(times, 0.95);
  f.drawCalls /= Timed;
  return f;
}

}  // namespace

int main() {
  const Figures full = Play(false);
  const Figures low = Play(true);
  for (const auto& [name, f] : {std::pair{"full look", full}, std::pair{"low quality", low}})
    fmt::print(
        "{:<12} mean {:6.2f} ms ({:5.1f} fps), median {:6.2f} ms, p95 {:6.2f} ms, {:5.1f} draw "
        "calls\n",
        name, f.milliseconds, f.milliseconds > 0 ? 1000 / f.milliseconds : 0, f.median, f.p95,
        f.drawCalls);
  if (low.milliseconds > 0)
    fmt::print("full look / low quality: {:.2f}x the time\n", full.milliseconds / low.milliseconds);
  return full.milliseconds > 0 && low.milliseconds > 0 ? 0 : 1;
}
