#pragma once
// The screen the game draws to, in pixels. The window sets it when it opens
// and on every resize; headless runs keep the portrait default (540 x 960) or
// whatever a test sets. Each new Runtime starts from the default.
#include "engine/render/Rect.h"

namespace Engine {

class Screen {
 public:
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;
  static constexpr float DefaultDpi = 160.0f;

  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches or rounded corners; the
  // whole screen unless a platform says otherwise.
  static Rect safeArea();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Pass an empty rect to follow the whole screen again.
  static void SetSafeArea(const Rect& area);
  static void Reset();
};

}  // namespace Engine
