#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {
std::function<bool()> g_frame;

void BrowserFrame() {
  if (!g_frame()) emscripten_cancel_main_loop();
}
}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  g_frame = std::move(frame);
  // 0: at the browser's display rate; 1: never return, keeping the caller's stack.
  emscripten_set_main_loop(BrowserFrame, 0, 1);
}
#else
void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}
#endif

}  // namespace Engine
