#pragma once
/// \file
/// TrueType text through stb_truetype. Glyphs are rasterised once, at a base
/// pixel size, into an atlas that grows when it is full; layout and measuring
/// are CPU work and need no GPU.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace Engine {

struct GlyphQuad {
  Rect rect;  // in line heights, relative to the block's upper-left corner (y up)
  Rect uv;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  glm::vec2 size{0};  // block size in line heights: widest line × lines
  int lines = 0;
};

class Font {
 public:
  // Rasterisation size in pixels per line height.
  static constexpr float BasePixelSize = 48;

  // The engine's font, loaded on first use: DejaVu Sans for Latin and
  // symbols, then Droid Sans Fallback for CJK (it has no Latin letters).
  static Font& Default();
  // The files the default font is made of, in order; before its first use.
  static void SetDefaultFaces(std::vector<std::string> paths);
  static const std::vector<std::string>& DefaultFacePaths() { return DefaultFaces(); }
  static constexpr const char* LatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* FallbackPath =
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

  // Adds a face; glyphs come from the first face that has them, line metrics
  // from the first face. False with an error logged when unreadable.
  bool AddFace(const std::string& path);
  bool loaded() const;

  // Lays out UTF-8 text in lines split at '\n'; each line is placed in the
  // block by the alignment's horizontal part.
  TextLayout Layout(std::string_view text, TextAnchor alignment);
  // Block size in line heights.
  glm::vec2 Measure(std::string_view text);

  const Texture& atlas() const { return _atlas; }
  // Changes when the atlas grows, which moves every layout's uv rects.
  int atlasVersion() const { return _atlasVersion; }

  Font();
  ~Font();

 private:
  static std::vector<std::string>& DefaultFaces();
  struct Glyph {
    float advance = 0;           // pixels at base size
    Rect box;                    // bitmap placement relative to pen and baseline, pixels
    int atlasX = 0, atlasY = 0;  // lower-left corner in the atlas
  };
  const Glyph& GetGlyph(char32_t codepoint);
  void Place(Glyph& g, const unsigned char* bitmap, int w, int h);

  struct Face;
  std::vector<std::unique_ptr<Face>> _faces;
  float _ascent = 0, _lineHeight = BasePixelSize;
  std::unordered_map<char32_t, Glyph> _glyphs;
  Texture _atlas{512, 512, TextureFormat::R8};
  int _penX = 1, _penY = 1, _rowHeight = 0;
  int _atlasVersion = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
