// The classic easing curves, each mapping 0 to 0 and 1 to 1.
#include <cmath>

#include "engine/tween/Tween.h"

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float Back = 1.70158f;  // about 10% overshoot
// Larger than Back because InOutBack halves its curve: a dip of about 20% becomes about 10%.
constexpr float BackInOut = Back * 1.525f;

float InBack(float t) {
  // Negative early on, which is the pull back: t = 0.5 gives about -0.088.
  return t * t * ((Back + 1) * t - Back);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The Out curves are the In curves turned around: 1 - In(1 - t).
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
      return std::sin(t * Pi / 2);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // Both halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1 - InBack(u);
    case Ease::InOutBack: {
      const float k = BackInOut;
      if (t < 0.5f) return (4 * t * t * ((k + 1) * 2 * t - k)) / 2;
      // Runs from -1 to 0 over the second half; at -1 the formula gives 0.5, joining the first
      // half.
      const float v = 2 * t - 2;
      return (v * v * ((k + 1) * v + k) + 2) / 2;
    }
  }
  return t;
}

}  // namespace Engine
