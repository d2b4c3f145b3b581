#include "framework/text/NumberFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace NumberFormat {
namespace {

// Inserts "," every three digits of the digit run that starts `text` (after a sign).
std::string GroupRun(std::string text) {
  const size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  // Works from right to left, so an insertion never shifts the positions still to come. The start
  // offset keeps a comma from following the sign: -123 stays as it is, and -1234.5 becomes
  // -1,234.5.
  for (size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, ",");
  return text;
}

// Calls `pattern` for every placeholder's format text and copies the rest.
std::string Expand(std::string_view format,
                   const std::function<std::string(std::string_view)>& pattern) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces must be tested before single ones, or "{{" would be read as the start of a
    // placeholder. "{{0}}" comes out as {0}.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '}') throw std::invalid_argument("A lone '}' in a format text.");
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("An open '{' in a format text.");
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const size_t colon = item.find(':');
    if (item.substr(0, colon) != "0") throw std::invalid_argument("Only {0} can be formatted.");
    // Without a colon the callback gets an empty pattern, the same as for "{0:}".
    out += pattern(colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1));
    i = close;
  }
  return out;
}

// Reads the number after the format letter, or gives the fallback when the letter stands alone.
// The n > 99 test runs before each further digit, which limits the result to 999 and keeps n from
// overflowing.
int Digits(std::string_view pattern, int fallback) {
  if (pattern.size() == 1) return fallback;
  int n = 0;
  for (char c : pattern.substr(1)) {
    if (c < '0' || c > '9' || n > 99) throw std::invalid_argument("A bad format pattern.");
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string PadZeros(int64_t value, int width) {
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude has no
  // signed form.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
  return (value < 0 ? "-" : "") + fmt::format("{:0{}}", magnitude, width);
}

std::string GroupDigits(int64_t value) {
  return GroupRun(std::to_string(value));
}

// True when `value` lies exactly halfway between two texts of `decimals` decimals. Rare, so the
// exact expansion (every double has one within 1100 decimals) is only written out then.
static bool IsMidpoint(double value, int decimals) {
  const std::string longer = fmt::format("{:.{}f}", value, decimals + 1);
  if (longer.back() != '5') return false;
  const std::string exact = fmt::format("{:.{}f}", value, 1100);
  const size_t end = exact.find('.') + static_cast<size_t>(decimals) + 2;
  return exact.find_first_not_of('0', end) == std::string::npos && exact[end - 1] == '5';
}

std::string Fixed(double value, int decimals, bool grouped) {
  // A number format text rounds a tie away from zero, not to even: 2.5 gives 3, not 2.
  if (std::isfinite(value) && IsMidpoint(value, decimals))
    value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // A negative value that rounds to zero is written without its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.,") == std::string::npos) text.erase(0, 1);
  return grouped ? GroupRun(text) : text;
}

std::string Shortest(float value) {
  return fmt::format("{}", value);
}

std::string Format(std::string_view format, int64_t value) {
  return Expand(format, [value](std::string_view pattern) -> std::string {
    if (pattern.empty()) return std::to_string(value);
    if (pattern == "#,0") return GroupDigits(value);
    switch (pattern[0]) {
      case 'D':
      case 'd':
        return PadZeros(value, Digits(pattern, 1));
      case 'N':
      case 'n':
        // N and F go through double, which holds whole numbers exactly up to 2^53; D and "#,0"
        // stay in integers.
        return Fixed(static_cast<double>(value), Digits(pattern, 2), true);
      case 'F':
      case 'f':
        return Fixed(static_cast<double>(value), Digits(pattern, 2), false);
    }
    throw std::invalid_argument("Unknown number format '" + std::string(pattern) + "'.");
  });
}

std::string Format(std::string_view format, double value) {
  return Expand(format, [value](std::string_view pattern) -> std::string {
    // Back to float first: 0.1f widened to double would otherwise print its extra digits instead
    // of 0.1.
    if (pattern.empty()) return Shortest(static_cast<float>(value));
    if (pattern == "#,0") return Fixed(value, 0, true);
    switch (pattern[0]) {
      case 'N':
      case 'n':
        return Fixed(value, Digits(pattern, 2), true);
      case 'F':
      case 'f':
        return Fixed(value, Digits(pattern, 2), false);
    }
    throw std::invalid_argument("Unknown number format '" + std::string(pattern) + "'.");
  });
}

// The text is appended and not scanned again, so braces inside it are kept. The format itself must
// still be well formed.
std::string FormatText(std::string_view format, std::string_view text) {
  // As with any text argument, a number format has nothing to act on.
  return Expand(format, [text](std::string_view) { return std::string(text); });
}

}  // namespace NumberFormat
