/*
 * Keeps one global record of the screen and computes each answer from its current values. The safe
 * area and canvas area are stored as given and clipped only when read, so a resize takes effect
 * without setting them again. Insets, once set, win over the safe-area rectangle until SetSafeArea
 * or Reset drops them.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Engine {

namespace {
struct State {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  float dpi = Screen::DefaultDpi;
  Rect safeArea;  // empty: the whole screen
  std::optional<ScreenInsets> insets;
  DeviceOrientation orientation = DeviceOrientation::Unknown;
  Rect canvasArea;  // empty: the whole screen
  ScreenOrientation screenOrientation = ScreenOrientation::AutoRotation;
  AutoRotate autoRotate;
};
State s;

Rect FullScreen() {
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// `area` clipped to the screen; the whole screen for an empty rect.
Rect OnScreen(const Rect& area) {
  const Rect full = FullScreen();
  if (area.width <= 0 || area.height <= 0) return full;
  const glm::vec2 lo = glm::max(area.min(), full.min());
  // The outer max keeps hi from falling below lo, so an area wholly off the screen gets size zero,
  // not a negative one. On a 540-wide screen, x from 600 to 700 gives lo 600 and hi 600.
  const glm::vec2 hi = glm::max(lo, glm::min(area.max(), full.max()));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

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
  // Without this the new rectangle would have no effect, as safeArea() looks at the insets first.
  s.insets.reset();
}
void Screen::SetSafeAreaInsets(const ScreenInsets& insets) {
  s.insets = insets;
}
void Screen::SetDeviceOrientation(DeviceOrientation orientation) {
  s.orientation = orientation;
}
void Screen::SetCanvasArea(const Rect& area) {
  s.canvasArea = area;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  s.screenOrientation = orientation;
}
void Screen::SetAutoRotate(const AutoRotate& allowed) {
  s.autoRotate = allowed;
}
ScreenOrientation Screen::orientation() {
  return s.screenOrientation;
}
AutoRotate Screen::autoRotate() {
  return s.autoRotate;
}
void Screen::Reset() {
  s = State{};
}

Rect Screen::safeArea() {
  if (!s.insets) return OnScreen(s.safeArea);
  const ScreenInsets& i = *s.insets;
  // Rect y runs up from the bottom edge.
  const Rect inside{static_cast<float>(i.left), static_cast<float>(i.bottom),
                    static_cast<float>(s.width - i.left - i.right),
                    static_cast<float>(s.height - i.top - i.bottom)};
  // Insets that meet or cross leave nothing: 300 at left and right of a 540-wide screen give -60.
  // Returning here matters, because OnScreen would turn an empty rect into the whole screen.
  if (inside.width <= 0 || inside.height <= 0) return {inside.x, inside.y, 0, 0};
  return OnScreen(inside);
}

DeviceOrientation Screen::deviceOrientation() {
  if (s.orientation != DeviceOrientation::Unknown) return s.orientation;
  // A square screen counts as landscape.
  return s.width < s.height ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

Rect Screen::canvasArea() {
  return OnScreen(s.canvasArea);
}

void Screen::SetSize(int width, int height) {
  // A minimised window reports 0 x 0; layouts divide by the size, so keep it positive.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

bool Screen::ParseInsets(const std::string& text, ScreenInsets& out, std::string& error) {
  int values[4] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      if (p == end || *p != ',') break;
      ++p;
    }
    // from_chars accepts no leading space or plus sign and reports overflow, so such text fails
    // below; a negative number parses and is caught by its own test.
    const auto [next, ec] = std::from_chars(p, end, values[k]);
    if (ec != std::errc() || next == p || values[k] < 0) {
      error = "expected four whole numbers of at least 0, as T,B,L,R (not '" + text + "')";
      return false;
    }
    p = next;
    // The fourth number must end the text. "1,2,3" stops at the missing comma and "1,2,3,4x"
    // leaves the loop here; both reach the final error. out is written only on success.
    if (k == 3 && p == end) {
      out = {values[0], values[1], values[2], values[3]};
      return true;
    }
  }
  error = "expected four whole numbers of at least 0, as T,B,L,R (not '" + text + "')";
  return false;
}

}  // namespace Engine
