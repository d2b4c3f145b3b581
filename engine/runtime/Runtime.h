#pragma once
/// \file
/// The engine instance: the Loop of a run (engine/core/Loop.h) with its subsystems wired in.
/// Its constructor opens them, its frames run them in the order below, its shutdown closes
/// them. One Runtime exists at a time; tests make one per case.
/// What a run keeps in statics is cleared by its shutdown (engine/core/RunState.h).
///
/// One frame (Frame):
///   1. window events (onWindowEvents), then input and audio (onPollInput) which
///      read them, then finished asset loads
///   2. queued Start calls
///   3. zero or more fixed steps of Time::FixedDeltaTime() (scaled time
///      accumulator; none while the time scale is 0; at most MaxFixedStepsPerFrame):
///        FixedUpdate of behaviours -> fixed-step tweens -> fixed-step routines
///        -> physics step (onPhysicsStep) -> trigger and collision callbacks
///        (onPhysicsEvents)
///   4. queued Start calls of behaviours woken during the fixed steps
///   5. Update -> timers -> frame tweens (scaled and unscaled) -> frame routines
///      -> LateUpdate
///   6. animation (onAnimate), rendering (onRender), present (onPresent)
///   7. deferred destroys are swept
/// Headless runs call Frame(1/60) as fast as they can; the result depends only
/// on the seed and the injected input.
#include <cstdint>
#include <filesystem>

#include "engine/core/Loop.h"

namespace Engine {

class Runtime : public Loop {
 public:
  struct Options {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;  // empty: the platform default
    bool headless = true;
    uint32_t seed = 1;
  };
  static constexpr int MaxFixedStepsPerFrame = 8;
  static constexpr float HeadlessFrame = 1.0f / 60.0f;

  explicit Runtime(const Options& options);
  ~Runtime();

  static Runtime& Current();
  static bool Exists();

  const Options& options() const { return _options; }

  // Runs one frame whose real duration was `realDelta` seconds.
  void Frame(float realDelta);
  // Runs `count` headless frames of 1/60 s (stops early if quit was asked).
  void RunFrames(int count);
  // Runs frames until `done` returns true or `maxFrames` ran; true if done.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(HeadlessFrame);
    }
    return done();
  }
  // Fixed steps run by the last frame.
  int fixedStepsLastFrame() const { return _fixedStepsLastFrame; }

 private:
  void FixedStep();
  void AdvanceClocks(float realDelta);
  void Shutdown();

  Options _options;
  double _fixedAccumulator = 0;
  int _fixedStepsLastFrame = 0;
};

}  // namespace Engine
