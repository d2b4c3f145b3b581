// The frame-rate overlay: its built-in figures, lines other systems add by name, and that it
// draws over the frame only while visible.
#include "engine/render/DebugOverlay.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

class DebugOverlayTest : public TestSupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Attached hidden, so a test sees the overlay only after asking for it.
    DebugOverlay::Attach(*runtime, false);
  }
  void TearDown() override {
    // Lines and visibility are static and outlive the fixture, so they are cleared here for the
    // next test. Removing a name that was never set, or is already gone, has to be harmless, since
    // not every test sets both.
    DebugOverlay::RemoveLine("clock");
    DebugOverlay::RemoveLine("net");
    DebugOverlay::SetVisible(false);
    RenderFixture::TearDown();
  }

  // Lit pixels in the top-left corner, where the overlay sits.
  int LitInCorner(const PixelImage& img) {
    int n = 0;
    // Rows count upwards from the bottom, so the top of the screen is the last 120 rows; the
    // corner is 200 by 120 pixels.
    for (int y = img.height - 120; y < img.height; ++y)
      for (int x = 0; x < 200; ++x) n += IsLit(img.At(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(DebugOverlayTest, NamedLinesFollowTheFiguresInFirstSetOrder) {
  Frames(3);
  DebugOverlay::SetLine("clock", "clock: unchecked");
  DebugOverlay::SetLine("net", "net: idle");
  DebugOverlay::SetLine("clock", "clock: 3 ms behind");  // replaced where it stands
  const std::string text = DebugOverlay::Text();
  for (const char* figure : {"fps", "ms busy", "sim ", "physics", "anim", "render ", "present",
                             "draws", "triangles", "live objects", "render scale 1.00 (540x960)"})
    EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
  const size_t clock = text.find("clock: 3 ms behind"), net = text.find("net: idle");
  ASSERT_NE(clock, std::string::npos);
  ASSERT_NE(net, std::string::npos);
  // Setting the clock line again after net must not move it to the end: it keeps its first place
  // and only its words change.
  EXPECT_LT(clock, net);
  EXPECT_EQ(text.find("unchecked"), std::string::npos);
  DebugOverlay::RemoveLine("net");
  EXPECT_EQ(DebugOverlay::Text().find("net:"), std::string::npos);
}

TEST_F(DebugOverlayTest, DrawsOnlyWhileVisible) {
  MakeCamera();
  EXPECT_EQ(LitInCorner(Shot()), 0) << "hidden: a black frame";
  DebugOverlay::SetVisible(true);
  EXPECT_GT(LitInCorner(Shot()), 100) << "the overlay's text";
  DebugOverlay::SetVisible(false);
  // Hiding must clear the text from the very next frame, with nothing left over from the visible
  // one.
  EXPECT_EQ(LitInCorner(Shot()), 0);
}

}  // namespace
