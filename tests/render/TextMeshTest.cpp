/*
 * Checks text by two routes, a TextMesh in front of a camera and Renderer2D's list of screen
 * commands, by comparing measured sizes and then counting pixels in a captured frame.
 */
#include "engine/render/Draw2D.h"
#include "engine/render/TextMesh.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

class TextMeshTest : public TestSupport::RenderFixture {};

TEST_F(TextMeshTest, StageLabelCoversPixelsAndItsBoundsGrowWithLength) {
  MakeCamera({0, 0, -10});
  auto* go = GameObject::Create("Label");
  auto* text = go->AddComponent<TextMesh>();
  text->SetFontSize(10);
  text->color = {1, 1, 1, 1};

  // Starting from zero makes the first label prove it has width and lit pixels; after that, each
  // label must beat the one before.
  float lastWidth = 0;
  int lastPixels = 0;
  for (const char* label : {"阶段 1", "阶段 12", "阶段 123"}) {
    text->SetText(label);
    // The bounds are read before Shot() draws the new text, so the mesh is rebuilt here first.
    text->ForceMeshUpdate();
    const float width = text->bounds().size.x;
    EXPECT_GT(width, lastWidth) << label;
    EXPECT_NEAR(text->bounds().size.y, 1.0f, 1e-4) << "one line is fontSize / 10 units tall";
    const PixelImage& img = Shot();
    ASSERT_FALSE(img.Empty());
    const int pixels = Count(img, IsLit);
    EXPECT_GT(pixels, lastPixels) << label;
    lastWidth = width;
    lastPixels = pixels;
  }
}

// Latin, the division sign, CJK and kana all measure, and a 2D run draws.
TEST_F(TextMeshTest, EveryScriptMeasuresAndScreenTextDraws) {
  for (const char* s : {"G", "÷", "阶", "ゲ"}) EXPECT_GT(Renderer2D::MeasureText(s, 48).x, 0) << s;
  EXPECT_GT(Renderer2D::MeasureText("x12", 48).x, Renderer2D::MeasureText("x1", 48).x);
  // Headless layout: the 2D list keeps what was asked, in order.
  Renderer2D::DrawText("ゲーム", 32, {1, 0, 0, 1}, {0, 0, 200, 50}, TextAnchor::MiddleCenter);
  Renderer2D::DrawQuad({10, 10, 20, 20}, {0, 1, 0, 1});
  // The list has to be read before Shot(), since presenting the frame empties it.
  ASSERT_EQ(Renderer2D::DrawList().size(), 2u);
  EXPECT_EQ(Renderer2D::DrawList()[0].kind, Draw2DCommand::Kind::Text);
  const PixelImage& img = Shot();
  ASSERT_FALSE(img.Empty());
  EXPECT_TRUE(Renderer2D::DrawList().empty()) << "the list is cleared at present";
  const int red = Count(img, [](glm::u8vec4 p) { return p.r > 128 && p.g < 64; });
  EXPECT_GT(red, 100) << "the kana run covers pixels";
  // The quad starts at 10 and is 20 wide and high, so (20, 20) is its centre.
  EXPECT_GT(img.At(20, 20).g, 200) << "the quad lands at its window pixels";
}

}  // namespace
