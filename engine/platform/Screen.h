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

  // The resolution the 3D scene is drawn at: a fraction of the screen, scaled up to it when
  // shown, while 2D and UI stay at full size. On desktop lowering the resolution means this,
  // never resizing the window. The full screen until set.
  static glm::ivec2 resolution();
  static glm::vec2 resolutionScale();
  // Asks for a scene resolution (clamped to 1 .. the screen); `fullScreen` is the window's
  // business on desktop and ignored. Ignored while a fixed scale holds.
  static void SetResolution(int width, int height, bool fullScreen);
  // A scale in (0, 1] chosen by the user (the command line) that SetResolution cannot change;
  // 0 lets SetResolution work again.
  static void SetFixedResolutionScale(float scale);
  static bool resolutionFixed();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Pass an empty rect to follow the whole screen again.
  static void SetSafeArea(const Rect& area);
  static void Reset();
};

}  // namespace Engine
