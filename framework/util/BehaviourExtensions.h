#pragma once
/// \file
/// Delayed calls and interpolations run as routines on a behaviour, so they end
/// with it: deactivating or destroying its object stops them for good, and a
/// stopped routine makes no further calls.
///
///   _fade = BehaviourExtensions::CallLerp(this, 0.3f, [this](float t) { SetAlpha(t); });
///   BehaviourExtensions::SafeStopRoutine(this, _fade);
#include <functional>

#include "engine/core/Routine.h"

namespace Engine {
class Behaviour;
}

class BehaviourExtensions {
 public:
  using Action = std::function<void()>;
  using FloatAction = std::function<void(float)>;
  using IntAction = std::function<void(int)>;

  static void SafeStopRoutine(Engine::Behaviour* component, Engine::RoutineId handle);

  static Engine::RoutineId CallWaitForOneFrame(Engine::Behaviour* component, Action act);
  // frameCount <= 0 calls `act` inside this call.
  static Engine::RoutineId CallWaitForFrame(Engine::Behaviour* component, int frameCount,
                                            Action act);
  static Engine::RoutineId CallWaitForOneFixedUpdate(Engine::Behaviour* component, Action act);
  static Engine::RoutineId CallWaitForFixedUpdate(Engine::Behaviour* component, int frameCount,
                                                  Action act);

  // Game time: stands still while the time scale is 0.
  static Engine::RoutineId CallWaitForSeconds(Engine::Behaviour* component, float seconds,
                                              Action act);
  // act(0) at once, then act(elapsed) after every frame; the last value may pass `seconds`.
  static Engine::RoutineId CallWaitForSeconds(Engine::Behaviour* component, float seconds,
                                              FloatAction act, Action callback);
  static Engine::RoutineId CallWaitForRealTimeSeconds(Engine::Behaviour* component, float seconds,
                                                      Action callback);
  // act(0) at once, then act(elapsed) after every frame, ending with exactly act(seconds).
  static Engine::RoutineId CallWaitForRealTimeSeconds(Engine::Behaviour* component, float seconds,
                                                      FloatAction act, Action callback);

  // Interpolations: act(0) at once, a rising series below 1, then act(1) and `callback`.
  static Engine::RoutineId CallLerp(Engine::Behaviour* component, float duration, FloatAction act,
                                    Action callback = {});
  static Engine::RoutineId CallFixedLerp(Engine::Behaviour* component, float duration,
                                         FloatAction act, Action callback = {});
  static Engine::RoutineId CallFixedLerpRealTime(Engine::Behaviour* component, float duration,
                                                 FloatAction act, Action callback = {});
  static Engine::RoutineId CallLerpSmooth(Engine::Behaviour* component, float duration,
                                          FloatAction act, Action callback = {});
  static Engine::RoutineId CallLerpRealtime(Engine::Behaviour* component, float duration,
                                            FloatAction act, Action callback = {});

  // Ticks numbered from 2, one per `interval` of game time, for `seconds`; interval > 0.
  static Engine::RoutineId CallTimer(Engine::Behaviour* component, float seconds, float interval,
                                     IntAction action, Action callback = {});
  static Engine::RoutineId CallTimer(Engine::Behaviour* component, float seconds, float firstTime,
                                     float interval, IntAction action, Action callback = {});
  // Tick 1 at once, then tick q + 1 when q whole intervals of real time have passed.
  static Engine::RoutineId CallTimerRealtime(Engine::Behaviour* component, float seconds,
                                             float interval, IntAction action, Action callback);
};
