#pragma once
/// \file
/// A one-shot result that completes later on the main thread: the awaitable of
/// the asynchronous loaders. Continuations added after completion run at once,
/// which is what lets a load of something already loaded finish synchronously.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MyLib::Utility {

struct Done {};

template <class T = Done>
class Task {
 public:
  Task() : _s(std::make_shared<State>()) {}

  static Task FromResult(T value) {
    Task t;
    t.Complete(std::move(value));
    return t;
  }

  bool IsCompleted() const { return _s->value.has_value() || _s->failed; }
  bool IsFaulted() const { return _s->failed; }
  const std::string& Error() const { return _s->error; }
  // The value; only after a successful completion.
  const T& Result() const { return *_s->value; }

  void Complete(T value = T{}) {
    if (IsCompleted()) return;
    _s->value = std::move(value);
    Run();
  }
  void Fail(std::string error) {
    if (IsCompleted()) return;
    _s->failed = true;
    _s->error = std::move(error);
    Run();
  }

  // Called once with this task when it completes (or at once if it has).
  void Then(std::function<void(const Task&)> f) {
    if (IsCompleted()) {
      f(*this);
    } else {
      _s->then.push_back(std::move(f));
    }
  }

 private:
  struct State {
    std::optional<T> value;
    bool failed = false;
    std::string error;
    std::vector<std::function<void(const Task&)>> then;
  };

  void Run() {
    auto then = std::move(_s->then);
    _s->then.clear();
    for (auto& f : then) f(*this);
  }

  std::shared_ptr<State> _s;
};

// Completes when every task has; fails (once, after all are done) if any failed.
template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
  Task<> all;
  if (tasks.empty()) {
    all.Complete();
    return all;
  }
  auto left = std::make_shared<size_t>(tasks.size());
  auto error = std::make_shared<std::string>();
  for (const Task<T>& t : tasks) {
    Task<T>(t).Then([all, left, error](const Task<T>& done) mutable {
      if (done.IsFaulted() && error->empty())
        *error = done.Error().empty() ? "failed" : done.Error();
      if (--*left > 0) return;
      if (error->empty()) {
        all.Complete();
      } else {
        all.Fail(*error);
      }
    });
  }
  return all;
}

}  // namespace MyLib::Utility
