#pragma once
/// \file
/// A small markup for UI texts: `<color=#RRGGBB>` or `<color=#RRGGBBAA>`, `<size=N>`
/// (pixels at the reference scale, like fontSize) and `<b>`, each closed by its
/// `</…>`. A tag that is not one of these, is malformed or has no partner in
/// proper nesting stays in the text as written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Rect.h"
#include "engine/render/Draw2D.h"

namespace Engine {

struct RichTextSpan {
  std::string text;  // UTF-8, may hold '\n'
  std::optional<glm::vec4> color;
  float size = 0;  // font size, in the same units as the base size given to the parser
  bool bold = false;
};

// The text cut into runs of one style; `baseSize` is the size outside <size> tags.
std::vector<RichTextSpan> ParseRichText(std::string_view text, float baseSize);
// The text as shown: recognised tags removed.
std::string StripRichText(std::string_view text);

// One run placed on the screen.
struct RichTextPiece {
  Rect rect;  // pixels, origin bottom-left
  std::string text;
  std::optional<glm::vec4> color;
  float size = 0;  // pixels per line
  bool bold = false;
};

struct RichTextLayout {
  std::vector<RichTextPiece> pieces;
  glm::vec2 size{0.0f};  // the block, pixels
};

// Width in pixels of `text` at `size` pixels per line.
using RichTextWidth = std::function<float(const std::string& text, float size)>;

// Lays the spans out in lines (at '\n', and at spaces past `wrapWidth` when it
// is set) and places the block in `rect` by `alignment`. Runs in one line sit
// on a common bottom edge.
RichTextLayout LayoutRichText(const std::vector<RichTextSpan>& spans, const Rect& rect,
                              TextAnchor alignment, std::optional<float> wrapWidth,
                              const RichTextWidth& widthOf);

}  // namespace Engine
