// A canvas drawn by the real GL backend: the pixels land where the layout says.
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "render/RenderFixture.h"

using namespace Engine;

class CanvasRenderTest : public TestSupport::RenderFixture {};

TEST_F(CanvasRenderTest, ImagesAndTextLandOnTheirRectangles) {
  MakeCamera();
  auto* root = GameObject::Create("Canvas");
  RectTransform::Ensure(root);
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>();
  auto* panel = RectTransform::Ensure(GameObject::Create("Panel", root->transform()));
  panel->sizeDelta = {400, 200};
  panel->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
  auto* label = RectTransform::Ensure(GameObject::Create("Label", root->transform()));
  label->sizeDelta = {1000, 120};
  label->SetAnchoredPosition({0, 600});
  Text* text = label->gameObject()->AddComponent<Text>();
  text->text = "阶段 12";
  text->fontSize = 80;
  text->alignment = TextAnchor::MiddleCenter;

  const PixelImage& img = Shot();
  ASSERT_EQ(Screen::width(), img.width);  // the window's drawable size reached Screen
  const glm::ivec4 red = Box(img, [](glm::u8vec4 p) { return p.r > 200 && p.g < 50 && p.b < 50; });
  EXPECT_NEAR(red.x, 170, 1);
  EXPECT_NEAR(red.y, 430, 1);
  EXPECT_NEAR(red.z, 369, 1);
  EXPECT_NEAR(red.w, 529, 1);
  const glm::ivec4 white =
      Box(img, [](glm::u8vec4 p) { return p.r > 128 && p.g > 128 && p.b > 128; });
  // The label is centred 300 px above the middle, inside its 500 x 60 px rectangle.
  EXPECT_GT(white.x, 20);
  EXPECT_LT(white.z, 520);
  EXPECT_GE(white.y, 750);
  EXPECT_LE(white.w, 810);
  EXPECT_NEAR((white.y + white.w) / 2.0f, 780, 12);
}
