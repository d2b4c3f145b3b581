// hopper: a tap-to-hop endless game, built on the installed GateRunner engine and framework.
//   hopper                       plays in a window (a tap, a click or Space hops)
//   hopper --headless --frames N --autoplay [--until SCORE] [--tap FRAME]... [--data-dir DIR]
//   hopper --frames N --screenshot FILE [--autoplay]   the window's frame N as a PNG
// Headless runs step 1/60 s frames as fast as they can; the bot hops at each pillar's edge
// (until it has SCORE points, then lets the cube fall), and --tap taps the screen's centre on
// the given frames, as a finger would.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Hopper.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/OpenWindow.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"

#ifndef HOPPER_CONTENT_DIR
#define HOPPER_CONTENT_DIR "content"
#endif

namespace {

struct Args {
  bool headless = false;
  bool autoplay = false;
  int frames = -1;
  int until = -1;  // the bot's last point; -1: it never stops
  std::string screenshot;
  std::vector<int> taps;
  Engine::Runtime::Options runtime;
};

bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool Parse(int argc, char** argv, Args& args) {
  args.runtime.contentDir = HOPPER_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    int n = 0;
    if (a == "--headless") {
      args.headless = true;
    } else if (a == "--autoplay") {
      args.autoplay = true;
    } else if ((a == "--frames" || a == "--until" || a == "--tap") && value && ParseInt(value, n)) {
      if (a == "--frames") args.frames = n;
      if (a == "--until") args.until = n;
      if (a == "--tap") args.taps.push_back(n);
      ++i;
    } else if ((a == "--data-dir" || a == "--content-dir") && value) {
      (a == "--data-dir" ? args.runtime.dataDir : args.runtime.contentDir) = value;
      ++i;
    } else if (a == "--screenshot" && value) {
      args.screenshot = value;
      ++i;
    } else {
      fmt::print(stderr, "hopper: unknown or incomplete option '{}'\n", a);
      return false;
    }
  }
  args.runtime.headless = args.headless;
  if (!args.screenshot.empty() && (args.headless || args.frames < 1)) {
    fmt::print(stderr, "hopper: --screenshot needs the window and --frames N\n");
    return false;
  }
  return true;
}

// Taps the screen's centre: down on the given frame, up two frames later.
void Tap(const std::vector<int>& taps, int frame) {
  const glm::vec2 centre{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
  for (int t : taps) {
    if (frame == t) Engine::Input::InjectPointerDown(centre);
    if (frame == t + 2) Engine::Input::InjectPointerUp(centre);
  }
}

// The bot taps as a finger would: when the edge of the pillar the cube stands on is just
// ahead, and on the game-over dialog once a run has ended.
void Autoplay(const Args& args, int frame, std::vector<int>& taps) {
  constexpr int TapGapFrames = 10;  // a finger's down and up, and a breath between taps
  constexpr float Lead = 0.25f;
  const Hopper::HopperGame* game = Hopper::HopperGame::Instance();
  if (!game || !game->Player() || !game->Track()) return;
  if (!taps.empty() && frame - taps.back() < TapGapFrames) return;
  if (game->Over()) {
    taps.push_back(frame);
    return;
  }
  if (args.until >= 0 && game->Score() >= args.until) return;
  const float x = game->Player()->transform()->position().x;
  float edge = 0;
  if (game->Player()->Grounded() && game->Track()->NextEdgeAfter(x, edge) && edge - x < Lead)
    taps.push_back(frame);
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) return 2;
  Engine::Runtime runtime(args.runtime);
  RegisterFrameworkTypes();
  Hopper::RegisterHopperTypes();
  std::unique_ptr<Engine::Window> window;
  if (!args.headless) {
    std::string error;
    window = Engine::OpenWindow(runtime, Engine::Window::Options{}, error);
    if (!window) {
      fmt::print(stderr, "hopper: cannot open the window: {}\n", error);
      return 1;
    }
  }
  if (!Engine::SceneManager::LoadScene(Hopper::HopperGame::SceneAddress,
                                       Engine::LoadSceneMode::Single)) {
    fmt::print(stderr, "hopper: cannot load the scene (see the log)\n");
    return 1;
  }
  int frame = 0;
  std::vector<int> taps = args.taps;
  auto step = [&](float dt) {
    ++frame;
    if (frame == args.frames && !args.screenshot.empty()) Engine::Graphics::CaptureNextFrame();
    if (args.autoplay) Autoplay(args, frame, taps);
    Tap(taps, frame);
    runtime.Frame(dt);
    return !Engine::Application::QuitRequested() && (args.frames < 0 || frame < args.frames);
  };
  if (args.headless) {
    while (step(Engine::Runtime::HeadlessFrame)) {
    }
  } else {
    uint64_t last = SDL_GetPerformanceCounter();
    // A screenshot run steps 1/60 s per frame, so the picture does not depend on the machine.
    const bool fixedSteps = !args.screenshot.empty();
    Engine::RunFrameLoop([&] {
      const uint64_t now = SDL_GetPerformanceCounter();
      const float dt = static_cast<float>(now - last) / SDL_GetPerformanceFrequency();
      last = now;
      return step(frame == 0 || fixedSteps ? Engine::Runtime::HeadlessFrame : dt);
    });
  }
  if (!args.screenshot.empty() &&
      !Engine::Graphics::WritePng(Engine::Graphics::CapturedFrame(), args.screenshot)) {
    fmt::print(stderr, "hopper: the screenshot could not be written to {}\n", args.screenshot);
    return 1;
  }
  const Hopper::HopperGame* game = Hopper::HopperGame::Instance();
  fmt::print("hopper: {} frames, score {}\n", frame, game ? game->Score() : 0);
  return 0;
}
