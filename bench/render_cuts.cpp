// The game's own frames in the offscreen window, with every render cut and with none (see
// Graphics::SetCuts): the bot plays the first stage from a fresh save, unpaced, and the frames
// after its start are timed with their GL work finished (BenchGame::TimedFrame: work, never the
// paced window's sleep). Prints both and their ratio.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <filesystem>

#include "BenchGame.h"
#include "app/autoplay/Bot.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"

namespace {

constexpr int Warmup = 240;  // the title and the press of play
constexpr int Timed = 900;

struct Figures {
  double milliseconds = 0;  // a frame, mean
  double drawCalls = 0, triangles = 0;
};

Figures Play(const Engine::RenderCuts& cuts) {
  Engine::Runtime runtime(BenchGame::FreshOptions("cuts"));
  BenchGame::RegisterTypes();
  auto window = BenchGame::OpenWindow(runtime);
  if (!window) return Figures{};
  Engine::Graphics::SetCuts(cuts);
  InitializeEngineSettings::Initialize();
  Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  Figures f;
  double spent = 0;
  for (int frame = 0; frame < Warmup + Timed; ++frame) {
    const double ms = BenchGame::TimedFrame(runtime, [&] { bot.Tick(); });
    if (frame < Warmup) continue;
    spent += ms;
    f.drawCalls += Engine::Graphics::FrameStats().drawCalls;
    f.triangles += Engine::Graphics::FrameStats().triangles;
  }
  Engine::Graphics::SetCuts({});
  f.milliseconds = spent / Timed;
  f.drawCalls /= Timed;
  f.triangles /= Timed;
  return f;
}

}  // namespace

int main() {
  const Figures cut = Play({});
  const Figures uncut = Play({false, false, false, false});
  for (const auto& [name, f] : {std::pair{"every cut", cut}, std::pair{"no cuts", uncut}})
    fmt::print("{:<10} {:6.2f} ms a frame  {:6.1f} draw calls  {:8.0f} triangles\n", name,
               f.milliseconds, f.drawCalls, f.triangles);
  if (cut.milliseconds > 0)
    fmt::print("no cuts / every cut: {:.2f}x the time, {:.2f}x the triangles\n",
               uncut.milliseconds / cut.milliseconds, uncut.triangles / cut.triangles);
  return cut.milliseconds > 0 ? 0 : 1;
}
