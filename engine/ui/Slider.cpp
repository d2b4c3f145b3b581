#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::Reflect(Fields<Slider>& f) {
  SelectableFields(f);
  f.Field("direction", &Slider::direction);
  f.Field("minValue", &Slider::minValue);
  f.Field("maxValue", &Slider::maxValue);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
  f.Field("value", &Slider::_value);
}

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  _value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = _value;
  SetValueWithoutNotify(v);
  if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis =
      direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
  const float n = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin[axis] = reverse ? 1 - n : 0;
    fillRect->anchorMax[axis] = reverse ? 1 : n;
  }
  if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reverse ? 1 - n : n;
}

// The track is the handle's (or the fill's) parent rectangle, else the slider's own.
void Slider::SetFromPointer(glm::vec2 p) {
  RectTransform* area = rectTransform();
  for (RectTransform* r : {handleRect, fillRect})
    if (auto* parent = r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr) {
      area = parent;
      break;
    }
  if (!area) return;
  const Rect track = area->ScreenRect();
  const int axis =
      direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
  const float length = axis == 0 ? track.width : track.height;
  if (length <= 0) return;
  float n = std::clamp((p[axis] - track.min()[axis]) / length, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  e.useDragThreshold = false;
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void ScrollRect::Reflect(Fields<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content);
  f.Field("viewport", &ScrollRect::viewport);
  f.Field("horizontal", &ScrollRect::horizontal);
  f.Field("vertical", &ScrollRect::vertical);
}

Rect ScrollRect::ViewRect() const {
  return (viewport ? viewport : rectTransform())->ScreenRect();
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  const Rect c = content->ScreenRect(), v = ViewRect();
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float range = c.size()[a] - v.size()[a];
    if (range > 0) out[a] = std::clamp((v.min()[a] - c.min()[a]) / range, 0.0f, 1.0f);
  }
  return out;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  _startContent = content->anchoredPosition();
  _startPointer = e.position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!content) return;
  auto* parent = dynamic_cast<RectTransform*>(content->parent());
  const glm::vec2 scale = parent ? parent->ScreenScale() : glm::vec2(1.0f);
  glm::vec2 pos = _startContent + (e.position - _startPointer) / scale;
  const bool free[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a)
    if (!free[a]) pos[a] = content->anchoredPosition()[a];
  const glm::vec2 before = content->anchoredPosition();
  content->SetAnchoredPosition(pos);
  // Clamp in screen pixels, then bring the correction back to content units.
  const Rect c = content->ScreenRect(), v = ViewRect();
  for (int a = 0; a < 2; ++a) {
    float shift = 0;
    if (c.size()[a] <= v.size()[a])
      pos[a] = before[a];
    else if (c.min()[a] > v.min()[a])
      shift = v.min()[a] - c.min()[a];
    else if (c.max()[a] < v.max()[a])
      shift = v.max()[a] - c.max()[a];
    pos[a] += shift / scale[a];
  }
  content->SetAnchoredPosition(pos);
  if (pos != before) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace Engine
