#pragma once
/// \file
/// Colour helpers: channels clamped to 0..1, and the "#RRGGBB" code of a colour.
#include <glm/glm.hpp>

#include <string>

class ColorExtensions {
 public:
  static constexpr glm::vec4 invisibleWhite{1, 1, 1, 0};

  static glm::vec4 Add(const glm::vec4& c1, const glm::vec4& c2) {
    return glm::clamp(c1 + c2, glm::vec4(0), glm::vec4(1));
  }
  static glm::vec4 AddR(glm::vec4 c, float f) { return SetR(c, c.r + f); }
  static glm::vec4 AddG(glm::vec4 c, float f) { return SetG(c, c.g + f); }
  static glm::vec4 AddB(glm::vec4 c, float f) { return SetB(c, c.b + f); }
  static glm::vec4 AddA(glm::vec4 c, float f) { return SetA(c, c.a + f); }
  static glm::vec4 SetR(glm::vec4 c, float f) { return c.r = glm::clamp(f, 0.0f, 1.0f), c; }
  static glm::vec4 SetG(glm::vec4 c, float f) { return c.g = glm::clamp(f, 0.0f, 1.0f), c; }
  static glm::vec4 SetB(glm::vec4 c, float f) { return c.b = glm::clamp(f, 0.0f, 1.0f), c; }
  static glm::vec4 SetA(glm::vec4 c, float f) { return c.a = glm::clamp(f, 0.0f, 1.0f), c; }

  // "#" and upper-case hex of r, g, b (each clamped, times 255, ties to even); alpha ignored.
  static std::string ToColorCode(const glm::vec4& c);
  // The text from position n to the end; empty when n is at or past the end.
  static std::string Slice(const std::string& s, int n);
};
