/*
 * Answers questions about the screen from its current size and safe area, and restricts rotation.
 * The safe-area insets are scaled to layout units, while the portrait box stays in pixels. Only
 * the rotation switch changes state: it may force an orientation for a frame and then hand control
 * back to auto-rotation, using the given component to run the delay.
 */
#include "framework/components/ScreenExtensions.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/NativeUtils.h"
#include "framework/util/BehaviourExtensions.h"

using Engine::DeviceOrientation;
using Engine::Screen;
using Engine::ScreenOrientation;

bool ScreenExtensions::IsNarrowScreen() {
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Long side over short side, so turning the device does not change the answer: 2436 x 1125 gives
  // 2.17 and is narrow, 1136 x 640 gives 1.775 and is not.
  return std::max(w, h) / std::min(w, h) > NarrowRatio;
}

bool ScreenExtensions::HasSafeArea() {
  const Engine::Rect safe = GetSafeArea();
  // Compares along the longer side only; a square screen is compared by width.
  if (Screen::height() > Screen::width()) return Screen::height() != static_cast<int>(safe.height);
  return Screen::width() != static_cast<int>(safe.width);
}

Engine::Rect ScreenExtensions::GetSafeArea() {
  return Screen::safeArea();
}

int ScreenExtensions::GetSafeAreaTop() {
  const Engine::Rect safe = GetSafeArea();
  if (safe.height <= 0) return 0;
  // Scaled by the safe height, not the full one. With a screen height of 2436 and a safe area at y
  // 102 with height 2202, the top is 132 / 2202 * 1136, truncated to 68, and the bottom is 52.
  return static_cast<int>((static_cast<float>(Screen::height()) - safe.height - safe.y) /
                          safe.height * LayoutHeight);
}

int ScreenExtensions::GetSafeAreaBottom() {
  const Engine::Rect safe = GetSafeArea();
  if (safe.height <= 0) return 0;
  return static_cast<int>(safe.y / safe.height * LayoutHeight);
}

bool ScreenExtensions::IsiPhoneX() {
  const int w = NativeUtils::getWidth(), h = NativeUtils::getHeight();
  const int sizes[][2] = {{1125, 2436}, {828, 1792}, {1242, 2688}};
  // Either orientation of a listed size matches, but the pixels must agree exactly.
  for (const auto& s : sizes)
    if ((w == s[0] && h == s[1]) || (w == s[1] && h == s[0])) return true;
  return false;
}

void ScreenExtensions::ChangeScreenRotateState(Engine::Behaviour* component,
                                               ScreenRotateState state) {
  const bool landscape = state == ScreenRotateState::LandscapeOnly;
  const bool portrait = state == ScreenRotateState::PortraitOnly;
  // The first two flags allow the portrait orientations, the last two the landscape ones.
  Screen::SetAutoRotate({!landscape, !landscape, !portrait, !portrait});
  if (state == ScreenRotateState::Free) return;
  ScreenOrientation now = Screen::orientation();
  // Auto-rotation does not say how the screen is turned, so the device's orientation stands in. A
  // value that is none of the four below forces nothing.
  if (now == ScreenOrientation::AutoRotation)
    now = static_cast<ScreenOrientation>(Screen::deviceOrientation());
  const bool nowPortrait =
      now == ScreenOrientation::Portrait || now == ScreenOrientation::PortraitUpsideDown;
  const bool nowLandscape =
      now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight;
  if ((landscape && nowPortrait) || (portrait && nowLandscape)) {
    // Limiting the allowed orientations is followed by an explicit turn when the screen is in a
    // forbidden one; auto-rotation resumes a frame later within the new limits.
    Screen::SetOrientation(landscape ? ScreenOrientation::LandscapeLeft
                                     : ScreenOrientation::Portrait);
    BehaviourExtensions::CallWaitForOneFrame(
        component, [] { Screen::SetOrientation(ScreenOrientation::AutoRotation); });
  }
}

SimpleDeviceOrientation ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(
    DeviceOrientation orientation) {
  switch (orientation) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown:
      return SimpleDeviceOrientation::Portrait;
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight:
      return SimpleDeviceOrientation::Landscape;
    // Other orientations say nothing about the screen's shape, so its size decides; a square
    // counts as landscape.
    default:
      return Screen::width() < Screen::height() ? SimpleDeviceOrientation::Portrait
                                                : SimpleDeviceOrientation::Landscape;
  }
}

bool ScreenExtensions::IsWiderThanPortrait() {
  // Whole pixels: a 540 x 960 window is exactly 9:16, not wider.
  return static_cast<long>(Screen::width()) * 16 > static_cast<long>(Screen::height()) * 9;
}

Engine::Rect ScreenExtensions::PortraitBox() {
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (!IsWiderThanPortrait()) return {0, 0, w, h};
  // Rounded to whole pixels: 1920 x 1080 gives 607.5, so a box 608 wide at x 656.
  const float boxWidth = std::round(h * PortraitAspect);
  return {std::floor((w - boxWidth) * 0.5f), 0, boxWidth, h};
}
