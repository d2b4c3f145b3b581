#pragma once
/// \file
/// Composite format texts in the invariant style (comma groups, point
/// decimals): "{0}", "{0:N0}", "{0:F1}", "{0:D3}", "{0:#,0}", "{{" and "}}".
/// Only placeholder 0 exists; a text with another index or an unknown
/// format code throws std::invalid_argument.
#include <cstdint>
#include <string>
#include <string_view>

namespace NumberFormat {

// "-" and the magnitude padded with zeros to `width` digits (-1 with 2 gives -01).
std::string PadZeros(int64_t value, int width);
// Digit groups of three separated by ",": 1234567 gives 1,234,567.
std::string GroupDigits(int64_t value);
// `value` with exactly `decimals` decimals, grouped when `grouped`.
std::string Fixed(double value, int decimals, bool grouped);
// The shortest text that reads back to the same float ("1.5", "1E+10" as "1e+10").
std::string Shortest(float value);

std::string Format(std::string_view format, int64_t value);
std::string Format(std::string_view format, double value);
// The placeholder receives the text itself; a format code is ignored.
std::string FormatText(std::string_view format, std::string_view text);

}  // namespace NumberFormat
