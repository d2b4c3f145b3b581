#pragma once
/// \file
/// A tiny multicast callback: add, remove all, invoke. Handlers added while the
/// event is being invoked run from the next invocation on.
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler h) { _handlers.push_back(std::move(h)); }
  void RemoveAll() { _handlers.clear(); }
  bool Empty() const { return _handlers.empty(); }

  void Invoke(Args... args) const {
    auto copy = _handlers;  // handlers may add or clear while we run
    for (auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> _handlers;
};

}  // namespace Engine
