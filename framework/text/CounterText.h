#pragma once
/// \file
/// A whole number within a range shown in a UI text; changes can count the
/// shown number towards the new value with a linear tween while Value() is
/// already final.
#include <algorithm>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/util/Counter.h"

namespace MyLib::UI {

class CounterText : public Engine::Behaviour {
 public:
  Engine::Text* CountText() const { return _countText; }
  const ::Counter& Counter() const { return _counter; }
  int Value() const { return _counter.Value; }
  int AnimeValue = 0;

  void Init(int value, int min, int max);
  void SetValue(int value);
  virtual void SetText(int value);
  void AddValue(int value) {
    SetValue(static_cast<int>(
        std::clamp<int64_t>(int64_t{_counter.Value} + value, INT32_MIN, INT32_MAX)));
  }
  void AddValueWithAnime(int value, float duration);
  // Pass-throughs to the text; without one (none set in content) they do nothing.
  void SetTextColor(const glm::vec4& color) {
    if (_countText) _countText->color = color;
  }
  Engine::FontMaterial* GetFontMaterial() const {
    return _countText ? _countText->fontMaterial : nullptr;
  }
  void SetFontMaterial(Engine::FontMaterial* material) {
    if (_countText) _countText->fontMaterial = material;
  }

  static void Reflect(Engine::Fields<CounterText>& f) {
    f.Field("_countText", &CounterText::_countText);
  }

 private:
  Engine::Text* _countText = nullptr;
  ::Counter _counter;
  Engine::TweenPtr _tweener;
};

}  // namespace MyLib::UI
