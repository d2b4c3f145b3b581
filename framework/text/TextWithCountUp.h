#pragma once
/// \file
/// Texts that show a number and count it to a new value over a duration
/// (smoothed frame time) instead of jumping. A new request stops the running
/// count first, so an interrupted count goes on from the number shown; the
/// stopped count's callback never runs. On an inactive object the target is
/// shown at once. The last step always shows the target exactly.
///
///   levelText->CountUpAnimation("LEVEL {0:N0}", 1234567, 1.5f);
#include <functional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "framework/text/InfiniteFloat.h"

namespace CountUp {

// old + (to - old) * t in single precision, truncated; exactly `to` once t reaches 1.
int Step(int old, int to, float t);
float Step(float old, float to, float t);

}  // namespace CountUp

class TextWithCountUp : public Engine::Text {
 public:
  void CountUpAnimation(const std::string& format, int oldCount, int count, float duration);
  void CountUpAnimation(const std::string& format, float oldCount, float count, float duration);
  static void Reflect(Engine::Fields<TextWithCountUp>& f) { f.Inherit<Engine::Text>(); }

 private:
  template <class N>
  void Count(const std::string& format, N oldCount, N count, float duration);

  Engine::RoutineId routine = 0;
};

// The whole-number count on a text base: the UI text or the world text mesh.
template <class Base>
class CountUpIntText : public Base {
 public:
  int Value() const { return value; }
  void ChangeValue(const std::string& format, int newValue);
  void CountUpAnimation(
      const std::string& format, int toValue, float duration,
      std::function<void()> callback = [] {});

 protected:
  void Show(const std::string& format, int shown);

 private:
  int value = 0;
  Engine::RoutineId routine = 0;
};

class TextWithCountUpInt : public CountUpIntText<Engine::Text> {
 public:
  static void Reflect(Engine::Fields<TextWithCountUpInt>& f) { f.Inherit<Engine::Text>(); }
};

class TextWithCountUpFloat : public Engine::Text {
 public:
  float Value() const { return value; }
  void ChangeValue(const std::string& format, float newValue);
  void CountUpAnimation(const std::string& format, float toValue, float duration);
  static void Reflect(Engine::Fields<TextWithCountUpFloat>& f) { f.Inherit<Engine::Text>(); }

 private:
  float value = 0;
  Engine::RoutineId routine = 0;
};

class TextWithCountUpInfiniteFloat : public Engine::Text {
 public:
  const InfiniteFloat& Value() const { return value; }
  void ChangeValue(const std::string& format, const InfiniteFloat& newValue);
  void CountUpAnimation(const std::string& format, const InfiniteFloat& toValue, float duration);
  // The argument the format receives, by the two switches.
  std::string ValueText(const InfiniteFloat& v) const;

  static void Reflect(Engine::Fields<TextWithCountUpInfiniteFloat>& f) {
    f.Inherit<Engine::Text>();
    f.Field("isFloat", &TextWithCountUpInfiniteFloat::isFloat);
    f.Field("isChineseNumerals", &TextWithCountUpInfiniteFloat::isChineseNumerals);
    f.Field("decimalCount", &TextWithCountUpInfiniteFloat::decimalCount);
    f.Field("minUnitIndex", &TextWithCountUpInfiniteFloat::minUnitIndex);
  }

 private:
  void Show(const std::string& format, const InfiniteFloat& v);

  bool isFloat = true;
  bool isChineseNumerals = false;
  int decimalCount = 1;
  int minUnitIndex = 3;
  InfiniteFloat value;
  Engine::RoutineId routine = 0;
};

namespace Tovra::UI {

class UiMeshTextWithCountUpInt : public CountUpIntText<Engine::Text> {
 public:
  static void Reflect(Engine::Fields<UiMeshTextWithCountUpInt>& f) { f.Inherit<Engine::Text>(); }
};

class WorldMeshTextWithCountUpInt : public CountUpIntText<Engine::TextMesh> {
 public:
  static void Reflect(Engine::Fields<WorldMeshTextWithCountUpInt>& f) {
    f.Inherit<Engine::TextMesh>();
  }
};

}  // namespace Tovra::UI
