// gaterunner: plays the game in a window, or headless for tests, bots and benchmarks.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include "app/ClockCheck.h"
#include "app/autoplay/Bot.h"
#include "app/samples/SampleBehaviours.h"
#include "common/CommonDefine.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/OpenWindow.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkTypes.h"
#include "framework/components/QualitySwitch.h"
#include "game/GameTypes.h"
#include "game/scene/GameStartup.h"
#include "game/scene/PathTrace.h"

namespace {

// A tap that a screenshot run plays at a given frame: window pixels from the top left.
struct ScriptedTap {
  int frame = 0;
  glm::vec2 position{0};
};

// A key that a screenshot run presses at a given frame.
struct ScriptedKey {
  int frame = 0;
  Engine::KeyCode key = Engine::KeyCode::None;
};

struct Args {
  bool headless = false;
  std::vector<ScriptedTap> taps;
  std::vector<ScriptedKey> keys;
  int frames = -1;
  std::string screenshot;
  std::string autoplay;  // empty: a person plays; "steer" or "idle": the bot does
  int attempts = 0;
  std::string report;
  bool debug = false;
  std::string contentDir = GATERUNNER_CONTENT_DIR;
  std::string dataDir;
  uint32_t seed = 1;
  std::string scene;
  int androidApi = Engine::DesktopAndroidBridge::DefaultApiLevel;
  std::vector<std::string> fonts;
  std::string safeArea;
  Engine::ScreenInsets insets;
  Engine::Window::Options windowOptions;
  float renderScale = 0;  // 0: the adaptive resolution decides
  bool lowQuality = false;
  bool tracePath = false;
  ClockCheck::Options clock;
};

// Frames a bot may take before the run is given up: ten simulated minutes per attempt.
constexpr long BotFramesPerAttempt = 60L * 600;

void PrintAttempt(int index, const Autoplay::AttemptRecord& record) {
  fmt::print("{}\n", Autoplay::AttemptLine(index, record));
  std::fflush(stdout);  // a watching process learns of each attempt as it ends
}

using AttemptSink = std::function<void(int index, const Autoplay::AttemptRecord& record)>;

// Presses at a tap's frame and releases two frames later, as a finger would.
void PlayTaps(const std::vector<ScriptedTap>& taps, int frame) {
  const auto height = static_cast<float>(Engine::Screen::height());
  for (const ScriptedTap& t : taps) {
    const glm::vec2 p{t.position.x, height - t.position.y};
    if (frame == t.frame) Engine::Input::InjectPointerDown(p);
    if (frame == t.frame + 2) Engine::Input::InjectPointerUp(p);
  }
}

// Down at a key's frame and up at the next, as InjectKeyPress does.
void PlayKeys(const std::vector<ScriptedKey>& keys, int frame) {
  for (const ScriptedKey& k : keys)
    if (frame == k.frame) Engine::Input::InjectKeyPress(k.key);
}

// "NAME@FRAME", FRAME at least 1; "back" is the phone's back key (Escape on a desktop).
bool ParseKey(const std::string& text, ScriptedKey& out) {
  int frame = 0;
  char name[16] = {}, extra = 0;
  if (std::sscanf(text.c_str(), "%15[a-z]@%d%c", name, &frame, &extra) != 2 || frame < 1 ||
      std::string(name) != "back")
    return false;
  out = {frame, Engine::KeyCode::Escape};
  return true;
}

// "X,Y@FRAME" with whole numbers, FRAME at least 1.
bool ParseTap(const std::string& text, ScriptedTap& out) {
  int x = 0, y = 0, frame = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%d,%d@%d%c", &x, &y, &frame, &extra) != 3 || frame < 1)
    return false;
  out = {frame, {static_cast<float>(x), static_cast<float>(y)}};
  return true;
}

// Each of a scripted-input flag's values parsed into `out`; on the first that does not parse,
// or without --screenshot, prints the form the flag expects and returns false.
template <class Scripted, class Parse>
bool ParseScripted(const std::vector<std::string>& texts, bool screenshot, Parse parse,
                   const char* flag, const char* form, std::vector<Scripted>& out) {
  for (const std::string& text : texts) {
    Scripted s;
    if (!screenshot || !parse(text, s)) {
      fmt::print(stderr, "{}: expected {} with --screenshot (not '{}')\n", flag, form, text);
      return false;
    }
    out.push_back(s);
  }
  return true;
}

// Runs the window's loop on real time; a screenshot run steps 1/60 s per
// frame instead, so the picture does not depend on the machine's speed.
// The loop's own state is held by value in the loop: in the browser the loop
// outlives this function's stack frame, which is unwound and reused at once.
int RunWindowed(Engine::Runtime& runtime, const Args& args, Autoplay::Bot* bot,
                const AttemptSink& onAttempt) {
  const bool fixedSteps = !args.screenshot.empty();
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  int frame = 0;
  Engine::RunFrameLoop([&runtime, &args, bot, onAttempt, fixedSteps, freq, last, frame]() mutable {
    ++frame;
    if (args.frames >= 0 && frame > args.frames) return false;
    if (frame == args.frames && fixedSteps) Engine::Graphics::CaptureNextFrame();
    PlayTaps(args.taps, frame);
    PlayKeys(args.keys, frame);
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = fixedSteps ? Engine::Runtime::HeadlessFrame
                                : static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
    if (bot) {
      const int before = bot->Finished();
      bot->Tick();
      if (bot->Finished() > before) onAttempt(bot->Finished(), bot->Last());
      // A screenshot run goes on to the frame it names, however soon the attempts end.
      if (bot->Done() && !fixedSteps) return false;
    }
    runtime.Frame(frame == 1 && !fixedSteps ? Engine::Runtime::HeadlessFrame : dt);
    return !Engine::Application::QuitRequested();
  });
  if (!fixedSteps) return 0;
  if (Engine::Graphics::CapturedFrame().Empty()) {
    fmt::print(stderr, "No screenshot: the game quit before frame {}.\n", args.frames);
    return 1;
  }
  if (!Engine::Graphics::WritePng(Engine::Graphics::CapturedFrame(), args.screenshot)) return 1;
  fmt::print("screenshot of frame {} written to {}\n", args.frames, args.screenshot);
  return 0;
}

// A whole number of at least `min`, refused with a message a person can read.
CLI::Validator AtLeast(int min) {
  return CLI::Validator(
      [min](std::string& text) -> std::string {
        int value = 0;
        if (CLI::detail::lexical_cast(text, value) && value >= min) return {};
        return fmt::format("must be a whole number, {} or more (not '{}')", min, text);
      },
      fmt::format("INT>={}", min));
}

// "WxH", both at least 1.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  char x = 0, extra = 0;
  return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) == 3 &&
         (x == 'x' || x == 'X') && width > 0 && height > 0;
}

// The window's size and the emulated safe area's insets, checked against each other.
bool ParseScreenFlags(const std::string& windowSize, const std::string& safeArea,
                      Engine::Window::Options& window, Engine::ScreenInsets& insets) {
  if (!windowSize.empty() && !ParseWindowSize(windowSize, window.width, window.height)) {
    fmt::print(stderr, "--window-size: expected WxH with both at least 1 (not '{}')\n", windowSize);
    return false;
  }
  if (safeArea.empty()) return true;
  std::string error;
  if (!Engine::Screen::ParseInsets(safeArea, insets, error)) {
    fmt::print(stderr, "--safe-area: {}\n", error);
    return false;
  }
  if (!insets.LeaveArea(window.width, window.height)) {
    fmt::print(stderr, "--safe-area: {} leaves no area inside a {}x{} screen\n", safeArea,
               window.width, window.height);
    return false;
  }
  return true;
}

// A fraction in (0, 1].
CLI::Validator RenderScale() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        float value = 0;
        if (CLI::detail::lexical_cast(text, value) && value > 0 && value <= 1) return {};
        return fmt::format("must be a number above 0 and at most 1 (not '{}')", text);
      },
      "0<S<=1");
}

// Reads the command line into `args`; the exit code when the program stops here (help, a bad
// flag), none when it is to run.
std::optional<int> ParseArgs(int argc, char** argv, Args& args) {
  CLI::App cli{"Gate Runner"};
  cli.add_flag("--headless", args.headless, "Run without a window, as fast as possible");
  cli.add_option("--frames", args.frames, "Stop after this many frames")->check(AtLeast(0));
  cli.add_option("--screenshot", args.screenshot, "Write what the last frame showed to this PNG");
  cli.add_option("--content-dir", args.contentDir, "Content directory")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", args.dataDir, "Directory for saves and settings");
  cli.add_option("--seed", args.seed, "Seed of the engine's random generator");
  cli.add_option("--scene", args.scene, "Load this scene address instead of the game");
  cli.add_option("--android-api", args.androidApi,
                 "API level the desktop Android emulation reports")
      ->check(CLI::Range(1, 99));
  CLI::Option* autoplay =
      cli.add_flag("--autoplay{steer}", args.autoplay,
                   "Let the bot play; --autoplay=idle presses the buttons but never steers")
          ->check(CLI::IsMember({"steer", "idle"}));
  cli.add_option("--attempts", args.attempts, "With --autoplay: stop after this many attempts")
      ->check(AtLeast(1))
      ->needs(autoplay);
  cli.add_option("--report", args.report, "With --autoplay: write the attempts as JSON here")
      ->needs(autoplay);
  cli.add_flag("--debug", args.debug, "Show the frame-rate overlay (F3 in the window toggles it)");
  cli.add_option("--font", args.fonts,
                 "A font file for the texts, in order of preference (repeatable; default DejaVu "
                 "Sans, then Droid Sans Fallback)");
  cli.add_option("--safe-area", args.safeArea,
                 "Insets of a notched phone's safe area in pixels, as T,B,L,R (top, bottom, left, "
                 "right)");
  std::string windowSize;
  cli.add_option("--window-size", windowSize,
                 "The window's size in pixels, as WxH (default 540x960)");
  std::vector<std::string> taps;
  cli.add_option("--tap", taps,
                 "With --screenshot: tap at X,Y (window pixels from the top left) on frame N, as "
                 "X,Y@N (repeatable)");
  std::vector<std::string> keys;
  cli.add_option("--key", keys,
                 "With --screenshot: press a key on frame N, as NAME@N; NAME is back (the "
                 "phone's back key, Escape on a desktop) (repeatable)");
  cli.add_option("--render-scale", args.renderScale,
                 "Draw the 3D scene at this fraction of the window (0 < S <= 1), overriding the "
                 "adaptive resolution; the UI stays at full resolution")
      ->check(RenderScale());
  cli.add_flag("--low-quality", args.lowQuality,
               "Leave out the shadow map and the fog (as the stored LowQuality setting does)");
  cli.add_flag("--trace-path", args.tracePath,
               "Draw the vehicle's path as a thin line (debug overlay)");
  args.clock.AddTo(cli);
  CLI11_PARSE(cli, argc, argv);
  if (!args.clock.Apply()) return 2;
  if (args.clock.checkClock) args.headless = true;
  if (!args.screenshot.empty() && args.headless) {
    fmt::print(stderr,
               "--screenshot needs the window (it uses the offscreen driver without a display).\n");
    return 2;
  }
  if (!args.screenshot.empty() && args.frames < 1) args.frames = 1;
  if (!ParseScreenFlags(windowSize, args.safeArea, args.windowOptions, args.insets)) return 2;
  const bool shot = !args.screenshot.empty();
  if (!ParseScripted(taps, shot, ParseTap, "--tap", "X,Y@FRAME", args.taps) ||
      !ParseScripted(keys, shot, ParseKey, "--key", "back@FRAME", args.keys))
    return 2;
  return std::nullopt;
}

// Runs the frames: in the window until it closes, or headless for the bot's attempts or a count
// of frames; returns the exit code.
int Play(Engine::Runtime& runtime, bool windowed, const Args& args,
         std::chrono::steady_clock::time_point processStart) {
  std::unique_ptr<Autoplay::Bot> bot;
  if (!args.autoplay.empty())
    bot = std::make_unique<Autoplay::Bot>(
        args.autoplay == "idle" ? Autoplay::Mode::Idle : Autoplay::Mode::Steer, args.attempts,
        processStart);
  // Each attempt goes to the report as it finishes; shared, since in the browser the frame
  // loop outlives this function.
  std::shared_ptr<Autoplay::ReportFile> report;
  if (bot && !args.report.empty()) {
    report = std::make_shared<Autoplay::ReportFile>();
    if (!report->Open(args.report)) return 1;
  }
  const AttemptSink onAttempt = [report](int index, const Autoplay::AttemptRecord& record) {
    PrintAttempt(index, record);
    if (report) report->Add(record);
  };
  if (windowed) {
    const int rc = RunWindowed(runtime, args, bot.get(), onAttempt);
    if (report && !report->Finish(bot->StartupMilliseconds())) return 1;
    return rc;
  }
  if (bot) {
    const long maxFrames =
        args.frames >= 0 ? args.frames : BotFramesPerAttempt * std::max(args.attempts, 1);
    const bool finished = Autoplay::RunHeadless(runtime, *bot, maxFrames, onAttempt);
    if (report && !report->Finish(bot->StartupMilliseconds())) return 1;
    if (!finished && args.attempts > 0) {
      fmt::print(stderr, "The bot finished {} of {} attempts in {} frames.\n", bot->Finished(),
                 args.attempts, maxFrames);
      return 1;
    }
    return 0;
  }
  runtime.RunFrames(args.frames < 0 ? 600 : args.frames);
  fmt::print("ran {} frames, {} fixed steps\n", args.frames < 0 ? 600 : args.frames,
             runtime.fixedStepCount());
  return 0;
}

// Sets up a runtime of the content `args` name, with its window unless headless, loads the
// scene and plays it; returns the exit code.
int Run(Args& args, std::chrono::steady_clock::time_point processStart) {
  Engine::Runtime::Options options;
  options.contentDir = args.contentDir;
  options.dataDir = args.dataDir;
  options.headless = args.headless;
  options.seed = args.seed;
  // Headless runs print their own lines (one per attempt); only warnings and errors join them.
  Engine::Log::SetQuiet(args.headless);
  if (!args.fonts.empty()) Engine::Font::SetDefaultFaces(args.fonts);
  if (!Engine::Font::Default().loaded()) {
    fmt::print(stderr, "No usable font among {} (see the log).\n",
               fmt::join(Engine::Font::DefaultFacePaths(), ", "));
    return 1;
  }
  Engine::Runtime runtime(options);
  if (args.renderScale > 0) Engine::Screen::SetFixedResolutionScale(args.renderScale);
  RegisterFrameworkTypes();
  Project::Game::RegisterGameTypes();
  Samples::RegisterSampleTypes();
  if (auto* bridge = dynamic_cast<Engine::DesktopAndroidBridge*>(&Engine::Services::Android())) {
    bridge->apiLevel = args.androidApi;
    bridge->screenFollowsWindow = true;
  }
  if (!args.safeArea.empty()) Engine::Screen::SetSafeAreaInsets(args.insets);
  if (args.clock.checkClock) return ClockCheck::Run(runtime);

  // Headless, Graphics stays detached: nothing would see the draw lists, so none are built.
  std::unique_ptr<Engine::Window> window;
  if (!args.headless) {
    std::string error;
    // Fixed steps want the picture, not real time.
    args.windowOptions.pace = args.screenshot.empty();
    window = Engine::OpenWindow(runtime, args.windowOptions, error);
    if (!window) {
      fmt::print(stderr, "Cannot open the window: {}\n", error);
      return 1;
    }
    window->AddEventListener([](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
        Engine::DebugOverlay::SetVisible(!Engine::DebugOverlay::Visible());
    });
  }
  Engine::DebugOverlay::Attach(runtime, args.debug && window);

  if (args.scene.empty()) args.scene = Project::Common::CommonDefine::GameSceneName;
  if (Project::Game::IsGameScene(args.scene)) {
    // The persistent start-up object first, also for a game scene opened on its own.
    std::string error;
    if (!Project::Game::StartGame(error)) {
      fmt::print(stderr, "{}\n", error);
      return 1;
    }
  }
  if (!Engine::SceneManager::LoadScene(args.scene, Engine::LoadSceneMode::Single)) {
    fmt::print(stderr, "Cannot load scene '{}'.\n", args.scene);
    return 1;
  }
  if (args.lowQuality) MyLib::QualitySwitch::Apply(true);
  if (args.tracePath) Project::Game::PathTrace::Install();
  return Play(runtime, window != nullptr, args, processStart);
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();  // the bot's start-up figure
  Args args;
  if (std::optional<int> exit = ParseArgs(argc, argv, args)) return *exit;
  return Run(args, processStart);
}
