#pragma once
// Plays the game as a person would: it taps the play button, holds a finger on the steering
// panel and drags it toward the x its planner picks, and taps OK on the result. Everything goes
// through the injected input queue; the course is only read, never changed.
//
// Call Tick() once before each engine frame.
#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "app/autoplay/Planner.h"
#include "app/autoplay/Report.h"
#include "framework/util/MyRandom.h"

namespace Engine {
class Runtime;
}

namespace Autoplay {

enum class Mode { Steer, Idle };  // Idle presses the buttons but never steers

class Bot {
 public:
  using Clock = std::chrono::steady_clock;
  // attempts < 1: never done. `processStart` is where the start-up time is counted from.
  Bot(Mode mode, int attempts, Clock::time_point processStart = Clock::now());

  void Tick();
  bool Done() const { return _attempts > 0 && _finished >= _attempts; }
  // Attempts finished so far, and the latest of them. The bot keeps no other record: a run of
  // any length holds the same memory, and whoever wants them takes each as it finishes.
  int Finished() const { return _finished; }
  const AttemptRecord& Last() const { return _last; }
  Startup StartupMilliseconds() const { return _startup; }

 private:
  enum class Phase { WaitPlay, PressPlay, Run, WaitOk, PressOk, Leave };

  void WaitPlay();
  void PressPlay();
  void Run();
  void WaitOk();
  void PressOk();
  void Leave();
  void Steer();
  void BeginTap(const char* objectName, Phase next);
  void Finish();

  Mode _mode;
  int _attempts;
  Phase _phase = Phase::WaitPlay;
  int _frames = 0;  // in the current phase
  glm::vec2 _tapPoint{0};
  bool _fingerDown = false;
  glm::vec2 _finger{0};
  Planner _planner;
  AttemptRecord _current;
  double _startTime = 0;
  Clock::time_point _processStart;
  Startup _startup;
  Clock::time_point _startWall;
  FrameSamples _samples;     // of the attempt under way
  bool _leftResult = false;  // after OK: the result has gone, the reload is under way
  int _finished = 0;
  AttemptRecord _last;
  // Names the drivers from a stream of its own, so the game's random sequence is untouched.
  MyLib::Utility::MyRandom _driverNames{DriverNameSeed};
  static constexpr uint32_t DriverNameSeed = 2000;
};

// Runs 1/60 s frames as fast as they go until the bot is done or `maxFrames` have run; calls
// `onAttempt` with each finished attempt's number (from 1) and record. True when the bot
// finished.
bool RunHeadless(Engine::Runtime& runtime, Bot& bot, long maxFrames,
                 const std::function<void(int, const AttemptRecord&)>& onAttempt = {});

}  // namespace Autoplay
