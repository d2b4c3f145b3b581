#include "framework/util/ColorExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

int Channel(float v) {
  return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));  // ties to even
}

}  // namespace

std::string ColorExtensions::ToColorCode(const glm::vec4& c) {
  return fmt::format("#{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b));
}

std::string ColorExtensions::Slice(const std::string& s, int n) {
  // Taking length - 1 characters from n only works for n = 1; every n gives the rest here.
  if (n < 0) n = 0;
  return static_cast<size_t>(n) >= s.size() ? std::string() : s.substr(static_cast<size_t>(n));
}
