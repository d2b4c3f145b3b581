/*
 * Counts a displayed number from one value to another by rewriting the text on every step of a
 * routine. CallLerpSmooth supplies the progress t, CountUp::Step or InfiniteFloat::Lerp turns it
 * into a value, and NumberFormat writes that into the text. TextWithCountUp takes both ends from
 * its caller; the other classes keep the value last shown and start the next count there. The
 * stored routine id lets a later request stop a count that is still running.
 */
#include "framework/text/TextWithCountUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "framework/text/NumberFormat.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

template <class T>
void SetShown(T& text, const std::string& s) {
  // Decided at compile time, so each base only has to offer its own way of setting text: SetText
  // for the world mesh, the text member for the UI.
  if constexpr (std::is_base_of_v<Engine::TextMesh, T>) {
    text.SetText(s);
  } else {
    text.text = s;
  }
}

bool ActiveInScene(const Engine::Component& c) {
  return c.gameObject()->activeInHierarchy();
}

}  // namespace

namespace CountUp {

int Step(int old, int to, float t) {
  // Returns the target itself, because a float holds whole numbers exactly only up to 2^24:
  // 16777217 would end as 16777216.
  if (t >= 1) return to;
  t = std::clamp(t, 0.0f, 1.0f);
  const float shown =
      static_cast<float>(old) + (static_cast<float>(to) - static_cast<float>(old)) * t;
  // Float rounding may carry a value just past the int range; it stays at the end.
  if (shown >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (shown <= -2147483648.0f) return std::numeric_limits<int>::min();
  // The cast cuts toward zero: from 0 to 10 at t = 0.25 gives 2.5 and shows 2, and toward -10 it
  // shows -2. The two limits above keep the cast in range, where it is defined.
  return static_cast<int>(shown);
}

float Step(float old, float to, float t) {
  if (t >= 1) return to;
  return old + (to - old) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace CountUp

template <class N>
void TextWithCountUp::Count(const std::string& format, N oldCount, N count, float duration) {
  // Whole numbers go to the format as integers, floats as doubles.
  using Arg = std::conditional_t<std::is_integral_v<N>, int64_t, double>;
  // Captures the format by value, since the routine goes on using it after this call has returned.
  auto show = [this, format](N v) { text = NumberFormat::Format(format, static_cast<Arg>(v)); };
  if (!ActiveInScene(*this)) return show(count);
  BehaviourExtensions::SafeStopRoutine(this, routine);
  routine = BehaviourExtensions::CallLerpSmooth(
      this, duration, [show, oldCount, count](float t) { show(CountUp::Step(oldCount, count, t)); },
      [show, count] { show(count); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, int oldCount, int count,
                                       float duration) {
  Count(format, oldCount, count, duration);
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count,
                                       float duration) {
  Count(format, oldCount, count, duration);
}

template <class Base>
void CountUpIntText<Base>::Show(const std::string& format, int shown) {
  // The widening is needed: a plain int converts equally well to int64_t and double, so the call
  // to Format would be ambiguous.
  SetShown(*this, NumberFormat::Format(format, int64_t{shown}));
}

template <class Base>
void CountUpIntText<Base>::ChangeValue(const std::string& format, int newValue) {
  // Stops the count before storing the value, or its next step would overwrite the new number.
  BehaviourExtensions::SafeStopRoutine(this, routine);
  value = newValue;
  Show(format, value);
}

template <class Base>
void CountUpIntText<Base>::CountUpAnimation(const std::string& format, int toValue, float duration,
                                            std::function<void()> callback) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  if (!ActiveInScene(*this)) {
    value = toValue;
    Show(format, value);
    // Runs after value and text are set, so the callback already sees the target. An empty
    // function is skipped here.
    if (callback) callback();
    return;
  }
  // The start is fixed once because the steps overwrite value; reading it anew each time would
  // compound the progress. A count from 0 to 100 stopped at 40 leaves 40 as the next start.
  const int from = value;
  routine = BehaviourExtensions::CallLerpSmooth(
      this, duration,
      [this, format, from, toValue](float t) {
        value = CountUp::Step(from, toValue, t);
        Show(format, value);
      },
      std::move(callback));
}

// The member templates are defined in this source file, so each base in use needs its
// instantiation here; a new base without one would fail to link.
template class CountUpIntText<Engine::Text>;
template class CountUpIntText<Engine::TextMesh>;

void TextWithCountUpFloat::ChangeValue(const std::string& format, float newValue) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  value = newValue;
  text = NumberFormat::Format(format, double{value});
}

void TextWithCountUpFloat::CountUpAnimation(const std::string& format, float toValue,
                                            float duration) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  if (!ActiveInScene(*this)) {
    ChangeValue(format, toValue);
    return;
  }
  const float from = value;
  routine =
      BehaviourExtensions::CallLerpSmooth(this, duration, [this, format, from, toValue](float t) {
        value = CountUp::Step(from, toValue, t);
        text = NumberFormat::Format(format, double{value});
      });
}

// Chinese numerals take precedence, and isFloat then chooses between one decimal and none.
// decimalCount and minUnitIndex matter only when both switches are off.
std::string TextWithCountUpInfiniteFloat::ValueText(const InfiniteFloat& v) const {
  if (isChineseNumerals) return isFloat ? v.ToChineseNumerals() : v.ToChineseNumeralsInt();
  if (isFloat) return v.ToString();
  // The lower bound of 0 comes before the cast, as -1 would turn into 4294967295 decimals.
  return v.ToStringInt(static_cast<uint32_t>(std::max(decimalCount, 0)), minUnitIndex);
}

void TextWithCountUpInfiniteFloat::Show(const std::string& format, const InfiniteFloat& v) {
  // The value arrives as finished text, so a code such as N0 in the format has no effect on it.
  text = NumberFormat::FormatText(format, ValueText(v));
}

void TextWithCountUpInfiniteFloat::ChangeValue(const std::string& format,
                                               const InfiniteFloat& newValue) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  value = newValue;
  Show(format, value);
}

void TextWithCountUpInfiniteFloat::CountUpAnimation(const std::string& format,
                                                    const InfiniteFloat& toValue, float duration) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  if (!ActiveInScene(*this)) {
    ChangeValue(format, toValue);
    return;
  }
  const InfiniteFloat from = value;
  routine =
      BehaviourExtensions::CallLerpSmooth(this, duration, [this, format, from, toValue](float t) {
        // At the end the target is copied instead of interpolated, which leaves no rounding
        // difference in the stored value.
        value = t >= 1 ? toValue : InfiniteFloat::Lerp(from, toValue, std::clamp(t, 0.0f, 1.0f));
        Show(format, value);
      });
}
