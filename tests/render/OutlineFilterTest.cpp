// The outline filter on the offscreen GL window: a halo of its colour rings the silhouettes of
// the outline layers' objects, never over the objects themselves and not far from them.
#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/components/OutlineFilter.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class OutlineFilterTest : public TestSupport::RenderFixture {
 protected:
  static constexpr glm::vec4 Halo{0, 1, 0, 1};  // green; the cube is white, the sky black

  // A white unlit cube at the middle of the view, on `layer`.
  static void Cube(int layer) {
    auto* go = GameObject::Create("Cube");
    go->layer = layer;
    go->transform()->SetLocalScale(glm::vec3(3));
    AddPrimitive(go, PrimitiveType::Cube)->materials[0].shading = Shading::Unlit;
  }

  OutlineFilter* Filter(Camera* cam, int mask, float width) {
    auto* f = cam->gameObject()->AddComponent<OutlineFilter>();
    f->color = Halo;
    f->width = width;
    f->outlineLayer = mask;
    return f;
  }

  static bool Green(glm::u8vec4 p) { return p.g > 60 && p.r < p.g / 2 && p.b < p.g / 2; }
};

TEST_F(OutlineFilterTest, AHaloRingsTheSilhouette) {
  const int outline = Layers::NameToLayer("Outline");
  ASSERT_GE(outline, 0);
  Camera* cam = MakeCamera();
  Cube(outline);
  Filter(cam, 1 << outline, 6);
  const PixelImage& img = Shot();
  ASSERT_FALSE(img.Empty());
  const glm::ivec4 cube = Box(img, [](glm::u8vec4 p) { return p.r > 240 && p.g > 240; });
  ASSERT_GT(cube.z - cube.x, 40) << "the cube is drawn";
  const int cy = (cube.y + cube.w) / 2, cx = (cube.x + cube.z) / 2;
  // Inside: the cube's own white, untouched.
  EXPECT_GT(img.At(cx, cy).b, 240);
  EXPECT_GT(img.At(cube.x + 2, cy).b, 240) << "no halo just inside the edge";
  // Just outside each side: the halo's colour.
  for (glm::ivec2 p : {glm::ivec2(cube.x - 3, cy), glm::ivec2(cube.z + 3, cy),
                       glm::ivec2(cx, cube.y - 3), glm::ivec2(cx, cube.w + 3)})
    EXPECT_TRUE(Green(img.At(p.x, p.y))) << p.x << "," << p.y;
  // Far away: the background as it was.
  const glm::u8vec4 far = img.At(cube.z + 60, cy);
  EXPECT_LT(far.r + far.g + far.b, 10);
  // All the green lies in a band round the cube.
  const glm::ivec4 halo = Box(img, Green);
  EXPECT_LT(cube.x - halo.x, 40);
  EXPECT_LT(halo.z - cube.z, 40);
}

// The filter as it was at full size, worked out from the unfiltered image, whose white is the
// mask: nine binomial taps `step` texels apart, vertically then horizontally, each pass kept in
// eight bits as its target did, then the halo's colour blended where the mask is clear (the
// full-size filter drew these frames byte for byte).
PixelImage FullSizeHalo(const PixelImage& plain, int step, glm::vec3 colour) {
  const float weights[5] = {0.2270270f, 0.1945946f, 0.1216216f, 0.0540541f, 0.0162162f};
  const int w = plain.width, h = plain.height;
  auto index = [&](int x, int y) {
    return static_cast<size_t>(std::clamp(y, 0, h - 1)) * static_cast<size_t>(w) +
           static_cast<size_t>(std::clamp(x, 0, w - 1));
  };
  std::vector<float> mask(static_cast<size_t>(w * h)), first(mask.size()), second(mask.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask[index(x, y)] = plain.At(x, y).r > 128 ? 1.0f : 0.0f;
  auto blur = [&](const std::vector<float>& in, std::vector<float>& out, glm::ivec2 d) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float c = in[index(x, y)] * weights[0];
        for (int i = 1; i < 5; ++i)
          c += (in[index(x + d.x * i * step, y + d.y * i * step)] +
                in[index(x - d.x * i * step, y - d.y * i * step)]) *
               weights[i];
        out[index(x, y)] = std::round(std::min(c, 1.0f) * 255) / 255;
      }
  };
  blur(mask, first, {0, 1});
  blur(first, second, {1, 0});
  PixelImage out = plain;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = mask[index(x, y)] > 0 ? 0 : std::min(second[index(x, y)] * 2, 1.0f);
      for (int c = 0; c < 3; ++c) {
        uint8_t& p = out.rgba[index(x, y) * 4 + static_cast<size_t>(c)];
        p = static_cast<uint8_t>(std::round(colour[c] * 255 * a + p * (1 - a)));
      }
    }
  return out;
}

TEST_F(OutlineFilterTest, TheHalfSizeHaloStaysCloseToTheFullSizeOne) {
  // The game's width at 960 pixels high: four texels a step. A cube, a thin post and a cube
  // partly out of view. The half size blurs the silhouette's own edge a little more, so the
  // halo is brighter right at it: no channel of any pixel strays more than 96 of 255 from the
  // full-size halo, and over the halo's pixels they stray 16 on average at most.
  const int outline = Layers::NameToLayer("Outline");
  Camera* cam = MakeCamera();
  Cube(outline);
  GameObject* edge = GameObject::Find("Cube");
  edge->name = "Edge";
  edge->transform()->SetPosition({-2.7f, 3.4f, 0});
  Cube(outline);
  auto* post = GameObject::Create("Post");
  post->layer = outline;
  post->transform()->SetPosition({2.2f, 0, 0});
  post->transform()->SetLocalScale({0.08f, 5, 0.08f});
  AddPrimitive(post, PrimitiveType::Cube)->materials[0].shading = Shading::Unlit;
  const PixelImage plain = Shot();
  ASSERT_FALSE(plain.Empty());
  ASSERT_EQ(plain.height, 960);
  Filter(cam, 1 << outline, 8);
  const PixelImage& half = Shot();
  const PixelImage full = FullSizeHalo(plain, 4, Halo);
  int worst = 0, haloPixels = 0;
  long total = 0;
  for (size_t i = 0; i < full.rgba.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(half.rgba[i + c] - full.rgba[i + c]));
    worst = std::max(worst, d);
    total += d;
    if (full.rgba[i + 1] != plain.rgba[i + 1] || half.rgba[i + 1] != plain.rgba[i + 1])
      ++haloPixels;
  }
  ASSERT_GT(haloPixels, 1000) << "a halo to compare";
  EXPECT_LE(worst, 96);
  EXPECT_LE(total, 16L * haloPixels);
}

TEST_F(OutlineFilterTest, ObjectsOnOtherLayersAndAnEmptyMaskGetNone) {
  // The same picture with no filter, and with filters whose mask misses the cube.
  Camera* cam = MakeCamera();
  Cube(0);
  const PixelImage plain = Shot();
  ASSERT_FALSE(plain.Empty());
  Filter(cam, 1 << Layers::NameToLayer("Outline"), 6);
  Filter(cam, 0, 6);
  const PixelImage& filtered = Shot();
  EXPECT_TRUE(plain.rgba == filtered.rgba);
  EXPECT_EQ(Count(filtered, Green), 0);
}

TEST_F(OutlineFilterTest, TheHaloWorkedOutRoundTheMaskAloneIsTheWholeImagesHalo) {
  struct Case {
    const char* name;
    glm::vec3 position;
    float width;
  };
  const Case cases[] = {
      {"in the middle", {0, 0, 0}, 6},
      {"a wide halo", {1, 1, 0}, 16},
      {"a step between texels", {0, -1, 0}, 3.3f},
      {"partly out of the view", {-3.5f, 0, 0}, 8},
      {"reaching behind the eye", {0, 2, -9}, 8},
  };
  const int outline = Layers::NameToLayer("Outline");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera();
    Cube(outline);
    GameObject::Find("Cube")->transform()->SetPosition(c.position);
    Filter(cam, 1 << outline, c.width);
    const PixelImage cut = Shot();
    RenderCuts none;
    none.hiddenPasses = false;
    Graphics::SetCuts(none);
    const PixelImage whole = Shot();
    Graphics::SetCuts({});
    ASSERT_FALSE(cut.Empty());
    EXPECT_GT(Count(whole, Green), 0) << "a halo to compare";
    EXPECT_TRUE(cut.rgba == whole.rgba);
    TearDown();
    SetUp();
  }
}

TEST_F(OutlineFilterTest, LateLayersAreDrawnOverTheHaloAndStayBehindNearerGeometry) {
  // A red cube on the label layer overlaps the outlined cube's right edge, in front of it, and
  // another hides behind the outlined cube. Drawn late, the first keeps its red where the halo
  // lies; drawn with the rest, the halo is blended over it. The second never shows.
  const int outline = Layers::NameToLayer("Outline"), label = Layers::NameToLayer("Label");
  ASSERT_GE(label, 0);
  auto redCube = [&](const char* name, glm::vec3 at) {
    auto* go = GameObject::Create(name);
    go->layer = label;
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(glm::vec3(0.8f));
    Material& m = AddPrimitive(go, PrimitiveType::Cube)->materials[0];
    m.shading = Shading::Unlit;
    m.color = {1, 0, 0, 1};
  };
  auto red = [](glm::u8vec4 p) { return p.r > 240 && p.g < 20 && p.b < 20; };
  auto tinted = [](glm::u8vec4 p) { return p.r > 100 && p.g > 40 && p.b < p.g / 2; };
  for (const bool late : {true, false}) {
    SCOPED_TRACE(late ? "drawn late" : "drawn with the rest");
    Camera* cam = MakeCamera();
    cam->lateLayers = late ? 1 << label : 0;
    Cube(outline);
    redCube("In front", {1.9f, 0, -2});
    redCube("Behind", {0, 0, 3});
    Filter(cam, 1 << outline, 6);
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const glm::ivec4 front = Box(img, red);
    ASSERT_GT(front.z - front.x, 10) << "the front cube shows";
    EXPECT_GT(front.x, img.width / 2) << "only the front cube shows";
    if (late)
      EXPECT_EQ(Count(img, tinted), 0) << "the halo is blended over the late layer";
    else
      EXPECT_GT(Count(img, tinted), 0) << "the halo lies over the front cube";
    TearDown();
    SetUp();
  }
}

TEST_F(OutlineFilterTest, TheBlurStepGrowsWithTheImageHeight) {
  // One lit row blurred vertically spreads as far as the farthest filtered lookup, 3.23 steps,
  // reads: at a height of 960, width 2 is one texel a step (4 texels), width 4 two (7).
  Camera* cam = MakeCamera();
  OutlineFilter* f = Filter(cam, 0, 2);
  RenderTexture line(4, 960, false, TextureFormat::R8), out(4, 960, false);
  FullScreenPass row{"void main() { fragColour = vec4(abs(gl_FragCoord.y - 480.5) < 0.5); }"};
  for (const auto& [width, reach] : {std::pair{2.0f, 4}, std::pair{4.0f, 7}}) {
    SCOPED_TRACE(width);
    f->width = width;
    Graphics::Blit(Texture::White(), &line, &row);
    f->DoBlurPass(line, out, {0, 1});
    const std::vector<uint8_t> px = out.ReadPixels();
    auto red = [&](int y) { return px.at(static_cast<size_t>(y) * 4 * 4 + 4); };
    EXPECT_GT(red(480), 50);
    EXPECT_GT(red(480 + reach), 0);
    EXPECT_GT(red(480 - reach), 0);
    EXPECT_EQ(red(480 + reach + 1), 0);
    EXPECT_EQ(red(480 - reach - 1), 0);
  }
}

}  // namespace
