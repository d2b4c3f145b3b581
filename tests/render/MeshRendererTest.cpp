/*
 * Draws one primitive at a time and checks the resulting pixels, using the camera's own projection
 * to decide where to look. The drawing tests build the camera and objects first, then call Shot
 * and read colours from the image it returns. The lit cube test trusts WorldToScreenPoint for its
 * expected place and size, so a separate test, which draws nothing, checks that projection against
 * its inverse and against the picking ray.
 */
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

class MeshRendererTest : public TestSupport::RenderFixture {};

TEST_F(MeshRendererTest, LitCubeLandsWhereTheProjectionSays) {
  Camera* cam = MakeCamera({0, 0, -10});
  auto* light = GameObject::Create("Light");
  light->transform()->SetEulerAngles({30, 20, 0});
  light->AddComponent<Light>();
  auto* cube = GameObject::Create("Cube");
  cube->transform()->SetPosition({2, 3, 0});
  cube->transform()->SetEulerAngles({20, 30, 0});
  AddPrimitive(cube, PrimitiveType::Cube, {1, 0.2f, 0.2f, 1});

  const PixelImage& img = Shot();
  ASSERT_FALSE(img.Empty());
  const glm::vec3 centre = cam->WorldToScreenPoint({2, 3, 0});
  const glm::u8vec4 p = img.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(p.r, 100) << "the cube's centre pixel is not lit red";
  EXPECT_LT(p.g, p.r / 2);
  // The covered area sits around the projected centre and nowhere else.
  const glm::ivec4 box = Box(img, IsLit);
  EXPECT_NEAR((box.x + box.z) / 2.0f, centre.x, 12);
  EXPECT_NEAR((box.y + box.w) / 2.0f, centre.y, 12);
  const float unit = cam->WorldToScreenPoint({2.5f, 3, 0}).x - centre.x;  // half a unit in pixels
  // A unit cube seen from any side is between 1 and about 1.73 (the root of 3) units wide. The
  // limits 0.9 and 1.8 leave a little room for perspective and pixel rounding.
  EXPECT_LT(box.z - box.x, unit * 2 * 1.8f);
  EXPECT_GT(box.z - box.x, unit * 2 * 0.9f);
  // Faces turned differently from the light get different brightness.
  int shades[256] = {};
  for (int y = box.y; y <= box.w; ++y)
    for (int x = box.x; x <= box.z; ++x)
      if (IsLit(img.At(x, y))) shades[img.At(x, y).r] += 1;
  int distinct = 0;
  // A shade counts only when more than 50 pixels share it, so a few stray edge pixels cannot pass
  // for a second face.
  for (int n : shades) distinct += n > 50;
  EXPECT_GE(distinct, 2) << "Lambert shading should tell the visible faces apart";
}

TEST_F(MeshRendererTest, ScreenAndWorldPointsRoundTrip) {
  Camera* cam = MakeCamera({1, 2, -8});
  cam->transform()->SetEulerAngles({10, -15, 0});
  const glm::vec3 world{0.5f, 1.5f, 3};
  const glm::vec3 screen = cam->WorldToScreenPoint(world);
  // The z that WorldToScreenPoint returned must be passed back unchanged, since x and y alone fix
  // only a line of sight.
  const glm::vec3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-3);
  EXPECT_NEAR(back.y, world.y, 1e-3);
  EXPECT_NEAR(back.z, world.z, 1e-3);
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
  // With a unit direction this is the distance along the ray to the point nearest `world`, so the
  // check below measures how far the ray misses it.
  const float t = glm::dot(world - ray.origin, ray.direction);
  EXPECT_LT(glm::length(ray.GetPoint(t) - world), 1e-3);
  EXPECT_EQ(Camera::main(), cam);
}

// A texture of one white and one black column, tiled by the second material only.
TEST_F(MeshRendererTest, TiledTextureRepeatsTheExpectedNumberOfTimes) {
  Camera* cam = MakeCamera({0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 5;
  Texture stripes(2, 1);
  stripes.linear = false;
  stripes.pixels() = {255, 255, 255, 255, 0, 0, 0, 255};
  auto* quad = GameObject::Create("Quad");
  quad->transform()->SetLocalScale({5, 5, 1});
  MeshRenderer* r = AddPrimitive(quad, PrimitiveType::Quad, {0, 0, 1, 1});
  r->material().shading = Shading::Unlit;
  Material tiled;
  tiled.mainTexture = &stripes;
  tiled.shading = Shading::Unlit;
  r->materials.push_back(tiled);

  for (int repeats : {1, 4, 7}) {
    r->materials[1].SetTextureScale(Shader::PropertyToID("_MainTex"),
                                    {static_cast<float>(repeats), 1});
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const int y = img.height / 2;
    int whiteRuns = 0;
    bool inWhite = false;
    for (int x = 0; x < img.width; ++x) {
      const bool white = img.At(x, y).g > 200;
      // A run is counted where white begins, so 4 repeats give white, black four times over and 4
      // runs. The first material's blue has no green and never counts as white.
      if (white && !inWhite) ++whiteRuns;
      inWhite = white;
    }
    EXPECT_EQ(whiteRuns, repeats) << "texture scale " << repeats;
    EXPECT_EQ(r->materials[0].mainTextureScale, glm::vec2(1, 1))
        << "the first material is untouched";
  }
}

}  // namespace
