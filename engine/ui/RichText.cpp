/*
 * Turns marked-up text into styled spans and lays those out as positioned pieces. Parsing cuts the
 * text into tokens, pairs the tags with a stack, and replays the tokens while tracking the open
 * styles; tags left unpaired come out as plain text. Layout splits spans into words, spaces and
 * breaks, measures them, breaks lines, then aligns the block and merges neighbours of one style.
 * Tokens are views into the caller's text, so that text must outlive them, while spans and pieces
 * own their strings.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {

enum class TagKind { Color, Size, Bold };

struct Token {
  std::string_view raw;  // as written
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  glm::vec4 color{1.0f};
  float size = 0;
  bool valid = false;  // a tag with a partner
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<glm::vec4> ParseHexColor(std::string_view v) {
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  glm::vec4 c{1.0f};
  // Two digits make one channel, and k counts channels. With six digits alpha stays at the initial
  // 1: #FF8000 gives 1, 0.502, 0, 1.
  for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
    const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return c;
}

std::optional<float> ParseSize(std::string_view v) {
  // strtof, not from_chars: the browser build's C++ library has no from_chars for floats.
  const std::string text(v);
  // strtof would skip leading white space, so it is refused here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  const float out = std::strtof(text.c_str(), &end);
  // The whole value must be consumed, so "12px" fails; isfinite turns away "inf" and "nan", which
  // strtof accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(out) || out <= 0) return std::nullopt;
  return out;
}

// `body` is what stands between '<' and '>'.
std::optional<Token> ParseTag(std::string_view body) {
  Token t;
  t.isTag = true;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
    if (body == "color") return t.kind = TagKind::Color, t;
    if (body == "size") return t.kind = TagKind::Size, t;
    if (body == "b") return t.kind = TagKind::Bold, t;
    return std::nullopt;
  }
  if (body == "b") return t.kind = TagKind::Bold, t;
  if (body.starts_with("color=")) {
    auto c = ParseHexColor(body.substr(6));
    if (!c) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *c;
    return t;
  }
  if (body.starts_with("size=")) {
    auto s = ParseSize(body.substr(5));
    if (!s) return std::nullopt;
    t.kind = TagKind::Size;
    t.size = *s;
    return t;
  }
  return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> out;
  size_t plainStart = 0, i = 0;
  auto flushPlain = [&](size_t end) {
    if (end > plainStart) out.push_back({text.substr(plainStart, end - plainStart)});
  };
  while (i < text.size()) {
    // npos stands both for a character that is not '<' and for a '<' with no '>' after it; either
    // way the character stays plain.
    const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    std::optional<Token> tag;
    if (close != std::string_view::npos) tag = ParseTag(text.substr(i + 1, close - i - 1));
    if (!tag) {
      // Moves on by one character only, so a tag can still start inside the failed one: in "<<b>"
      // the second '<' gives a bold tag. plainStart stays put, which keeps the skipped character
      // in the plain run.
      ++i;
      continue;
    }
    flushPlain(i);
    tag->raw = text.substr(i, close - i + 1);
    out.push_back(*tag);
    i = plainStart = close + 1;
  }
  flushPlain(text.size());
  return out;
}

// Pairs each closing tag with the open tag on top of the stack when they match.
void MatchTags(std::vector<Token>& tokens) {
  // The pointers stay good because the vector is not resized here. A closing tag that does not
  // match the top is left invalid and pops nothing: in "<b><size=20>x</b></size>" only the size
  // pair becomes valid.
  std::vector<Token*> open;
  for (Token& t : tokens) {
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(&t);
    } else if (!open.empty() && open.back()->kind == t.kind) {
      open.back()->valid = t.valid = true;
      open.pop_back();
    }
  }
}

std::vector<Token> MatchedTokens(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  return tokens;
}

}  // namespace

std::vector<RichTextSpan> ParseRichText(std::string_view text, float baseSize) {
  std::vector<RichTextSpan> spans;
  std::vector<const Token*> styles;  // the open, valid tags
  auto current = [&] {
    RichTextSpan s;
    s.size = baseSize;
    // Runs from the outermost tag to the innermost, so the inner colour or size wins, while bold
    // holds if any open tag sets it.
    for (const Token* t : styles) {
      if (t->kind == TagKind::Color) s.color = t->color;
      if (t->kind == TagKind::Size) s.size = t->size;
      if (t->kind == TagKind::Bold) s.bold = true;
    }
    return s;
  };
  auto append = [&](std::string_view piece) {
    RichTextSpan s = current();
    // Merging equal styles keeps unpaired tags from splitting a run: "a<b>c" is three tokens but
    // one span.
    if (!spans.empty() && spans.back().color == s.color && spans.back().size == s.size &&
        spans.back().bold == s.bold) {
      spans.back().text += piece;
      return;
    }
    s.text = std::string(piece);
    spans.push_back(std::move(s));
  };
  const std::vector<Token> tokens = MatchedTokens(text);
  // Valid pairs are properly nested, so when a valid closing tag arrives its partner is the last
  // entry in styles and a plain pop removes the right one.
  for (const Token& t : tokens) {
    if (!t.isTag || !t.valid)
      append(t.raw);
    else if (!t.closing)
      styles.push_back(&t);
    else
      styles.pop_back();
  }
  return spans;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Uses the same matching as ParseRichText, so both keep the same characters.
  for (const Token& t : MatchedTokens(text))
    if (!t.isTag || !t.valid) out += t.raw;
  return out;
}

namespace {

struct Atom {
  std::string text;
  size_t span = 0;
  bool space = false, newline = false;
  float width = 0;
};

// Words, single spaces and line breaks, each with the span it came from.
std::vector<Atom> Atomize(const std::vector<RichTextSpan>& spans) {
  std::vector<Atom> atoms;
  for (size_t s = 0; s < spans.size(); ++s) {
    const std::string& t = spans[s].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n' || t[i] == ' ') {
        atoms.push_back({std::string(1, t[i]), s, t[i] == ' ', t[i] == '\n'});
        ++i;
        continue;
      }
      // find_first_of gives npos when no separator is left; min turns that into the end of the
      // span.
      const size_t end = std::min(t.find_first_of(" \n", i), t.size());
      atoms.push_back({t.substr(i, end - i), s});
      i = end;
    }
  }
  return atoms;
}

struct Line {
  std::vector<Atom> atoms;
  float width = 0, height = 0;
};

std::vector<Line> BreakLines(std::vector<Atom> atoms, const std::vector<RichTextSpan>& spans,
                             std::optional<float> wrapWidth) {
  std::vector<Line> lines(1);
  for (Atom& a : atoms) {
    Line* line = &lines.back();
    if (a.newline) {
      // The break counts towards the line it ends, so a blank line gets the height of the style
      // around its '\n'.
      line->height = std::max(line->height, spans[a.span].size);
      lines.emplace_back();
      continue;
    }
    // A space never starts a new line, and a word too wide for an empty line stays there whole and
    // runs past the edge.
    const bool overflows = wrapWidth && !a.space && line->width + a.width > *wrapWidth;
    if (overflows && !line->atoms.empty()) {
      // Spaces before a wrap are removed together with their width, which would otherwise shift
      // centred and right-aligned lines.
      while (!line->atoms.empty() && line->atoms.back().space) {
        line->width -= line->atoms.back().width;
        line->atoms.pop_back();
      }
      lines.emplace_back();
      line = &lines.back();
    }
    // When wrapping, spaces at the start of later lines are dropped, also after a written '\n'.
    // The first line keeps its own.
    if (a.space && line->atoms.empty() && lines.size() > 1 && wrapWidth) continue;
    line->width += a.width;
    line->height = std::max(line->height, spans[a.span].size);
    line->atoms.push_back(std::move(a));
  }
  return lines;
}

}  // namespace

RichTextLayout LayoutRichText(const std::vector<RichTextSpan>& spans, const Rect& rect,
                              TextAnchor alignment, std::optional<float> wrapWidth,
                              const RichTextWidth& widthOf) {
  std::vector<Atom> atoms = Atomize(spans);
  // Widths must be set before BreakLines, which adds them up; line breaks keep width 0.
  for (Atom& a : atoms)
    if (!a.newline) a.width = widthOf(a.text, spans[a.span].size);
  std::vector<Line> lines = BreakLines(std::move(atoms), spans, wrapWidth);
  const float baseSize = spans.empty() ? 0 : spans.front().size;
  RichTextLayout out;
  for (Line& l : lines) {
    // A line without atoms or a break of its own, such as the one after a final '\n', takes the
    // first span's size.
    if (l.height <= 0) l.height = baseSize;
    out.size.x = std::max(out.size.x, l.width);
    out.size.y += l.height;
  }
  // The remainder picks left, centre or right and the quotient top, middle or bottom, each as 0, 1
  // or 2 halves of the free space. Value 4 gives 1 and 1: a block 40 high in a rectangle of 100
  // starts 30 below the top.
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = rect.yMax() - (rect.height - out.size.y) * 0.5f * static_cast<float>(row);
  for (const Line& l : lines) {
    float x = rect.x + (rect.width - l.width) * 0.5f * static_cast<float>(col);
    const float bottom = top - l.height;
    for (const Atom& a : l.atoms) {
      const RichTextSpan& s = spans[a.span];
      // Neighbours of one style are drawn as one run.
      if (!out.pieces.empty() && out.pieces.back().rect.xMax() == x &&
          out.pieces.back().size == s.size && out.pieces.back().color == s.color &&
          out.pieces.back().bold == s.bold && out.pieces.back().rect.y == bottom) {
        // Growing the width keeps xMax at the next atom's x for the exact comparison above. If
        // rounding makes them differ, a new piece simply starts at x.
        out.pieces.back().text += a.text;
        out.pieces.back().rect.width += a.width;
      } else {
        // The height is the run's own size, not the line's, so smaller runs rest on the shared
        // bottom edge.
        out.pieces.push_back({{x, bottom, a.width, s.size}, a.text, s.color, s.size, s.bold});
      }
      x += a.width;
    }
    top = bottom;
  }
  return out;
}

}  // namespace Engine
