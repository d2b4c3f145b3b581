#include "engine/tween/Timers.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

void Subscription::Dispose() {
  if (_alive) *_alive = false;
}

bool Subscription::IsDisposed() const {
  return !_alive || !*_alive;
}

struct TimerAccess {
  static Subscription Make(std::shared_ptr<bool> alive) {
    Subscription s;
    s._alive = std::move(alive);
    return s;
  }
};

namespace {

enum class TimerKind { GameSeconds, RealSeconds, Frames, EveryFrame };

struct TimerEntry {
  TimerKind kind;
  std::function<void()> f;
  std::shared_ptr<bool> alive;
  std::shared_ptr<detail::Life> link;  // null when not tied to an object
  double due = 0;                      // clock value, or frame number for Frames
  bool armed = false;                  // false until the first tick after creation
};

// Shared so an entry outlives its own callback even if that callback adds timers.
std::vector<std::shared_ptr<TimerEntry>> g_timers;

bool LinkGone(const TimerEntry& e) {
  return e.link && (!e.link->target || e.link->target->IsDestroying());
}

bool Due(const TimerEntry& e) {
  switch (e.kind) {
    case TimerKind::GameSeconds:
      return Time::s.time >= e.due;
    case TimerKind::RealSeconds:
      return Time::s.unscaledTime >= e.due;
    case TimerKind::Frames:
      return static_cast<double>(Time::frameCount()) >= e.due;
    case TimerKind::EveryFrame:
      return true;
  }
  return false;
}

Subscription Add(TimerKind kind, double due, std::function<void()> f, GameObject* link) {
  auto e = std::make_shared<TimerEntry>();
  e->kind = kind;
  e->f = std::move(f);
  e->alive = std::make_shared<bool>(true);
  e->link = link ? link->Life() : nullptr;
  e->due = due;
  g_timers.push_back(e);
  return TimerAccess::Make(e->alive);
}

}  // namespace

namespace Timers {

// Frame clocks (not the fixed-step ones) so a timer made in FixedUpdate counts like any other.
Subscription After(float seconds, std::function<void()> f, GameObject* link, bool unscaled) {
  const double now = unscaled ? Time::s.unscaledTime : Time::s.time;
  return Add(unscaled ? TimerKind::RealSeconds : TimerKind::GameSeconds, now + seconds,
             std::move(f), link);
}

Subscription AfterFrames(int frames, std::function<void()> f, GameObject* link) {
  return Add(TimerKind::Frames, static_cast<double>(Time::frameCount() + frames), std::move(f),
             link);
}

Subscription EveryFrame(std::function<void()> f, GameObject* link) {
  return Add(TimerKind::EveryFrame, 0, std::move(f), link);
}

void Tick() {
  // Arm first: entries added by the callbacks below stay unarmed until the next tick.
  for (auto& e : g_timers) e->armed = true;
  for (size_t i = 0; i < g_timers.size(); ++i) {
    std::shared_ptr<TimerEntry> e = g_timers[i];
    if (!e->armed || !*e->alive) continue;
    if (LinkGone(*e)) {
      *e->alive = false;
      continue;
    }
    if (!Due(*e)) continue;
    if (e->kind != TimerKind::EveryFrame) *e->alive = false;  // one-shot: done before it runs
    e->f();
  }
  std::erase_if(g_timers, [](const auto& e) { return !*e->alive; });
}

void DisposeAll() {
  auto all = std::move(g_timers);
  g_timers.clear();
  for (auto& e : all) *e->alive = false;
}

int ActiveCount() {
  return static_cast<int>(
      std::count_if(g_timers.begin(), g_timers.end(), [](const auto& e) { return *e->alive; }));
}

}  // namespace Timers
}  // namespace Engine
