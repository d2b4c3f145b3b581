/*
 * Lists the texts drawn in the current frame and measures how well each one reads against the
 * pixels round it. Candidates come from two sources, the captured 2D draw list and the scene's
 * TextMesh objects, and both are reduced to a screen rect and a fill colour after hidden ones are
 * dropped. Measuring then works on the frame's image alone, looking inside that rect for pixels of
 * the fill colour. Draw list, scene and image must therefore belong to the same frame, so the
 * survey has to run before the next one is simulated.
 */
#include "tools/label_check/TextSurvey.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/TextMesh.h"

namespace LabelCheck {

namespace {

// Where Draw2D lays a text command's block out inside its rect.
Engine::Rect BlockOf(const Engine::Draw2DCommand& c) {
  const glm::vec2 block = Engine::Renderer2D::MeasureText(c.text, c.fontSize, c.font);
  // The alignment's number is read as a cell of a 3x3 grid. Value 5 gives column 2 and row 1: all
  // the spare width goes to the left of the block, and half the spare height above it. Row 0
  // touches yMax, as y grows upwards here.
  const int col = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
  const float x0 = c.rect.x + (c.rect.width - block.x) * 0.5f * static_cast<float>(col);
  const float top = c.rect.yMax() - (c.rect.height - block.y) * 0.5f * static_cast<float>(row);
  return {x0, top - block.y, block.x, block.y};
}

// An outline or shadow copy: the same text at the same size, a few pixels off the last one.
bool CopyOf(const Engine::Draw2DCommand& a, const Engine::Draw2DCommand& b) {
  // The allowed offset grows with the font: 4 at size 10, 12 at size 40.
  return a.text == b.text && a.fontSize == b.fontSize &&
         glm::length(a.rect.min() - b.rect.min()) <= std::max(4.0f, a.fontSize * 0.3f);
}

// Whether a quad drawn from position `from` on hides most of `rect`: a panel, a dialog's dimmed
// backdrop or the fade cover over it. A text under one is not there to be read.
bool Covered(const std::vector<Engine::Draw2DCommand>& list, size_t from,
             const Engine::Rect& rect) {
  for (size_t k = from; k < list.size(); ++k) {
    const Engine::Draw2DCommand& c = list[k];
    if (c.kind != Engine::Draw2DCommand::Kind::Quad &&
        c.kind != Engine::Draw2DCommand::Kind::Sliced)
      continue;
    if (c.colour.a < 0.2f) continue;
    const glm::vec2 lo = glm::max(c.rect.min(), rect.min()),
                    hi = glm::min(c.rect.max(), rect.max());
    // Without the clamp, a quad apart from the rect on both axes would have two negative extents,
    // whose product is a positive area.
    const glm::vec2 shared = glm::max(hi - lo, glm::vec2(0));
    // Each quad is judged alone: two that hide 30% each do not add up to a cover.
    if (shared.x * shared.y >= 0.5f * rect.width * rect.height) return true;
  }
  return false;
}

void AddCanvasTexts(std::vector<DrawnText>& out) {
  const auto& list = Engine::Graphics::CapturedDrawList();
  for (size_t i = 0; i < list.size(); ++i) {
    const Engine::Draw2DCommand& c = list[i];
    if (c.kind != Engine::Draw2DCommand::Kind::Text || c.text.empty() || c.colour.a <= 0.05f)
      continue;
    // Outline and shadow copies come before their text's fill: only the last of them counts.
    bool copy = false;
    for (size_t j = i + 1; j < list.size() && !copy; ++j)
      copy = list[j].kind == Engine::Draw2DCommand::Kind::Text && CopyOf(list[j], c);
    if (copy) continue;
    const Engine::Rect block = BlockOf(c);
    // Only commands after the text can hide it; the panel it stands on comes earlier in the list.
    if (!Covered(list, i + 1, block)) out.push_back({c.text, block, c.colour, false});
  }
}

void AddWorldTexts(std::vector<DrawnText>& out) {
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  for (Engine::TextMesh* t : Engine::FindObjectsOfType<Engine::TextMesh>()) {
    if (!t->enabled() || t->text().empty() || t->color.a * t->alphaScale <= 0.05f) continue;
    // A text on a layer this camera does not render is not in the picture.
    if (!((camera->cullingMask >> t->gameObject()->layer) & 1)) continue;
    const Engine::Bounds b = t->bounds();
    glm::vec2 lo(1e9f), hi(-1e9f);
    bool behind = false;
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                   glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
      // The corners lie in the text's own plane and are projected one by one, so a rotated or
      // tilted text gets the upright screen box that encloses it.
      const glm::vec3 local = b.center + glm::vec3(corner * glm::vec2(b.size), 0);
      const glm::vec3 screen = camera->WorldToScreenPoint(t->transform()->TransformPoint(local));
      // One corner at or behind the camera is enough to drop the text, since its projection would
      // spoil the box.
      behind = behind || screen.z <= 0;
      lo = glm::min(lo, glm::vec2(screen));
      hi = glm::max(hi, glm::vec2(screen));
    }
    const Engine::Rect rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // The whole canvas draws over the world.
    if (!behind && !Covered(Engine::Graphics::CapturedDrawList(), 0, rect))
      out.push_back({t->text(), rect, t->color, true});
  }
}

float Luminance(glm::vec3 srgb) {
  float l = 0;
  const std::array<float, 3> weight{0.2126f, 0.7152f, 0.0722f};
  for (int i = 0; i < 3; ++i) {
    const float c = srgb[i];
    // Undoes the sRGB curve, because the weights apply to linear light.
    l += weight[i] * (c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
  }
  return l;
}

float RatioOfLuminances(float a, float b) {
  // Runs from 1 for equal luminances to 21 for black on white (1.05 / 0.05), whichever comes
  // first.
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

glm::vec3 Pixel(const Engine::PixelImage& frame, int x, int y) {
  return glm::vec3(glm::vec4(frame.At(x, y))) / 255.0f;
}

}  // namespace

std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> out;
  AddCanvasTexts(out);
  AddWorldTexts(out);
  return out;
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
  return RatioOfLuminances(Luminance(a), Luminance(b));
}

Reading Measure(const Engine::PixelImage& frame, const DrawnText& text) {
  constexpr int Ring = 2;  // past the stroke's anti-aliased edge
  const int x0 = std::max(0, static_cast<int>(std::floor(text.rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(text.rect.y)));
  const int x1 = std::min(frame.width, static_cast<int>(std::ceil(text.rect.xMax())));
  const int y1 = std::min(frame.height, static_cast<int>(std::ceil(text.rect.yMax())));
  if (x1 - x0 < 3 || y1 - y0 < MinLineHeight) return {};
  const glm::vec3 fill(text.fill);
  // Dividing by the square root of 3, the distance from black to white, brings the result into
  // 0..1.
  auto distance = [&](int x, int y) { return glm::length(Pixel(frame, x, y) - fill) / 1.7320508f; };
  // The strokes are the pixels nearest the fill colour; a fading or translucent fill is found a
  // little farther from it.
  float nearest = 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) nearest = std::min(nearest, distance(x, y));
  // Nothing in the box resembles the fill, so there are no strokes to measure.
  if (nearest > 0.3f) return {};
  // The mask has a margin of Ring cells on each side, so that the ring round a stroke at the box's
  // edge still fits. Mask cell (Ring, Ring) is pixel (x0, y0).
  const int w = x1 - x0 + 2 * Ring, h = y1 - y0 + 2 * Ring;
  std::vector<char> stroke(static_cast<size_t>(w * h), 0);
  std::vector<float> strokeLuminance;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (distance(x, y) <= nearest + 0.1f) {
        stroke[static_cast<size_t>((y - y0 + Ring) * w + x - x0 + Ring)] = 1;
        strokeLuminance.push_back(Luminance(Pixel(frame, x, y)));
      }
  // The median of what was really drawn stands for the text, so fading counts and a few blended
  // edge pixels do not. The list cannot be empty: the nearest pixel itself passes the test above.
  std::nth_element(strokeLuminance.begin(), strokeLuminance.begin() + strokeLuminance.size() / 2,
                   strokeLuminance.end());
  const float fillLuminance = strokeLuminance[strokeLuminance.size() / 2];
  auto strokeWithin = [&](int cx, int cy, int r) {
    for (int y = std::max(0, cy - r); y <= std::min(h - 1, cy + r); ++y)
      for (int x = std::max(0, cx - r); x <= std::min(w - 1, cx + r); ++x)
        if (stroke[static_cast<size_t>(y * w + x)]) return true;
    return false;
  };
  std::vector<float> ratios;
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx) {
      const int x = x0 - Ring + cx, y = y0 - Ring + cy;
      // The margin can reach past the image when the text touches its border.
      if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
      // Keeps the pixels exactly two steps from the closest stroke pixel, diagonals counting as
      // one step. Those one step away are blended with the stroke and would understate the
      // contrast.
      if (strokeWithin(cx, cy, Ring - 1) || !strokeWithin(cx, cy, Ring)) continue;
      ratios.push_back(RatioOfLuminances(fillLuminance, Luminance(Pixel(frame, x, y))));
    }
  if (ratios.empty()) return {};
  // The value a tenth of the way up from the lowest is reported, so stray pixels do not decide: of
  // 250 ratios, index 25. With fewer than ten it is the minimum.
  const auto worstTenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
  std::nth_element(ratios.begin(), worstTenth, ratios.end());
  return {true, *worstTenth};
}

bool Overlap(const DrawnText& a, const DrawnText& b) {
  const glm::vec2 lo = glm::max(a.rect.min(), b.rect.min());
  const glm::vec2 hi = glm::min(a.rect.max(), b.rect.max());
  // Boxes must share more than 2 pixels on both axes, so neighbouring lines that just touch do not
  // count.
  return hi.x - lo.x > 2 && hi.y - lo.y > 2;
}

}  // namespace LabelCheck
