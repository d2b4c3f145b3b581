#pragma once
/// \file
/// A value between minValue and maxValue set by pressing or dragging along
/// the slider. The fill rectangle's anchors and the handle's follow the value.
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override { SetValueWithoutNotify(_value); }

  static void Reflect(Fields<Slider>& f);

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screenPoint);
  float _value = 0;
};

}  // namespace Engine
