/*
 * Holds one global set of clock values and answers most questions from it directly, while the
 * delta and current time switch to their fixed-step values as long as inFixedStep is set.
 */
#pragma once
/// \file
/// Game time as the frame loop sees it. Inside FixedUpdate and the physics step,
/// DeltaTime() answers the fixed step.

namespace Engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  long frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
};

class Time {
 public:
  static float DeltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
  static float UnscaledDeltaTime() {
    return s.inFixedStep ? FixedUnscaledDeltaTime() : s.unscaledDeltaTime;
  }
  static float SmoothDeltaTime() { return s.smoothDeltaTime; }
  static float FixedDeltaTime() { return s.fixedDeltaTime; }
  // Zero or a negative step is ignored and the former one stays.
  static void SetFixedDeltaTime(float v) { s.fixedDeltaTime = v > 0 ? v : s.fixedDeltaTime; }
  // Undoes the time scale: a step of 0.02 at scale 0.5 takes 0.04 of unscaled time. At scale 0 the
  // plain step is returned, which avoids dividing by zero.
  static float FixedUnscaledDeltaTime() {
    return s.timeScale > 0 ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
  }
  static float MaximumDeltaTime() { return s.maximumDeltaTime; }
  static void SetMaximumDeltaTime(float v) { s.maximumDeltaTime = v; }
  static float TimeScale() { return s.timeScale; }
  // Negative scales become 0, so game time can stop but not run backwards.
  static void SetTimeScale(float v) { s.timeScale = v < 0 ? 0 : v; }
  // Game time since start-up (the fixed time inside a fixed step).
  static double time() { return s.inFixedStep ? s.fixedTime : s.time; }
  static double fixedTime() { return s.fixedTime; }
  static double unscaledTime() { return s.unscaledTime; }
  static double realtimeSinceStartup() { return s.unscaledTime; }
  static long frameCount() { return s.frameCount; }
  static bool inFixedTimeStep() { return s.inFixedStep; }
  static int TargetFrameRate() { return s.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }

  // Being inline, this is one object shared by all files that include the header.
  static inline TimeState s;
};

}  // namespace Engine
