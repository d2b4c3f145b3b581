/*
 * Turns seconds into clock texts, cuts floats down to decimals and computes easing curves, all
 * without shared state. Each time text starts in ToSpan, which splits the time into day to
 * millisecond parts. The fixed layouts join those parts directly; the versions with unit words
 * first pass them through Folded, so that a unit without a word is counted in the next smaller
 * one, and then write them with Words or, for a short countdown, as a single unit.
 */
#include "framework/text/FloatExtentions.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "framework/text/NumberFormat.h"

namespace {

// The largest time span the clock texts accept, in seconds.
constexpr double MaxSeconds = 922337203685.0;

struct Span {
  int64_t days, hours, minutes, seconds, milliseconds;
};

Span ToSpan(float f) {
  // NaN compares false with everything, so the range test below would let it through to the
  // integer cast.
  if (std::isnan(f)) throw std::invalid_argument("A time of NaN seconds has no text.");
  if (std::fabs(static_cast<double>(f)) > MaxSeconds)
    throw std::invalid_argument(fmt::format("A time of {} seconds is out of range.", f));
  // The product is taken in double, as a float would lose milliseconds on long times. 3661.5 s
  // gives 3661500 ms, which splits into 0 days, 1 hour, 1 minute, 1 second and 500 ms.
  const auto ms = static_cast<int64_t>(std::round(static_cast<double>(f) * 1000.0));
  return {ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}

std::string D2(int64_t v) {
  return NumberFormat::PadZeros(v, 2);
}

// Appends `value word`: unpadded as the first part, padded to two digits after it.
void Append(std::string& text, int64_t value, const std::string& word) {
  text = text.empty() ? fmt::format("{0}{1}", value, word)
                      : fmt::format("{0}{1}{2}", text, D2(value), word);
}

// The parts after folding each unit whose word is empty into the next smaller one.
Span Folded(Span s, const std::string& minutesStr, const std::string& hoursStr,
            const std::string& daysStr) {
  // Runs from the largest unit down, so that a carry can travel on: 1 day 2 hours without day and
  // hour words becomes 26 hours, then 1560 minutes. The folded part keeps its number, but its
  // empty word keeps it out of the text.
  if (daysStr.empty()) s.hours += s.days * 24;
  if (hoursStr.empty()) s.minutes += s.hours * 60;
  if (minutesStr.empty()) s.seconds += s.minutes * 60;
  return s;
}

// Zero parts are left out unless isFull is set and a larger part is already written: 3605 s reads
// 1時間00分05秒 when full and 1時間05秒 when not. Seconds are also written when nothing else is, so zero
// reads 0秒; without a seconds word the result can be empty. secondsShown is the number printed,
// while s.seconds decides whether it is.
std::string Words(const Span& s, int64_t secondsShown, const std::string& secondsStr,
                  const std::string& minutesStr, const std::string& hoursStr,
                  const std::string& daysStr, bool isFull) {
  std::string text;
  if (!daysStr.empty() && s.days > 0) text = fmt::format("{0}{1}", s.days, daysStr);
  if (!hoursStr.empty() && (s.hours > 0 || (isFull && !text.empty())))
    Append(text, s.hours, hoursStr);
  if (!minutesStr.empty() && (s.minutes > 0 || (isFull && !text.empty())))
    Append(text, s.minutes, minutesStr);
  if (secondsStr.empty()) return text;
  if (s.seconds > 0 || text.empty() || isFull) Append(text, secondsShown, secondsStr);
  return text;
}

float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

}  // namespace

std::string FloatExtentions::ToTimeString(float f) {
  const Span s = ToSpan(f);
  const std::string text = fmt::format("{0}'{1}\"{2}", D2(s.minutes), D2(s.seconds),
                                       NumberFormat::PadZeros(s.milliseconds, 3));
  return s.hours > 0 ? fmt::format("{0}:{1}", D2(s.hours), text) : text;
}

std::string FloatExtentions::ToTimeString(float f, const std::string& secondsStr,
                                          const std::string& minutesStr,
                                          const std::string& hoursStr, const std::string& daysStr,
                                          bool isFull) {
  const Span s = Folded(ToSpan(f), minutesStr, hoursStr, daysStr);
  return Words(s, s.seconds, secondsStr, minutesStr, hoursStr, daysStr, isFull);
}

std::string FloatExtentions::ToTimerString(float f) {
  const Span s = ToSpan(f);
  std::string text = D2(s.seconds);
  // Hours force the minutes in even when they are zero, so 3605 s reads 01:00:05 and not 01:05.
  if (s.minutes > 0 || s.hours > 0) text = fmt::format("{0}:{1}", D2(s.minutes), text);
  if (s.hours > 0) text = fmt::format("{0}:{1}", D2(s.hours), text);
  return text;
}

std::string FloatExtentions::ToTimerString(float f, const std::string& secondsStr,
                                           const std::string& minutesStr,
                                           const std::string& hoursStr, const std::string& daysStr,
                                           bool isFull) {
  const Span s = Folded(ToSpan(f), minutesStr, hoursStr, daysStr);
  if (isFull) return Words(s, s.seconds + 1, secondsStr, minutesStr, hoursStr, daysStr, true);
  // The short form shows just the largest unit above zero, raised by one: 3700 s gives 2 with the
  // hours word, 59.2 s gives 60 with the seconds word.
  if (!daysStr.empty() && s.days > 0) return fmt::format("{0}{1}", s.days + 1, daysStr);
  if (!hoursStr.empty() && s.hours > 0) return fmt::format("{0}{1}", s.hours + 1, hoursStr);
  if (!minutesStr.empty() && s.minutes > 0) return fmt::format("{0}{1}", s.minutes + 1, minutesStr);
  return fmt::format("{0}{1}", s.seconds + 1, secondsStr);
}

std::string FloatExtentions::ToTimeStringJ(float f, bool isFull) {
  return ToTimeString(f, "秒", "分", "時間", "日", isFull);
}

std::string FloatExtentions::ToTimerStringJ(float f) {
  // The extra second is added before the split, so it carries into the larger units: 59 s reads
  // 1分00秒.
  return ToTimeStringJ(f + 1, true);
}

// Shifts the wanted decimals in front of the point, floors and shifts back: 1.239 to two decimals
// goes through 123 to 1.23, and -1.231 through -124 to -1.24.
float FloatExtentions::Floor(float f, uint32_t i) {
  if (i == 0) return std::floor(f);
  const float scale = Pow(10.0f, static_cast<int>(i));
  return std::floor(scale * f) / scale;
}

// The curves map progress t from 0 to 1 onto 0 to 1; t is not clamped. Each In curve starts slowly
// and its Out partner is the same shape turned round, ending slowly.
float FloatExtentions::EaseInQuadratic(float t) {
  return t * t;
}
float FloatExtentions::EaseOutQuadratic(float t) {
  return -t * (t - 2);
}
float FloatExtentions::EaseInOutQuadratic(float t) {
  const float u = t * 2;
  return u < 1 ? 0.5f * u * u : -0.5f * ((u - 1) * (u - 3) - 1);
}
float FloatExtentions::EaseInCubic(float t) {
  return Pow(t, 3);
}
float FloatExtentions::EaseOutCubic(float t) {
  return Pow(t - 1, 3) + 1;
}
float FloatExtentions::EaseInOutCubic(float t) {
  const float u = t * 2;
  return u < 1 ? 0.5f * Pow(u, 3) : 0.5f * (Pow(u - 2, 3) + 2);
}
float FloatExtentions::EaseInQuartic(float t) {
  return Pow(t, 4);
}
// An even power of t - 1 is positive, so the sign is flipped here, unlike in the cubic and quintic
// forms.
float FloatExtentions::EaseOutQuartic(float t) {
  return -(Pow(t - 1, 4) - 1);
}
float FloatExtentions::EaseInOutQuartic(float t) {
  const float u = t * 2;
  return u < 1 ? 0.5f * Pow(u, 4) : -0.5f * (Pow(u - 2, 4) - 2);
}
float FloatExtentions::EaseInQuintic(float t) {
  return Pow(t, 5);
}
float FloatExtentions::EaseOutQuintic(float t) {
  return Pow(t - 1, 5) + 1;
}
float FloatExtentions::EaseInOutQuintic(float t) {
  const float u = t * 2;
  return u < 1 ? 0.5f * Pow(u, 5) : 0.5f * (Pow(u - 2, 5) + 2);
}
float FloatExtentions::EaseInSinusoidal(float t) {
  return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}
float FloatExtentions::EaseOutSinusoidal(float t) {
  return std::sin(t * std::numbers::pi_v<float> / 2);
}
float FloatExtentions::EaseInOutSinusoidal(float t) {
  return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}
// The circular curves are real only near the 0 to 1 range: here a t above 1 makes the root's
// argument negative and the result NaN.
float FloatExtentions::EaseInCircular(float t) {
  return -(std::sqrt(1 - t * t) - 1);
}
float FloatExtentions::EaseOutCircular(float t) {
  return std::sqrt(1 - (t - 1) * (t - 1));
}
float FloatExtentions::EaseInOutCircular(float t) {
  const float u = t * 2;
  return u < 1 ? -0.5f * (std::sqrt(1 - u * u) - 1) : 0.5f * (std::sqrt(1 - (u - 2) * (u - 2)) + 1);
}
