/*
 * Starts coroutines on a behaviour that run a callback after a delay, report progress over time,
 * or deliver numbered ticks. The public calls pick a routine and a clock, move the callbacks into
 * it and return its id, which SafeStopRoutine accepts. Scaled variants add up frame or step times;
 * most real-time ones measure from a stored start instead, so they do not accumulate rounding
 * error. Completion callbacks may be empty, but progress and tick callbacks are called unchecked
 * and must be set.
 */
#include "framework/util/BehaviourExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineId;
using Engine::Time;
using Engine::WaitForFixedUpdate;

namespace {

using Action = BehaviourExtensions::Action;
using FloatAction = BehaviourExtensions::FloatAction;
using IntAction = BehaviourExtensions::IntAction;

// Guards the optional callbacks; calling an empty std::function throws.
void Call(const Action& f) {
  if (f) f();
}

// Routine parameters are taken by value: the coroutine frame keeps its own copies.
Routine WaitFrames(int frames, Action act) {
  // A count of 0 or less waits for nothing, so the callback runs as soon as the routine does.
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  Call(act);
}

Routine WaitFixedSteps(int steps, Action act) {
  for (int i = 0; i < steps; ++i) co_await WaitForFixedUpdate{};
  Call(act);
}

Routine WaitSeconds(float seconds, Action act) {
  co_await Engine::WaitForSeconds{seconds};
  Call(act);
}

Routine WaitRealSeconds(float seconds, Action act) {
  co_await Engine::WaitForSecondsRealtime{seconds};
  Call(act);
}

// Reports the raw elapsed time, so the last value can pass the limit. For 1 second with frames of
// 0.4 the callback gets 0, 0.4, 0.8 and 1.2, then the completion runs.
Routine ProgressSeconds(float seconds, FloatAction act, Action callback) {
  float e = 0;
  act(0);
  for (;;) {
    co_await NextFrame{};
    e += Time::DeltaTime();
    act(e);
    if (e >= seconds) break;
  }
  Call(callback);
}

// Subtracts in double and narrows only the difference, which keeps short spans precise after a
// long run.
float RealSince(double start) {
  return static_cast<float>(Time::realtimeSinceStartup() - start);
}

Routine ProgressRealSeconds(float seconds, FloatAction act, Action callback) {
  const double start = Time::realtimeSinceStartup();
  act(0);
  for (;;) {
    co_await NextFrame{};
    const float e = RealSince(start);
    if (e >= seconds) break;
    act(e);
  }
  act(seconds);
  Call(callback);
}

// Chooses which time step Lerp adds; the two fixed clocks also make it wait for physics steps
// instead of frames.
enum class LerpClock { Frame, Smooth, Fixed, FixedUnscaled };

float LerpStep(LerpClock clock) {
  switch (clock) {
    case LerpClock::Frame:
      return Time::DeltaTime();
    case LerpClock::Smooth:
      return Time::SmoothDeltaTime();
    case LerpClock::Fixed:
      return Time::FixedDeltaTime();
    case LerpClock::FixedUnscaled:
      return Time::FixedUnscaledDeltaTime();
  }
  return 0;
}

// Reports progress from exactly 0 to exactly 1, whatever the step size. With a duration of 0.5 and
// steps of 0.2, t goes 0.4, 0.8, 1.2; the last ends the loop unreported and 1 is sent in its
// place, just before the completion callback.
Routine Lerp(LerpClock clock, float duration, FloatAction act, Action callback) {
  const bool fixed = clock == LerpClock::Fixed || clock == LerpClock::FixedUnscaled;
  float t = 0;
  act(0);
  for (;;) {
    // The wait has to match the clock: adding a fixed step once per rendered frame would tie the
    // speed to the frame rate.
    if (fixed) {
      co_await WaitForFixedUpdate{};
    } else {
      co_await NextFrame{};
    }
    // A zero duration ends at the first step (and never divides 0 by 0 while paused).
    t = duration > 0 ? t + LerpStep(clock) / duration : 1.0f;
    if (t >= 1) break;
    act(t);
  }
  act(1);
  Call(callback);
}

Routine LerpRealtime(float duration, FloatAction act, Action callback) {
  const double start = Time::realtimeSinceStartup();
  act(0);
  for (;;) {
    co_await NextFrame{};
    const float e = RealSince(start);
    // Tested before the division, so a duration of 0 ends here and never divides by zero.
    if (e >= duration) break;
    act(e / duration);
  }
  act(1);
  Call(callback);
}

// The number starts at 1 and goes up before each report, so the first one delivered is 2.
// firstTime is time already counted towards the first tick: at 0.75 with an interval of 1, it
// comes after 0.25 seconds.
Routine Ticks(float seconds, float firstTime, float interval, IntAction action, Action callback) {
  float t = 0;
  float a = firstTime;
  int n = 1;
  for (;;) {
    co_await NextFrame{};
    const float step = Time::DeltaTime();
    t += step;
    a += step;
    // A long frame can owe several ticks; each is delivered.
    while (a >= interval) {
      // Subtracting instead of resetting keeps the remainder. From 0 with an interval of 1, a
      // frame of 2.5 reports 2 and 3 and carries 0.5 over.
      a -= interval;
      n += 1;
      action(n);
    }
    if (t >= seconds) break;
  }
  Call(callback);
}

// Reports 1 at once, then derives each number from the total elapsed time. With an interval of 1,
// a jump from 0.9 to 2.1 seconds reports 3 and passes over 2.
Routine TicksRealtime(float seconds, float interval, IntAction action, Action callback) {
  const double start = Time::realtimeSinceStartup();
  int k = 0;
  action(1);
  for (;;) {
    co_await NextFrame{};
    const float e = RealSince(start);
    // At most one tick per frame: numbers skipped by a long frame are not reported.
    const int q = static_cast<int>(e / interval);
    if (q != k) {
      k = q;
      action(q + 1);
    }
    // Checked after the tick, so a tick due in the last frame still arrives before the completion:
    // 3 seconds at an interval of 1 normally ends with 4.
    if (e >= seconds) break;
  }
  Call(callback);
}

}  // namespace

void BehaviourExtensions::SafeStopRoutine(Engine::Behaviour* /*component*/, RoutineId handle) {
  // Id 0 stands for no routine, as returned by a refused timer, so callers can pass their id
  // unchecked.
  if (handle != 0) Engine::StopRoutine(handle);
}

RoutineId BehaviourExtensions::CallWaitForOneFrame(Engine::Behaviour* c, Action act) {
  return CallWaitForFrame(c, 1, std::move(act));
}

RoutineId BehaviourExtensions::CallWaitForFrame(Engine::Behaviour* c, int frameCount, Action act) {
  return Engine::StartRoutine(c, WaitFrames(frameCount, std::move(act)));
}

RoutineId BehaviourExtensions::CallWaitForOneFixedUpdate(Engine::Behaviour* c, Action act) {
  return CallWaitForFixedUpdate(c, 1, std::move(act));
}

RoutineId BehaviourExtensions::CallWaitForFixedUpdate(Engine::Behaviour* c, int frameCount,
                                                      Action act) {
  return Engine::StartRoutine(c, WaitFixedSteps(frameCount, std::move(act)));
}

RoutineId BehaviourExtensions::CallWaitForSeconds(Engine::Behaviour* c, float seconds, Action act) {
  return Engine::StartRoutine(c, WaitSeconds(seconds, std::move(act)));
}

// Chosen over the plain delay when a progress callback and a completion are both given.
RoutineId BehaviourExtensions::CallWaitForSeconds(Engine::Behaviour* c, float seconds,
                                                  FloatAction act, Action callback) {
  return Engine::StartRoutine(c, ProgressSeconds(seconds, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallWaitForRealTimeSeconds(Engine::Behaviour* c, float seconds,
                                                          Action callback) {
  return Engine::StartRoutine(c, WaitRealSeconds(seconds, std::move(callback)));
}

RoutineId BehaviourExtensions::CallWaitForRealTimeSeconds(Engine::Behaviour* c, float seconds,
                                                          FloatAction act, Action callback) {
  return Engine::StartRoutine(c, ProgressRealSeconds(seconds, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallLerp(Engine::Behaviour* c, float duration, FloatAction act,
                                        Action callback) {
  return Engine::StartRoutine(
      c, Lerp(LerpClock::Frame, duration, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallFixedLerp(Engine::Behaviour* c, float duration, FloatAction act,
                                             Action callback) {
  return Engine::StartRoutine(
      c, Lerp(LerpClock::Fixed, duration, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallFixedLerpRealTime(Engine::Behaviour* c, float duration,
                                                     FloatAction act, Action callback) {
  // Still waits for physics steps; only the amount added per step is unscaled.
  return Engine::StartRoutine(
      c, Lerp(LerpClock::FixedUnscaled, duration, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallLerpSmooth(Engine::Behaviour* c, float duration, FloatAction act,
                                              Action callback) {
  return Engine::StartRoutine(
      c, Lerp(LerpClock::Smooth, duration, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallLerpRealtime(Engine::Behaviour* c, float duration,
                                                FloatAction act, Action callback) {
  return Engine::StartRoutine(c, LerpRealtime(duration, std::move(act), std::move(callback)));
}

RoutineId BehaviourExtensions::CallTimer(Engine::Behaviour* c, float seconds, float interval,
                                         IntAction action, Action callback) {
  // Nothing is counted in advance, so the first tick takes a full interval.
  return CallTimer(c, seconds, 0, interval, std::move(action), std::move(callback));
}

// A tick interval of 0 would never let the routine leave its frame.
static bool ValidInterval(float interval) {
  // Written as a positive test so that NaN is refused along with zero and negative values.
  if (interval > 0) return true;
  Engine::Log::Error("A tick timer needs an interval above 0 (got {}); not started.", interval);
  return false;
}

RoutineId BehaviourExtensions::CallTimer(Engine::Behaviour* c, float seconds, float firstTime,
                                         float interval, IntAction action, Action callback) {
  // A refused timer returns 0 and runs neither callback, so code waiting for the completion would
  // wait for good.
  if (!ValidInterval(interval)) return 0;
  return Engine::StartRoutine(
      c, Ticks(seconds, firstTime, interval, std::move(action), std::move(callback)));
}

RoutineId BehaviourExtensions::CallTimerRealtime(Engine::Behaviour* c, float seconds,
                                                 float interval, IntAction action,
                                                 Action callback) {
  // Here the interval is a divisor, and a zero would give a quotient that cannot be converted to
  // int.
  if (!ValidInterval(interval)) return 0;
  return Engine::StartRoutine(
      c, TicksRealtime(seconds, interval, std::move(action), std::move(callback)));
}
