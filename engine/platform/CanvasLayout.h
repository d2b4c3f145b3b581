#pragma once
/// \file
/// Where the browser build's canvas lies on the page, worked out from the page's numbers alone
/// (so every platform's tests can check it).
#include "engine/platform/Screen.h"

namespace Engine {

// Backing-store pixels per CSS pixel at most: a phone's full ratio (3 and more) would fill
// several times the pixels of the desktop window for a picture the eye cannot tell apart.
constexpr double MaxCanvasPixelRatio = 2.0;

// The canvas's CSS size (all of the page on a phone held upright, a centred 9:16 box, in whole
// CSS pixels, on anything wider), its backing store (CSS size × the device's pixel ratio, capped),
// and the safe-area insets that lie over it, in backing-store pixels.
struct CanvasLayout {
  double cssWidth = 0, cssHeight = 0;
  int width = 0, height = 0;
  ScreenInsets insets;
  bool operator==(const CanvasLayout&) const = default;
};

// The page's env(safe-area-inset-*) values, in CSS pixels.
struct PageInsets {
  double top = 0, bottom = 0, left = 0, right = 0;
};

// From the page's size in CSS pixels and the device's pixel ratio; a page with no area gives
// an empty layout.
CanvasLayout LayoutCanvas(double pageWidth, double pageHeight, double devicePixelRatio,
                          const PageInsets& safe);

}  // namespace Engine
