/*
 * Keeps one shared list of enabled canvases and works out which are drawn, in what order and at
 * what scale. OnEnable and OnDisable maintain it with raw pointers, so a canvas has to leave the
 * list before it is destroyed. RootCanvasesInDrawOrder filters and sorts a copy, while scaleFactor
 * asks an enabled CanvasScaler on the same object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace Engine {

namespace {
struct CanvasList {
  std::vector<Canvas*> enabled;
  long serial = 0;
};
CanvasList& R() {
  static CanvasList r;
  return r;
}
}  // namespace

void Canvas::ClearRegistry() {
  R() = CanvasList{};
}

bool Canvas::isRootCanvas() const {
  // Only enabled canvases above count, so disabling an outer canvas turns a nested one into a
  // root.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ComputeScaleFactor(Screen::canvasArea().size());
}

void Canvas::OnEnable() {
  // Each enabling takes a higher serial, so a canvas switched off and on again moves above its
  // equals in sortingOrder.
  _enableSerial = ++R().serial;
  R().enabled.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(R().enabled, this);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : R().enabled)
    if (c->isActiveAndEnabled() && !c->IsDestroying() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->_enableSerial < b->_enableSerial;
  });
  return out;
}

void CanvasScaler::Reflect(Fields<CanvasScaler>& f) {
  f.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  f.Field("scaleFactor", &CanvasScaler::scaleFactor);
  f.Field("referenceResolution", &CanvasScaler::referenceResolution);
  f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending the two ratios in log space treats shrinking and growing alike.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Reference 1080x1920, screen 2160x1920 and m = 0.5 give w = 1, h = 0 and a scale of 2^0.5,
  // about 1.41.
  return std::exp2(w + (h - w) * m);
}

}  // namespace Engine
