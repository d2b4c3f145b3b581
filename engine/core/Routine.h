#pragma once
/// \file
/// Routines: C++ coroutines started on a behaviour that wait for frames, fixed
/// steps or seconds. A routine runs inside StartRoutine up to its first wait and
/// ends for good when its owner's object is deactivated or destroyed.
///
///   Engine::Routine Blink(Renderer* r) {
///     for (;;) { r->enabled = !r->enabled; co_await Engine::WaitForSeconds{0.5f}; }
///   }
///   StartRoutine(this, Blink(renderer));
#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine {

class Behaviour;

enum class WaitKind { None, NextFrame, FixedStep, Seconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  // clock value for Seconds and RealSeconds
    long mark = 0;     // frame or fixed-step count when the wait began
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() {
    Handle h = _h;
    _h = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

// Identifies a running routine; 0 is "none".
using RoutineId = uint64_t;

namespace detail {
void MarkWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::MarkWait(h.promise(), WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::MarkWait(h.promise(), WaitKind::FixedStep, 0);
  }
  void await_resume() const noexcept {}
};
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::MarkWait(h.promise(), WaitKind::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::MarkWait(h.promise(), WaitKind::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

// Starts `routine` on `owner`, running it at once up to its first wait.
RoutineId StartRoutine(Behaviour* owner, Routine routine);
void StopRoutine(RoutineId id);
void StopAllRoutines(Behaviour* owner);
bool IsRoutineRunning(RoutineId id);

}  // namespace Engine
