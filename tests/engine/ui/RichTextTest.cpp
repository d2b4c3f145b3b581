// The markup of UI texts: what is styled, what stays as written, and how runs are laid out.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include "engine/ui/UI.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Tests the markup parser, the line layout and the text graphic built on them. Styles writes
// parsed spans as one short string, so a table can compare text and styling together. The layout
// test passes its own width function, which makes positions simple sums, and the last test
// collects the draw items of a real Text on a canvas.
std::string Styles(const std::vector<RichTextSpan>& spans) {
  std::string out;
  for (const RichTextSpan& s : spans) {
    out += "[" + s.text;
    if (s.color)
      out += fmt::format(" c{:.0f},{:.0f},{:.0f},{:.0f}", s.color->r * 255, s.color->g * 255,
                         s.color->b * 255, s.color->a * 255);
    // The table parses with a base size of 10, so only a size that differs from it is shown.
    if (s.size != 10) out += fmt::format(" s{:g}", s.size);
    if (s.bold) out += " b";
    out += "]";
  }
  return out;
}

}  // namespace

// Tags must nest. In the crossed case the innermost open tag is the colour, so </b> doesn't match
// and stays as text, </color> then closes the colour, and <b> is left without a partner and
// becomes text too.
TEST(RichText, StylesRecognisedTagsAndKeepsEverythingElseAsWritten) {
  struct Case {
    const char* text;
    // The expected spans in the notation of Styles, so "[x s5 b]" is a bold x of size 5.
    const char* spans;
  } cases[] = {
      {"plain", "[plain]"},
      {"a<color=#FF0000>red</color>b", "[a][red c255,0,0,255][b]"},
      {"<color=#00FF0080>half</color>", "[half c0,255,0,128]"},
      {"<size=24>big</size> <b>bold</b>", "[big s24][ ][bold b]"},
      {"<b><size=5>x</size>y</b>", "[x s5 b][y b]"},
      // Unknown, malformed and unpartnered tags are text.
      {"<i>it</i>", "[<i>it</i>]"},
      {"<color=red>x</color>", "[<color=red>x</color>]"},
      {"<color=#12345>x</color>", "[<color=#12345>x</color>]"},
      {"<size=-3>x</size>", "[<size=-3>x</size>]"},
      {"<b>open", "[<b>open]"},
      {"close</b>", "[close</b>]"},
      {"<b><color=#000000>x</b></color>", "[<b>][x</b> c0,0,0,255]"},
      {"a < b > c", "[a < b > c]"},
      {"<", "[<]"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Styles(ParseRichText(c.text, 10)), c.spans) << c.text;
  }
  // Stripping follows the same rule as parsing: a tag that isn't recognised is left in.
  EXPECT_EQ(StripRichText("<b>a</b><i>b</i>"), "a<i>b</i>");
}

TEST(RichText, LaysRunsOutInLinesThatWrapAtSpaces) {
  // Every character 1 px per unit of size: "ab" at size 10 is 20 px wide.
  auto width = [](const std::string& s, float size) { return static_cast<float>(s.size()) * size; };
  // Gives "ab ", "cd" and " ef". The first two take 30 + 20 = 50 of the 55 allowed; the third
  // would reach 80 and moves to the next line.
  const auto spans = ParseRichText("ab <b>cd</b> ef", 10);
  const RichTextLayout wrapped =
      LayoutRichText(spans, {0, 0, 60, 100}, TextAnchor::UpperLeft, 55.0f, width);
  ASSERT_EQ(wrapped.pieces.size(), 3u);
  EXPECT_EQ(wrapped.pieces[0].text, "ab ");
  EXPECT_EQ(wrapped.pieces[1].text, "cd");
  EXPECT_TRUE(wrapped.pieces[1].bold);
  EXPECT_FLOAT_EQ(wrapped.pieces[1].rect.x, 30);
  EXPECT_EQ(wrapped.pieces[2].text, "ef");  // the next line, with no leading space
  EXPECT_FLOAT_EQ(wrapped.pieces[2].rect.x, 0);
  // With y upwards, the first line fills 90 to 100 of the box and the second 80 to 90.
  EXPECT_FLOAT_EQ(wrapped.pieces[2].rect.y, 80);
  EXPECT_FLOAT_EQ(wrapped.size.y, 20);
  // Centred: a line of a bigger size is taller and both lines are centred.
  const RichTextLayout mixed =
      LayoutRichText(ParseRichText("<size=20>A</size>\nbb", 10), {0, 0, 100, 100},
                     TextAnchor::MiddleCenter, std::nullopt, width);
  ASSERT_EQ(mixed.pieces.size(), 2u);
  // The line heights are 20 and 10. Centred in 100, the block runs from 65 down to 35.
  EXPECT_FLOAT_EQ(mixed.size.y, 30);
  // Both lines are 20 wide, one character at 20 and two at 10, so each starts at (100 - 20) / 2.
  EXPECT_FLOAT_EQ(mixed.pieces[0].rect.x, 40);
  EXPECT_FLOAT_EQ(mixed.pieces[0].rect.y, 45);  // top of the block at 65
  EXPECT_FLOAT_EQ(mixed.pieces[1].rect.x, 40);
}

class RichTextGraphicTest : public TestSupport::UiFixture {};

TEST_F(RichTextGraphicTest, ATextDrawsOneRunPerStyleAndBoldTwice) {
  Text* t = MakeRect("T", canvas->transform(), {800, 200})->gameObject()->AddComponent<Text>();
  t->supportRichText = true;
  t->color = {1, 1, 1, 0.5f};
  t->text = "a<color=#FF0000>b</color><b>c</b><oops";
  UiDrawList list;
  // Populate is called directly, without BuildDrawLists, so the items carry the text's own alpha
  // and no group's.
  UI::ForEachGraphic(*canvas, [&](Graphic& g, const GraphicContext& ctx, const GroupState&) {
    g.Populate(list, ctx);
  });
  ASSERT_EQ(list.items.size(), 5u);
  EXPECT_EQ(list.items[0].textRun.text, "a");
  EXPECT_EQ(list.items[1].textRun.text, "b");
  EXPECT_EQ(list.items[1].color, glm::vec4(1, 0, 0, 0.5f));  // the tag's colour, the text's alpha
  EXPECT_EQ(list.items[2].textRun.text, "c");
  EXPECT_EQ(list.items[3].textRun.text, "c");
  // Bold is the same run drawn again, shifted a little to the right.
  EXPECT_GT(list.items[3].textRun.rect.x, list.items[2].textRun.rect.x);
  EXPECT_EQ(list.items[4].textRun.text, "<oops");
  EXPECT_GT(t->preferredWidth(), 0);
}
