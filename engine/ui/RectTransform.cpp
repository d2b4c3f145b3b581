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
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return err = "expected an array of 2 numbers", false;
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
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  const auto* canvas = gameObject()->GetComponent<Canvas>();
  // A root canvas covers the screen whatever its own fields say.
  if (canvas && canvas->isRootCanvas()) {
    const float f = canvas->scaleFactor();
    return {screen * pivot, glm::vec2(f), screen / f};
  }
  // Outside any canvas, the parent is the screen at one pixel per unit.
  const Layout p = parentRect ? parentRect->ComputeLayout() : Layout{screen * 0.5f, glm::vec2(1.0f), screen};
  const glm::vec2 parentPivot = parentRect ? parentRect->pivot : glm::vec2(0.5f);
  const glm::vec2 parentMin = -p.size * parentPivot;
  const glm::vec2 anchorRef = parentMin + p.size * glm::mix(anchorMin, anchorMax, pivot);
  const glm::vec2 local = anchorRef + anchoredPosition();
  Layout out;
  out.size = p.size * (anchorMax - anchorMin) + sizeDelta;
  out.origin = p.origin + local * p.scale;
  out.scale = p.scale * glm::vec2(localScale());
  return out;
}

Rect RectTransform::rect() const {
  const Layout l = ComputeLayout();
  return {-l.size.x * pivot.x, -l.size.y * pivot.y, l.size.x, l.size.y};
}

Rect RectTransform::ScreenRect() const {
  const Layout l = ComputeLayout();
  const glm::vec2 size = l.size * l.scale;
  const glm::vec2 lo = l.origin - size * pivot;
  return {lo.x, lo.y, size.x, size.y};
}

glm::vec2 RectTransform::ScreenScale() const { return ComputeLayout().scale; }

}  // namespace Engine
