// The browser canvas's size and safe area at the phone and window shapes the game meets.
#include "engine/platform/CanvasLayout.h"

#include <gtest/gtest.h>

namespace {

using Engine::CanvasLayout;
using Engine::LayoutCanvas;
using Engine::PageInsets;
using Engine::ScreenInsets;

// Runs LayoutCanvas over a table of page sizes, pixel ratios and insets and compares the whole
// layout each time. An expected row holds the CSS size, then the backing-store size, then the
// insets in backing-store pixels. A failing case is named in its message and the later ones still
// run.
TEST(CanvasLayoutTest, BackingStoreFollowsCssSizeAtACappedRatioWithTheNotchOverIt) {
  struct Case {
    const char* name;
    double pageWidth, pageHeight, ratio;
    PageInsets safe;
    CanvasLayout expected;
  };
  // Ratio 3 is capped at 2, so 390 CSS pixels become 780. The box width rounds up: 9/16 of 390 is
  // 219.375, giving 220. That box leaves 312 pixels on either side of the turned phone, more than
  // the 59 of the side insets, so only the bottom inset remains, 21 * 2 = 42.
  const Case cases[] = {
      {"small phone", 320, 568, 2, {}, {320, 568, 640, 1136, {}}},
      {"medium phone at ratio 3", 390, 844, 3, {}, {390, 844, 780, 1688, {}}},
      {"tall phone with a notch",
       430,
       932,
       3,
       {59, 34, 0, 0},
       {430, 932, 860, 1864, {118, 68, 0, 0}}},
      {"odd ratio rounds", 393, 873, 1.75, {24.4, 0, 0, 0}, {393, 873, 688, 1528, {43, 0, 0, 0}}},
      // Wider than 9:16: a centred box the page's height tall, beside the side insets.
      {"desktop window", 1280, 720, 1, {}, {405, 720, 405, 720, {}}},
      {"the box is whole CSS pixels wide", 321, 568, 2, {}, {320, 568, 640, 1136, {}}},
      {"phone turned, notch at the left",
       844,
       390,
       3,
       {0, 21, 59, 59},
       {220, 390, 440, 780, {0, 42, 0, 0}}},
      {"no pixel ratio reported", 390, 844, 0, {}, {390, 844, 390, 844, {}}},
      {"insets that leave nothing are dropped",
       320,
       568,
       2,
       {300, 300, 0, 0},
       {320, 568, 640, 1136, {}}},
      {"a page with no area", 0, 844, 3, {}, {}},
  };
  for (const Case& c : cases) {
    const CanvasLayout l = LayoutCanvas(c.pageWidth, c.pageHeight, c.ratio, c.safe);
    EXPECT_EQ(l, c.expected) << c.name << ": " << l.width << "x" << l.height << " css "
                             << l.cssWidth << "x" << l.cssHeight << " insets " << l.insets.top
                             << "," << l.insets.bottom << "," << l.insets.left << ","
                             << l.insets.right;
  }
}

}  // namespace
