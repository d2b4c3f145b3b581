#pragma once
// What the label checker reads off one drawn frame: every text on the screen with its place,
// its fill colour and how far it stands, the contrast of each against the pixels round its
// strokes, and which two texts cover each other.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/platform/Rect.h"
#include "engine/render/Graphics.h"

namespace LabelCheck {

struct DrawnText {
  std::string text;
  Engine::Rect rect;  // the laid-out block in window pixels, origin at the bottom left
  glm::vec4 fill{1};
  bool world = false;  // a label in the 3D scene rather than on the canvas
};

// The texts of the frame that Graphics captured last: the canvas's from its 2D list (the
// outline and shadow copies folded into the text they surround) and the world labels that the
// main camera draws, projected through it.
std::vector<DrawnText> DrawnTexts();

// Texts whose block is shorter than this many pixels are not measured: at that size they are
// labels far down the road, too small to read at any contrast, and they grow as they come near.
constexpr int MinLineHeight = 12;

struct Reading {
  bool visible = false;  // some pixels of the frame show the text's fill
  float contrast = 0;    // fill against the pixels just off its strokes (the worst tenth)
};

// WCAG contrast ratio of two sRGB colours (1 to 21).
float ContrastRatio(glm::vec3 a, glm::vec3 b);

// Finds the text's strokes in `frame` by its fill colour and measures them against the ring of
// pixels two pixels off them: an outline where the text has one, else whatever is behind it.
Reading Measure(const Engine::PixelImage& frame, const DrawnText& text);

// Whether two texts' blocks share more than a sliver of the screen.
bool Overlap(const DrawnText& a, const DrawnText& b);

}  // namespace LabelCheck
