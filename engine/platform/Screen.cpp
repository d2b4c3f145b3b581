#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
struct State {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  float dpi = Screen::DefaultDpi;
  Rect safeArea;  // empty: the whole screen
  glm::vec2 resolutionScale{1, 1};
  bool resolutionFixed = false;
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

namespace Engine {

glm::ivec2 Screen::resolution() {
  const glm::vec2 size = glm::vec2(s.width, s.height) * s.resolutionScale;
  return glm::max(glm::ivec2(1), glm::ivec2(glm::round(size)));
}

glm::vec2 Screen::resolutionScale() {
  return s.resolutionScale;
}

void Screen::SetResolution(int width, int height, bool) {
  if (s.resolutionFixed) return;
  const glm::ivec2 screen(s.width, s.height);
  const glm::ivec2 size = glm::clamp(glm::ivec2(width, height), glm::ivec2(1), screen);
  s.resolutionScale = glm::vec2(size) / glm::vec2(screen);
}

void Screen::SetFixedResolutionScale(float scale) {
  s.resolutionFixed = scale > 0;
  if (s.resolutionFixed) s.resolutionScale = glm::vec2(std::min(scale, 1.0f));
}

bool Screen::resolutionFixed() {
  return s.resolutionFixed;
}

}  // namespace Engine
