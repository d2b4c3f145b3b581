#pragma once
/// \file
/// The timer facility: one-shot and per-frame callbacks with disposable
/// subscriptions, optionally tied to an object's lifetime.
///
///   _sub = Timers::After(1.0f, [this] { Next(); }, gameObject());
///   _sub.Dispose();  // cancels it
#include <functional>
#include <memory>

namespace Engine {

class GameObject;

class Subscription {
 public:
  Subscription() = default;
  void Dispose();
  bool IsDisposed() const;
  explicit operator bool() const { return !IsDisposed(); }

 private:
  friend struct TimerAccess;
  std::shared_ptr<bool> _alive;
};

namespace Timers {

// Calls `f` once after `seconds` of game time (or real time when `unscaled`).
// With seconds <= 0 it fires in the next timer tick, never inside this call.
Subscription After(float seconds, std::function<void()> f, GameObject* link = nullptr,
                   bool unscaled = false);
// Calls `f` once after `frames` frames.
Subscription AfterFrames(int frames, std::function<void()> f, GameObject* link = nullptr);
// Calls `f` every frame until disposed (or the linked object dies).
Subscription EveryFrame(std::function<void()> f, GameObject* link = nullptr);

// Called by the frame loop.
void Tick();
void DisposeAll();
int ActiveCount();

}  // namespace Timers
}  // namespace Engine
