/*
 * Advances ElapsedTime from a per-frame subscription and reports updates and completion through
 * callbacks. The StartTimer variants all lead to StartTimerCore, which drops the previous run,
 * records the clock and the end, and subscribes OnFrame. OnFrame advances the time through
 * UpdateTimer until the end is reached, then unsubscribes and completes. An end of -1 gives a run
 * with no completion.
 */
#include "framework/util/SimpleTimer.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

using Engine::Time;

SimpleTimer::SimpleTimer(Engine::Component* component) : _addToComponent(component) {}

// The subscription calls back into this object, so it must not outlive it.
SimpleTimer::~SimpleTimer() {
  ClearTimer();
}

float SimpleTimer::NowTime() const {
  return static_cast<float>(_isUnscaled ? Time::realtimeSinceStartup() : Time::time());
}

float SimpleTimer::DeltaTime() const {
  return (_isUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * TimeScale;
}

// An endless run has a negative EndTime, so this gives 0 for it.
float SimpleTimer::RemainingTime() const {
  return std::max(0.0f, EndTime - ElapsedTime);
}

void SimpleTimer::StartTimer() {
  StartTimerCore(-1, false, nullptr, nullptr);
}
void SimpleTimer::StartTimerUnscaled() {
  StartTimerCore(-1, true, nullptr, nullptr);
}

void SimpleTimer::StartTimer(float endTime, Callback onComplete) {
  StartTimerCore(endTime, false, nullptr, std::move(onComplete));
}

void SimpleTimer::StartTimerUnscaled(float endTime, Callback onComplete) {
  StartTimerCore(endTime, true, nullptr, std::move(onComplete));
}

void SimpleTimer::StartTimer(float endTime, UpdateCallback onUpdate, Callback onComplete) {
  StartTimerCore(endTime, false, std::move(onUpdate), std::move(onComplete));
}

void SimpleTimer::StartTimerUnscaled(float endTime, UpdateCallback onUpdate, Callback onComplete) {
  StartTimerCore(endTime, true, std::move(onUpdate), std::move(onComplete));
}

void SimpleTimer::StartTimerCore(float endTime, bool isUnscaled, UpdateCallback onUpdate,
                                 Callback onComplete) {
  // Clearing comes first because it zeroes the fields set below. _isUnscaled must be set before
  // NowTime, which picks its clock by it.
  ClearTimer();
  _isUnscaled = isUnscaled;
  EndTime = endTime;
  _startTime = NowTime();
  ElapsedTime = 0;
  // A zero end completes inside this call, with no update callback and no subscription.
  if (endTime == 0) {
    if (onComplete) onComplete();
    return;
  }
  Engine::GameObject* owner = _addToComponent ? _addToComponent->gameObject() : nullptr;
  _selfDisposable = Engine::Timers::EveryFrame(
      [this, onUpdate = std::move(onUpdate), onComplete = std::move(onComplete)] {
        OnFrame(onUpdate, onComplete);
      },
      owner);
}

void SimpleTimer::OnFrame(const UpdateCallback& onUpdate, const Callback& onComplete) {
  // The frame that brings ElapsedTime up to EndTime still gets onUpdate; completion follows on the
  // next frame.
  if (EndTime < 0 || ElapsedTime < EndTime) {
    UpdateTimer();
    if (onUpdate) onUpdate(this);
    return;
  }
  _selfDisposable->Dispose();
  _selfDisposable.reset();
  // Copied first: the callback may start this timer again, replacing the one we run in.
  Callback done = onComplete;
  if (done) done();
}

void SimpleTimer::UpdateTimer() {
  if (NowTime() == _startTime) return;  // still the frame the timer started in
  const float e = ElapsedTime + DeltaTime();
  // Stops exactly at the end: with EndTime 2, 1.95 + 0.1 gives 2. An endless run is not capped.
  ElapsedTime = (EndTime > 0 && e > EndTime) ? EndTime : e;
}

// Ends the run without calling the completion callback and keeps TimeScale. With EndTime and
// ElapsedTime both 0, IsComplete then gives true.
void SimpleTimer::ClearTimer() {
  if (_selfDisposable) {
    _selfDisposable->Dispose();
    _selfDisposable.reset();
  }
  _startTime = 0;
  EndTime = 0;
  ElapsedTime = 0;
}
