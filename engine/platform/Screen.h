#pragma once
/// \file
/// The screen the game draws to, in pixels. The window sets it when it opens
/// and on every resize; headless runs keep the portrait default (540 x 960) or
/// whatever a test sets. Each new Runtime starts from the default.
///
/// A desktop has no notch and no orientation sensor, so both are emulated: the
/// safe area from insets in pixels (`--safe-area T,B,L,R`), the orientation
/// from the window's shape.
#include <cstdint>
#include <string>

#include "engine/platform/Rect.h"

namespace Engine {

// The device's own values.
enum class DeviceOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

// What the screen is turned to, or left free to follow the device.
enum class ScreenOrientation : int32_t {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// The orientations auto-rotation may turn the screen to.
struct AutoRotate {
  bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
  bool operator==(const AutoRotate&) const = default;
};

// Pixels kept free at each edge of the screen.
struct ScreenInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
  // Whether a screen of that size keeps a positive area inside them.
  bool LeaveArea(int width, int height) const {
    return left + right < width && top + bottom < height;
  }
  bool operator==(const ScreenInsets&) const = default;
};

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
  // The sensor's orientation; without a sensor, portrait when the screen is
  // narrower than tall, else landscape left.
  static DeviceOrientation deviceOrientation();
  // Where root UI canvases lie (the game's letterbox); the whole screen unless set.
  static Rect canvasArea();
  // The desktop window cannot turn; these only record what the game asked for.
  static ScreenOrientation orientation();
  static AutoRotate autoRotate();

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
  // A safe area that follows the screen's size, `insets` in from each edge.
  static void SetSafeAreaInsets(const ScreenInsets& insets);
  // Unknown follows the screen's shape again.
  static void SetDeviceOrientation(DeviceOrientation orientation);
  // Pass an empty rect to cover the whole screen again.
  static void SetCanvasArea(const Rect& area);
  static void SetOrientation(ScreenOrientation orientation);
  static void SetAutoRotate(const AutoRotate& allowed);
  static void Reset();

  // "T,B,L,R": four whole numbers of at least 0; false with a message otherwise.
  static bool ParseInsets(const std::string& text, ScreenInsets& out, std::string& error);
};

}  // namespace Engine
