#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
struct State {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  float dpi = Screen::DefaultDpi;
  Rect safeArea;  // empty: the whole screen
};
State s;
}  // namespace

int Screen::width() {
  return s.width;
}
int Screen::height() {
  return s.height;
}
float Screen::dpi() {
  return s.dpi;
}
void Screen::SetDpi(float dpi) {
  s.dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) {
  s.safeArea = area;
}
void Screen::Reset() {
  s = State{};
}

Rect Screen::safeArea() {
  const Rect full{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  if (s.safeArea.width <= 0 || s.safeArea.height <= 0) return full;
  const glm::vec2 lo = glm::max(s.safeArea.min(), full.min());
  const glm::vec2 hi = glm::max(lo, glm::min(s.safeArea.max(), full.max()));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Screen::SetSize(int width, int height) {
  // A minimised window reports 0 x 0; layouts divide by the size, so keep it positive.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace Engine
