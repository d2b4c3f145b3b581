// A camera rendered into a picture of its own: the picture holds what the
// camera shows on the screen, over its whole view, in the format asked for.
#include <stdexcept>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/components/ScreenShot.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;

class CaptchaRenderTextureTest : public TestSupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    cam = MakeCamera();
    Cube({-2, 2, 0}, {1, 0, 0, 1});  // red, upper left
    Cube({2, -2, 0}, {0, 1, 0, 1});  // green, lower right
    // The capture component goes on the camera's own object because it takes its camera from
    // there; on an object without one it returns null, as the last test checks.
    capture = cam->gameObject()->AddComponent<CaptchaRenderTexture>();
  }

  static void Cube(glm::vec3 position, glm::vec4 colour) {
    auto* go = GameObject::Create("Cube");
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(glm::vec3(2));
    // Unlit keeps each face at its plain colour, which the narrow limits in Red and Green depend
    // on.
    AddPrimitive(go, PrimitiveType::Cube, colour)->materials[0].shading = Shading::Unlit;
  }

  static bool Red(glm::u8vec4 p) { return p.r > 200 && p.g < 50 && p.b < 50; }
  static bool Green(glm::u8vec4 p) { return p.g > 200 && p.r < 50 && p.b < 50; }

  // The picture's RGBA8 pixels as an image to count and box in.
  static PixelImage AsImage(const Texture& t) { return {t.width(), t.height(), t.pixels()}; }

  Camera* cam = nullptr;
  CaptchaRenderTexture* capture = nullptr;
};

TEST_F(CaptchaRenderTextureTest, ThePictureHoldsWhatTheCameraShowsOnTheScreen) {
  const PixelImage screen = Shot();  // 540 x 960
  // Exactly half the screen in both directions, so a cube edge at screen pixel 180 must lie at 90
  // in the picture, give or take 2 for rounding. Opposite corners and different colours make a
  // flipped or mirrored picture fail.
  auto picture = capture->CaptchaToTexture2D(270, 480, 24, false, false, TextureFormat::RGBA8);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 270);
  ASSERT_EQ(picture->height(), 480);
  const PixelImage half = AsImage(*picture);
  for (auto pred : {&Red, &Green}) {
    const glm::ivec4 onScreen = Box(screen, pred), inPicture = Box(half, pred);
    // Box gives a negative z when no pixel matches; without this check two empty boxes could
    // agree.
    ASSERT_GE(onScreen.z, 0) << "the cube is on the screen";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(inPicture[i], onScreen[i] / 2, 2) << i;
  }
  EXPECT_EQ(
      Count(half, [](glm::u8vec4 p) { return !Red(p) && !Green(p) && TestSupport::IsLit(p); }), 0)
      << "nothing else but the black background";
  // The capture must give the camera back to the screen, or later frames would still go into the
  // picture.
  EXPECT_EQ(cam->targetTexture, nullptr);
}

TEST_F(CaptchaRenderTextureTest, ALetterboxedCameraIsPicturedWholeAndKeepsItsViewport) {
  const Rect box{0.25f, 0, 0.5f, 1};
  cam->rect = {0, 0, 1, 1};
  // The reference is taken with the full viewport, then the same view with a viewport half as
  // wide. Equal bytes mean the viewport was set aside for the capture, and the last check means it
  // was put back.
  auto whole = capture->CaptchaToTexture2D(90, 160, 0, true, true, TextureFormat::RGBA8);
  cam->rect = box;
  auto boxed = capture->CaptchaToTexture2D(90, 160, 0, true, true, TextureFormat::RGBA8);
  ASSERT_TRUE(whole && boxed);
  EXPECT_EQ(boxed->pixels(), whole->pixels()) << "the picture does not take the screen's bars";
  EXPECT_EQ(cam->rect, box);
}

TEST_F(CaptchaRenderTextureTest, FormatsAndSizes) {
  // R8 keeps the red channel: the red cube's pixels are bright, the green one's dark.
  auto red = capture->CaptchaToTexture2D(90, 160, 24, false, false, TextureFormat::R8);
  // Same size and same scene as the R8 picture, so byte i there pairs with byte i * 4 here, the
  // red of pixel i.
  auto rgba = capture->CaptchaToTexture2D(90, 160, 24, false, false, TextureFormat::RGBA8);
  ASSERT_TRUE(red && rgba);
  ASSERT_EQ(red->format(), TextureFormat::R8);
  ASSERT_EQ(red->pixels().size(), 90u * 160u);
  for (size_t i = 0; i < red->pixels().size(); ++i)
    ASSERT_EQ(red->pixels()[i], rgba->pixels()[i * 4]);
  // Green pixels must be present, so the loop has covered places where red is low but the pixel is
  // bright; a grey conversion would fail there.
  EXPECT_GT(Count(AsImage(*rgba), &Green), 0);

  // An unsupported format throws, while an empty size or a missing camera just returns null.
  EXPECT_THROW(capture->CaptchaToTexture2D(8, 8, 0, false, false, TextureFormat::RGBA16F),
               std::invalid_argument);
  EXPECT_EQ(capture->CaptchaToTexture2D(0, 8, 0, false, false, TextureFormat::RGBA8), nullptr);
  auto* bare = GameObject::Create("NoCamera")->AddComponent<CaptchaRenderTexture>();
  EXPECT_EQ(bare->CaptchaToTexture2D(8, 8, 0, false, false, TextureFormat::RGBA8), nullptr);
}

}  // namespace
