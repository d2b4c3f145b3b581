#pragma once
/// \file
/// Measures elapsed time frame by frame against an optional end, on game or
/// real time, with update and completion callbacks. The per-frame subscription
/// is tied to the owner component's object and ends with it.
///
///   _timer.StartTimer(2.0f, [this] { Close(); });
///   float left = _timer.RemainingTime();
#include <functional>
#include <optional>

#include "engine/tween/Timers.h"

namespace Engine {
class Component;
}

class SimpleTimer {
 public:
  using Callback = std::function<void()>;
  using UpdateCallback = std::function<void(SimpleTimer*)>;

  explicit SimpleTimer(Engine::Component* component);
  ~SimpleTimer();
  SimpleTimer(const SimpleTimer&) = delete;
  SimpleTimer& operator=(const SimpleTimer&) = delete;

  float EndTime = 0;  // negative: no end
  float TimeScale = 1;
  float ElapsedTime = 0;

  float NowTime() const;
  float DeltaTime() const;
  float ElapsedTimeRatio() const { return ElapsedTime / EndTime; }
  float RemainingTime() const;
  float RemainingTimeRatio() const { return RemainingTime() / EndTime; }
  bool IsComplete() const { return EndTime >= 0 && ElapsedTime >= EndTime; }

  void StartTimer();
  void StartTimerUnscaled();
  void StartTimer(float endTime, Callback onComplete);
  void StartTimerUnscaled(float endTime, Callback onComplete);
  void StartTimer(float endTime, UpdateCallback onUpdate, Callback onComplete);
  void StartTimerUnscaled(float endTime, UpdateCallback onUpdate, Callback onComplete);
  void StartTimerCore(float endTime, bool isUnscaled, UpdateCallback onUpdate, Callback onComplete);

  void UpdateTimer();
  void ClearTimer();

 private:
  void OnFrame(const UpdateCallback& onUpdate, const Callback& onComplete);

  std::optional<Engine::Subscription> _selfDisposable;
  Engine::Component* _addToComponent;
  bool _isUnscaled = false;
  float _startTime = 0;
};
