/*
 * Turns UTF-8 text into positioned glyph quads, rasterising glyphs with stb_truetype into one
 * growing atlas. Layout decodes the text and asks GetGlyph for each codepoint; on a first request
 * GetGlyph searches the faces in order and Place packs the bitmap into the atlas. Glyphs are
 * rasterised at a fixed base size, and Layout returns sizes in line heights, so one result can be
 * scaled to any font size. Measuring runs the same path and so fills the atlas too.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/FontCheck.h"

namespace Engine {

// info points into bytes, so the bytes must stay unchanged and in place while the face is used.
// Each Face has its own heap allocation, so growing _faces does not move them.
struct Font::Face {
  std::string bytes;
  stbtt_fontinfo info;
  float scale = 1;
};

Font::Font() {
  _atlas.repeat = false;
}
Font::~Font() = default;

std::vector<std::string>& Font::DefaultFaces() {
  static std::vector<std::string> paths{LatinPath, FallbackPath};
  return paths;
}

void Font::SetDefaultFaces(std::vector<std::string> paths) {
  // Takes effect only before the first call of Default, which reads the list once.
  DefaultFaces() = std::move(paths);
}

Font& Font::Default() {
  // Kept for the process: text may be measured until the very end.
  static Font* font = [] {
    auto* f = new Font;
    for (const std::string& path : DefaultFaces()) f->AddFace(path);
    return f;
  }();
  return *font;
}

bool Font::loaded() const {
  return !_faces.empty();
}

bool Font::AddFace(const std::string& path) {
  auto face = std::make_unique<Face>();
  try {
    face->bytes = Files::Read(path, Files::Kind::Font);
  } catch (const Files::Error& e) {
    return Log::Error("Cannot read the font {}", e.what()), false;
  }
  // stb_truetype reads wherever the tables point: check them first.
  if (std::string why; !CheckFontTables(face->bytes, why))
    return Log::Error("Cannot use the font {}: {}", path, why), false;
  const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
  if (!stbtt_InitFont(&face->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
    return Log::Error("Cannot parse the font {}", path), false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  // stb gives the descent as a negative number: 800 and -200 make a height of 1000 units. Only the
  // first face sets _ascent, so fallback glyphs share its baseline.
  face->scale = BasePixelSize / static_cast<float>(ascent - descent);
  if (_faces.empty()) _ascent = static_cast<float>(ascent) * face->scale;
  _faces.push_back(std::move(face));
  // Without this, codepoints cached as a missing-glyph box would keep it even if the new face has
  // them.
  _glyphs.clear();  // a face earlier in the list may now answer
  return true;
}

void Font::Place(Glyph& g, const unsigned char* bitmap, int w, int h) {
  constexpr int Pad = 2;
  // Glyphs fill rows from left to right, and a new row starts above the tallest glyph of the last
  // one.
  if (_penX + w + Pad > _atlas.width()) {
    _penX = 1;
    _penY += _rowHeight + Pad;
    _rowHeight = 0;
  }
  while (_penY + h + Pad > _atlas.height()) {
    // Growing upwards keeps every placed glyph at its pixel position.
    _atlas.Resize(_atlas.width(), _atlas.height() * 2);
    // Growth changes the normalised coordinates, though not the pixels: at double the height, v =
    // 0.5 becomes 0.25. Layouts made before it no longer match.
    _atlasVersion += 1;
  }
  // Fetched after any resize, which may replace the pixel storage. For a bitmap 3 rows high at
  // _penY 10, stb's row 0 lands on atlas row 12 and row 2 on row 10.
  auto& px = _atlas.pixels();
  // stb rows run top to bottom; the atlas's run bottom to top.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>((_penY + h - 1 - y) * _atlas.width() + _penX + x)] = bitmap[y * w + x];
  g.atlasX = _penX;
  g.atlasY = _penY;
  _penX += w + Pad;
  _rowHeight = std::max(_rowHeight, h);
  _atlas.MarkDirty();
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;
  Glyph g;
  // The first face that has the glyph, else the first face's missing-glyph box.
  Face* face = _faces.empty() ? nullptr : _faces.front().get();
  int index = 0;
  // Index 0 is stb's answer for a codepoint the face lacks, so the search goes on to the next
  // face.
  for (auto& f : _faces)
    if (int i = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint)); i != 0) {
      face = f.get();
      index = i;
      break;
    }
  if (face) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * face->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap =
        stbtt_GetGlyphBitmap(&face->info, face->scale, face->scale, index, &w, &h, &xoff, &yoff);
    if (bitmap && w > 0 && h > 0) {
      Place(g, bitmap, w, h);
      // yoff is the bitmap's top row below the baseline (stb's y points down).
      g.box = {static_cast<float>(xoff), static_cast<float>(-yoff - h), static_cast<float>(w),
               static_cast<float>(h)};
    }
    stbtt_FreeBitmap(bitmap, nullptr);
  }
  return _glyphs.emplace(codepoint, g).first->second;
}

TextLayout Font::Layout(std::string_view text, TextAnchor alignment) {
  const std::u32string cps = DecodeUtf8(text);
  TextLayout out;
  // First pass: place glyphs per line at pen positions; remember line widths.
  struct Line {
    size_t first;
    float width;
  };
  std::vector<Line> lines{{0, 0}};
  float pen = 0;
  for (char32_t c : cps) {
    if (c == U'\n') {
      lines.back().width = pen;
      lines.push_back({out.quads.size(), 0});
      pen = 0;
      continue;
    }
    const Glyph& g = GetGlyph(c);
    // A glyph without a bitmap, such as a space, adds no quad but still moves the pen.
    if (g.box.width > 0) {
      const float baseline = -_ascent - _lineHeight * static_cast<float>(lines.size() - 1);
      out.quads.push_back({{pen + g.box.x, baseline + g.box.y, g.box.width, g.box.height},
                           {static_cast<float>(g.atlasX), static_cast<float>(g.atlasY), g.box.width,
                            g.box.height}});
    }
    pen += g.advance;
  }
  lines.back().width = pen;
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  // Read only after all glyphs are placed, since GetGlyph may have grown the atlas during the
  // first pass. Until here the quads hold atlas pixels.
  const float atlasW = static_cast<float>(_atlas.width()),
              atlasH = static_cast<float>(_atlas.height());
  for (size_t li = 0; li < lines.size(); ++li) {
    const size_t end = li + 1 < lines.size() ? lines[li + 1].first : out.quads.size();
    // For a line of 60 in a block 100 wide, the shift is 0, 20 or 40 for left, centre or right.
    const float shift = (widest - lines[li].width) * 0.5f * static_cast<float>(column);
    for (size_t q = lines[li].first; q < end; ++q) {
      GlyphQuad& g = out.quads[q];
      g.rect = {(g.rect.x + shift) / _lineHeight, g.rect.y / _lineHeight,
                g.rect.width / _lineHeight, g.rect.height / _lineHeight};
      g.uv = {g.uv.x / atlasW, g.uv.y / atlasH, g.uv.width / atlasW, g.uv.height / atlasH};
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.size = {widest / _lineHeight, static_cast<float>(out.lines)};
  return out;
}

glm::vec2 Font::Measure(std::string_view text) {
  return Layout(text, TextAnchor::UpperLeft).size;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80           ? 0
                      : (b >> 5) == 0x6  ? 1
                      : (b >> 4) == 0xE  ? 2
                      : (b >> 3) == 0x1E ? 3
                                         : -1;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    // The mask keeps the lead byte's payload bits. For C3 A9, C3 gives 3, and 3 × 64 + 41 is 233,
    // the code of é.
    char32_t cp = ok && extra > 0 ? (b & (0x3F >> extra)) : b;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed sequence it moves on by one byte, so a valid character right behind it is
    // still decoded.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace Engine
