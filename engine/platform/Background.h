#pragma once
/// \file
/// Work handed off the main thread, such as reading a file. Where the platform
/// has no threads (the browser build), the work runs on the main thread when
/// its result is first asked for.
#include <future>
#include <utility>

namespace Engine {

template <class F>
auto RunInBackground(F&& work) {
#ifdef __EMSCRIPTEN__
  return std::async(std::launch::deferred, std::forward<F>(work));
#else
  return std::async(std::launch::async, std::forward<F>(work));
#endif
}

}  // namespace Engine
