#include "engine/platform/CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double PortraitAspect = 9.0 / 16.0;

// Backing-store pixels of an inset that reaches `reach` CSS pixels past the canvas's edge.
int InsetPixels(double reach, double ratio) {
  return reach > 0 ? static_cast<int>(std::ceil(reach * ratio - 1e-6)) : 0;
}

}  // namespace

CanvasLayout LayoutCanvas(double pageWidth, double pageHeight, double devicePixelRatio,
                          const PageInsets& safe) {
  if (!(pageWidth >= 1 && pageHeight >= 1)) return {};
  CanvasLayout l;
  // In whole CSS pixels: a phone a fraction wider than 9:16 is still filled.
  l.cssWidth = std::min(pageWidth, std::ceil(pageHeight * PortraitAspect - 1e-9));
  l.cssHeight = pageHeight;
  const double ratio = devicePixelRatio > 0 ? std::min(devicePixelRatio, MaxCanvasPixelRatio) : 1.0;
  l.width = std::max(1, static_cast<int>(std::lround(l.cssWidth * ratio)));
  l.height = std::max(1, static_cast<int>(std::lround(l.cssHeight * ratio)));
  // The canvas is centred across the page and spans its height.
  const double side = (pageWidth - l.cssWidth) / 2;
  l.insets = {InsetPixels(safe.top, ratio), InsetPixels(safe.bottom, ratio),
              InsetPixels(safe.left - side, ratio), InsetPixels(safe.right - side, ratio)};
  if (!l.insets.LeaveArea(l.width, l.height)) l.insets = {};
  return l;
}

}  // namespace Engine
