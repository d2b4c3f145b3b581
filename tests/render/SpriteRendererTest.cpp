#include "engine/render/SpriteRenderer.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class SpriteRendererTest : public TestSupport::RenderFixture {};

bool IsRed(glm::u8vec4 p) {
  return p.r > 200 && p.g < 60;
}
bool IsWhite(glm::u8vec4 p) {
  return p.r > 200 && p.g > 200;
}

// A 16-pixel texture with a red 4-pixel frame around white: sliced at any
// size, the red border stays 4 texture pixels wide on screen.
TEST_F(SpriteRendererTest, SlicedSpriteKeepsItsCornersAtAnySize) {
  Camera* cam = MakeCamera({0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 4.8f;  // 100 screen pixels per unit at 960 pixels high
  Texture frame(16, 16);
  frame.linear = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool edge = std::min({x, y, 15 - x, 15 - y}) < 4;
      const uint8_t g = edge ? 0 : 255;
      const size_t i = static_cast<size_t>(y * 16 + x) * 4;
      frame.pixels()[i] = 255;
      frame.pixels()[i + 1] = frame.pixels()[i + 2] = g;
      frame.pixels()[i + 3] = 255;
    }
  auto* go = GameObject::Create("Frame");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = &frame;
  sprite->drawMode = SpriteDrawMode::Sliced;
  sprite->border = {4, 4, 4, 4};
  sprite->pixelsPerUnit = 10;  // a 4-pixel border is 0.4 units = 40 screen pixels

  for (glm::vec2 size : {glm::vec2(1.5f, 1.5f), glm::vec2(4, 2), glm::vec2(5, 6)}) {
    sprite->size = size;
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const glm::ivec4 box = Box(img, IsRed);
    EXPECT_NEAR(box.z - box.x + 1, size.x * 100, 3) << "width at " << size.x;
    EXPECT_NEAR(box.w - box.y + 1, size.y * 100, 3) << "height at " << size.y;
    // Along the middle row: red for 40 pixels, then white, then red for 40.
    const int y = (box.y + box.w) / 2;
    int leftRed = 0;
    while (IsRed(img.At(box.x + leftRed, y))) ++leftRed;
    int rightRed = 0;
    while (IsRed(img.At(box.z - rightRed, y))) ++rightRed;
    EXPECT_NEAR(leftRed, 40, 2) << "left border at width " << size.x;
    EXPECT_NEAR(rightRed, 40, 2) << "right border at width " << size.x;
    EXPECT_TRUE(IsWhite(img.At((box.x + box.z) / 2, y)));
    // The lower-left corner block is a solid 40 × 40 of red.
    EXPECT_TRUE(IsRed(img.At(box.x + 38, box.y + 38)));
  }
}

}  // namespace
