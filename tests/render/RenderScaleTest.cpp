// The scene's resolution below the window's: the 3D is drawn into an image of that size and
// scaled up, while the 2D drawn after it stays at the window's full resolution.
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/render/MeshRenderer.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class RenderScaleTest : public TestSupport::RenderFixture {
 protected:
  // Pixels of row `y` between `x0` and `x1` that are neither black nor white.
  static int MixedPixels(const PixelImage& img, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
      const int r = img.At(x, y).r;
      n += r > 12 && r < 243;
    }
    return n;
  }
};

TEST_F(RenderScaleTest, TheSceneIsBlockierThanTheSharpUiOverIt) {
  // A white cube on the left of the middle, a white UI bar on the right, on black.
  MakeCamera();
  auto* cube = GameObject::Create("Cube");
  cube->transform()->SetPosition({-1, 0, 0});
  cube->transform()->SetLocalScale(glm::vec3(2.3f));
  AddPrimitive(cube, PrimitiveType::Cube)->materials[0].shading = Shading::Unlit;
  const int w = Graphics::ScreenSize().x, h = Graphics::ScreenSize().y;
  const int bar = (w * 3 / 4) | 1;  // odd: off the half-resolution grid
  const float barX = static_cast<float>(bar);
  struct Case {
    float scale;
    int minMixed, maxMixed;  // per row, at the cube's right edge
  };
  for (const Case c : {Case{1, 0, 1}, Case{0.5f, 2, 3}}) {
    SCOPED_TRACE(c.scale);
    Screen::SetFixedResolutionScale(c.scale);
    EXPECT_EQ(Graphics::SceneSize(), glm::ivec2(glm::round(glm::vec2(w, h) * c.scale)));
    Renderer2D::DrawQuad({barX, 0, 40, static_cast<float>(h)}, {1, 1, 1, 1});
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    int mixed = 0, rows = 0;
    for (int y = h * 2 / 5; y < h * 3 / 5; y += 7, ++rows) {
      const int row = MixedPixels(img, y, w / 2 - 40, w / 2 + 60);
      EXPECT_GE(row, c.minMixed) << "row " << y;
      EXPECT_LE(row, c.maxMixed) << "row " << y;
      mixed += row;
      // The UI bar's edge: white from its first covered pixel on, none in between.
      EXPECT_EQ(MixedPixels(img, y, bar - 3, bar + 4), 0);
      EXPECT_LT(img.At(bar - 1, y).r, 12);
      EXPECT_GT(img.At(bar, y).r, 243);
    }
    ASSERT_GT(rows, 0);
  }
  Screen::SetFixedResolutionScale(0);
}

}  // namespace
