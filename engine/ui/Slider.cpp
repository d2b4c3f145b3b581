/*
 * Maps a pointer position along a track to a value and the value back to anchors. A press or drag
 * becomes a fraction of the track in SetFromPointer, then goes through SetNormalizedValue and
 * SetValue to SetValueWithoutNotify, which clamps, stores and redraws. Both directions of the
 * mapping flip the fraction for the two reversed directions, so the handle lands under the
 * pointer.
 */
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
  // The limits may be given in either order, and std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A range running downwards works: from 10 to 0, the value
  // 7.5 gives -2.5 / -10 = 0.25.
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
  // Compares the stored values, so a drag beyond the end of the track, or within one whole-number
  // step, raises no event.
  if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis =
      direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
  const float n = normalizedValue();
  if (fillRect) {
    // At n = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed. The anchors
    // of the other axis keep what the content gave them.
    fillRect->anchorMin[axis] = reverse ? 1 - n : 0;
    fillRect->anchorMax[axis] = reverse ? 1 : n;
  }
  if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reverse ? 1 - n : n;
}

// The track is the handle's (or the fill's) parent rectangle, else the slider's own.
void Slider::SetFromPointer(glm::vec2 p) {
  RectTransform* area = rectTransform();
  // The handle comes first; the fill's parent is used only when the handle is missing or has no
  // rectangle above it.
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
  // A track without length has no position to read, so the value stays as it is.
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

}  // namespace Engine
