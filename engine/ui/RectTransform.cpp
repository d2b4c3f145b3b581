/*
 * Computes where a rectangle sits on the screen from its anchors, pivot and size. ComputeLayout
 * climbs the parents to a root canvas or to the screen, and PlaceIn then applies one level at a
 * time on the way back down. The rectangle and point queries are all derived from that Layout.
 * Nothing is cached, so each query repeats the climb and sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Reflect(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin);
  f.Field("anchorMax", &RectTransform::anchorMax);
  f.Field("pivot", &RectTransform::pivot);
  f.Field("sizeDelta", &RectTransform::sizeDelta);
  f.Custom("anchoredPosition", [](RectTransform& t, const nlohmann::json& v, std::string& err) {
    if (!detail::IsNumberArray(v, 2)) return err = "expected an array of 2 numbers", false;
    t.SetAnchoredPosition({v[0].get<float>(), v[1].get<float>()});
    return true;
  });
}

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (auto* r = dynamic_cast<RectTransform*>(go->transform())) return r;
  return go->AddComponent<RectTransform>();
}

RectTransform::Layout RectTransform::ComputeLayout() const {
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // A root canvas covers the canvas area (the game's letterbox) whatever its own fields say.
  if (const auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    const Rect area = Screen::canvasArea();
    const float f = canvas->scaleFactor();
    // Size is in units, so the scale factor is divided out: an area 1920 pixels wide at factor 2
    // is 960 units.
    return {area.min() + area.size() * pivot, glm::vec2(f), area.size() / f, pivot};
  }
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  if (parentRect) return PlaceIn(parentRect->ComputeLayout());
  // Outside any canvas, the parent is the screen at one pixel per unit.
  return PlaceIn({screen * 0.5f, glm::vec2(1.0f), screen, glm::vec2(0.5f)});
}

RectTransform::Layout RectTransform::PlaceIn(const Layout& p) const {
  const glm::vec2 parentMin = -p.size * p.pivot;
  // The reference point lies between the anchors at this rectangle's own pivot fraction. With a
  // parent 400 wide, centred pivots and anchors 0 and 1, it is -200 + 400 * 0.5 = 0.
  const glm::vec2 anchorRef = parentMin + p.size * glm::mix(anchorMin, anchorMax, pivot);
  const glm::vec2 local = anchorRef + anchoredPosition();
  Layout out;
  // With stretched anchors sizeDelta is a difference: parent 400, anchors 0 to 1 and sizeDelta -20
  // give 380. With equal anchors it is the whole size.
  out.size = p.size * (anchorMax - anchorMin) + sizeDelta;
  // Only the parent's scale moves the pivot; the local scale enters below, so it resizes around a
  // fixed pivot.
  out.origin = p.origin + local * p.scale;
  out.scale = p.scale * glm::vec2(localScale());
  out.pivot = pivot;
  return out;
}

Rect RectTransform::Layout::screenRect() const {
  const glm::vec2 px = size * scale;
  const glm::vec2 lo = origin - px * pivot;
  return {lo.x, lo.y, px.x, px.y};
}

Rect RectTransform::rect() const {
  const Layout l = ComputeLayout();
  return {-l.size.x * pivot.x, -l.size.y * pivot.y, l.size.x, l.size.y};
}

Rect RectTransform::ScreenRect() const {
  return ComputeLayout().screenRect();
}

glm::vec2 RectTransform::ScreenScale() const {
  return ComputeLayout().scale;
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 p) const {
  const Layout l = ComputeLayout();
  // Inverse of the placement in PlaceIn: takes off the pivot's screen position, then turns pixels
  // into units.
  return (p - l.origin) / l.scale;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 p) const {
  const glm::vec2 local = ScreenPointToLocal(p);
  const Rect r = rect();
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace Engine
