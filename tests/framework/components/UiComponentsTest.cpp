// Typewriter texts, the pager, button colour sync and gauges, driven by frames and injected input.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiFixture.h"
#include "framework/components/ButtonColorSync.h"
#include "framework/components/Gauges.h"
#include "framework/components/ScrollViews.h"
#include "framework/components/TextEffects.h"

using namespace Engine;

// Every widget under test is built directly under the fixture's canvas, and progress is counted in
// whole frames. The expected counts work out at 60 frames a second.
class UiComponentsTest : public TestSupport::UiFixture {
 protected:
  // Makes a fresh object for each call, so a test that asks for the same name twice gets two
  // separate components.
  template <class T>
  T* Add(const std::string& name, glm::vec2 size = {400, 400}) {
    return MakeRect(name, canvas->transform(), size)->gameObject()->AddComponent<T>();
  }
  // Frames until `done`, at most `max`; how many it took.
  template <class F>
  int FramesUntil(F done, int max = 600) {
    // The condition is tested before each frame, so one that already holds gives 0. One that never
    // holds gives max, which then fails the caller's own expectation instead of hanging the run.
    int n = 0;
    while (!done() && n < max) Frames(1), ++n;
    return n;
  }
};

TEST_F(UiComponentsTest, TypewriterRevealsCodePointsOnRealTimeAndEndsAtOnceWhenThereIsNoTime) {
  struct Case {
    std::string text;
    float interval;
    int endFrame;  // frames after the start until the end is raised
  } cases[] = {
      {"abcdefghijklmnopqrst", 0.05f, 60},  // 1 s of real time, also at time scale 0
      {"", 0.05f, 1},                       // nothing to show: the first frame
      {"abc", 0, 1},                        // no time per character: the first frame
      {"阶段ab", 0.25f, 60},                // four code points, not eight bytes
  };
  // At scale 0 game time stands still, so a reveal driven by it would run into the 600-frame
  // limit. The scale is shared by the whole engine and is put back to 1 at the end of the test.
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    auto* t = Add<TextWithCaptionSpeed>("T");
    int ends = 0;
    t->BeginChangingCaption(c.text, c.interval, [&ends] { ++ends; });
    const int frames = FramesUntil([&] { return !t->IsChangingCaption(); });
    // Twenty characters at 0.05 s and four at 0.25 s both take 1 s, which is 60 frames. Counting
    // the eight bytes of the last text would give 2 s and 120 frames. The tolerance of one frame
    // absorbs rounding of the accumulated time.
    EXPECT_NEAR(frames, c.endFrame, 1) << c.text;
    EXPECT_EQ(ends, 1) << c.text;
    EXPECT_EQ(t->text, c.text);
  }
  auto* t = Add<TextWithCaptionSpeed>("T");
  t->BeginChangingCaption("阶段ab", 0.25f);
  // 31 frames are about 0.517 s, just past the second step at 0.5 s, so rounding cannot leave the
  // second character out.
  Frames(31);  // half way: two whole characters, never a part of one
  EXPECT_EQ(t->text, "阶段");
  Time::SetTimeScale(1);
}

// Callbacks pile up on the component instead of being replaced: the first end adds "A", and the
// second end runs both and adds "AB", hence "AAB".
TEST_F(UiComponentsTest, EveryCallbackGivenRunsAtEachLaterEndAndImmidiateEndShowsAll) {
  auto* t = Add<RichTextWithCaptionSpeed>("T");
  std::string calls;
  t->BeginChangingCaption("ab", 0.05f, [&] { calls += "A"; });
  FramesUntil([&] { return !t->IsChangingCaption(); });
  t->BeginChangingCaption("cdef", 0.05f, [&] { calls += "B"; });
  // Four frames are about 0.067 s, time for one of the four characters, so the tag that hides the
  // rest must still be in the text.
  Frames(4);
  EXPECT_NE(t->text.find(RichTextWithCaptionSpeed::HiddenTag), std::string::npos);
  t->ImmidiateEnd();
  EXPECT_EQ(calls, "AAB");
  // The tag pair stays after the end with nothing inside it, so code that compares the finished
  // text must expect it.
  EXPECT_EQ(t->text, std::string("cdef") + RichTextWithCaptionSpeed::HiddenTag + "</color>");
}

TEST_F(UiComponentsTest, PagerClampsTakesTimeByDistanceAndSurvivesNoPagesAndNoWidth) {
  RectTransform* view = MakeRect("View", canvas->transform(), {400, 400});
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = MakePageRow(view, 5);
  view->gameObject()->SetActive(false);
  auto* pager = view->gameObject()->AddComponent<PageScrollRect>();
  pager->content = content;
  view->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_FLOAT_EQ(pager->PageWidth(), 400);
  std::vector<int> events;
  pager->OnPageChanged().Add([&](int i) { events.push_back(i); });

  pager->ChangePage(1);
  const int one = FramesUntil([&] { return events.size() == 1; });
  pager->ChangePage(4);
  const int three = FramesUntil([&] { return events.size() == 2; });
  EXPECT_NEAR(three, 3 * one, 2);
  pager->ChangePage(10);  // already on the last page: no change, no event
  pager->ChangePage(4);
  Frames(30);
  EXPECT_EQ(events, (std::vector<int>{1, 4}));
  pager->ChangePage(-3);
  FramesUntil([&] { return events.size() == 3; });
  EXPECT_EQ(events.back(), 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);

  // Every child is a page, hidden ones too.
  for (Transform* c : content->children()) c->gameObject()->SetActive(false);
  pager->ImmediateChangePage(9);
  EXPECT_EQ(pager->PageIndex(), 4);
  EXPECT_EQ(pager->PageCount(), 5);
  // No grid, so no page width: a release leaves the content as it was, never NaN.
  RectTransform* bare = MakeRect("Bare", canvas->transform(), {400, 400});
  bare->gameObject()->AddComponent<Image>();
  auto* flat = bare->gameObject()->AddComponent<PageScrollRect>();
  flat->content = MakeRect("C", bare, {1200, 400});
  // No pages: nothing to go to.
  flat->ChangePage(2);
  flat->ImmediateChangePage(2);
  EXPECT_EQ(flat->PageIndex(), 0);
  Input::InjectPointerDown({270, 480});
  Frames(1);
  Input::InjectPointerMove({200, 480});
  Frames(1);
  Input::InjectPointerUp({150, 480});
  Frames(5);
  EXPECT_FALSE(std::isnan(flat->content->anchoredPosition().x));
}

// The label's own colour has to be remembered separately from what it shows. If a half-faded
// colour were taken as the new base, each cut would shift the result a little further.
TEST_F(UiComponentsTest, ABreakInTheMiddleOfAFadeNeverDriftsFromTheOwnColours) {
  Image* image = Add<Image>("Button");
  auto* button = image->gameObject()->AddComponent<Button>();
  button->transition = Selectable::Transition::ColorTint;
  button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
  button->colors.fadeDuration = 0.2f;
  Text* label =
      MakeRect("Label", image->transform(), {100, 50})->gameObject()->AddComponent<Text>();
  label->color = {1, 0.8f, 0.6f, 1};
  auto* sync = image->gameObject()->AddComponent<SyncButtonColor>();
  (void)sync;
  Frames(1);
  // Four frames are about 0.067 s of a 0.2 s fade, so each toggle lands in the middle of one.
  // After four toggles the button is interactable again.
  for (int round = 0; round < 4; ++round) {  // cut every fade short
    button->interactable = !button->interactable;
    Frames(4);
  }
  button->interactable = false;
  Frames(30);
  // The tint multiplies the label's own colour: 1, 0.8 and 0.6 times 0.5 give 0.5, 0.4 and 0.3.
  // The comparison is exact, so even a small leftover of the fade would fail.
  EXPECT_EQ(label->color, glm::vec4(0.5f, 0.4f, 0.3f, 1));
  button->interactable = true;
  Frames(30);
  EXPECT_EQ(label->color, glm::vec4(1, 0.8f, 0.6f, 1));
}

// A press tints the button's graphics; sliding off and back on while held takes the tint off and
// on again; the release ends it. Without a press, passing over does nothing.
TEST_F(UiComponentsTest, PressedColourFollowsPressLeaveEnterAndRelease) {
  Image* image = Add<Image>("Button", {400, 200});
  auto* button = image->gameObject()->AddComponent<Button>();
  button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Text* label =
      MakeRect("Label", image->transform(), {100, 50})->gameObject()->AddComponent<Text>();
  const glm::vec4 own{1, 0.8f, 0.6f, 1}, pressed{0.5f, 0.4f, 0.3f, 1};
  label->color = own;
  image->gameObject()->AddComponent<SyncButtonPressedColor>();
  const glm::vec2 on{270, 480}, off{270, 60};
  enum class Act { Move, Down, Up };
  const struct {
    const char* step;
    Act act;
    glm::vec2 at;
    glm::vec4 colour;
  } steps[] = {
      {"pass over", Act::Move, on, own},       {"press", Act::Down, on, pressed},
      {"leave", Act::Move, off, own},          {"enter", Act::Move, on, pressed},
      {"release", Act::Up, on, own},           {"leave unpressed", Act::Move, off, own},
      {"enter unpressed", Act::Move, on, own},
  };
  Frames(1);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.act == Act::Move) Input::InjectPointerMove(s.at);
    if (s.act == Act::Down) Input::InjectPointerDown(s.at);
    if (s.act == Act::Up) Input::InjectPointerUp(s.at);
    Frames(12);  // past the fade of 0.1 s
    EXPECT_EQ(label->color, s.colour);
  }
}

// The marquee: in from the parent's right edge at three times its speed, two seconds at rest,
// out to its own width past the left edge, half a second away, then in again.
TEST_F(UiComponentsTest, AutoScrollTextRunsItsPhasesInTurn) {
  RectTransform* parent = MakeRect("Window", canvas->transform(), {400, 100});
  RectTransform* text = MakeRect("Marquee", parent, {600, 100});
  auto* scroll = text->gameObject()->AddComponent<AutoScrollText>();
  ASSERT_FLOAT_EQ(scroll->speed, 100);
  const auto x = [text] { return text->anchoredPosition().x; };
  const struct {
    int frame;  // of 1/60 s since the start
    float x;
  } samples[] = {
      {40, 400 - 300 * 40 / 60.0f},  // coming in fast
      {79, 5},                       // just before the left edge
      {81, 0},
      {199, 0},                   // resting
      {260, -100 * 59 / 60.0f},   // going out at its own speed
      {555, -100 * 354 / 60.0f},  // nearly its width past the edge
      {565, -600},
      {585, -600},                   // away
      {600, 400 - 300 * 8 / 60.0f},  // in again, for eight frames
  };
  int frame = 0;
  for (const auto& s : samples) {
    Frames(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(x(), s.x, 6) << "frame " << frame;
  }
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);  // each showing starts from the right edge
  EXPECT_FLOAT_EQ(x(), 400);
}

TEST_F(UiComponentsTest, GaugesStretchClampAndJumpWhenInactive) {
  RectTransform* bar = MakeRect("Bar", canvas->transform(), {300, 40});
  auto* x = bar->gameObject()->AddComponent<GaugeX>();
  x->gauge = bar;
  // The size the bar has now, 300, becomes the full width, so a half gauge is 150 wide.
  x->Initialize(0.5f);
  EXPECT_FLOAT_EQ(bar->rect().width, 150);
  // Only the drawn width is clamped to 300; the percentage keeps the value it was given, 1.5.
  x->UpdateGauge(1.5f);
  EXPECT_FLOAT_EQ(bar->rect().width, 300);
  EXPECT_FLOAT_EQ(x->Percentage(), 1.5f);
  x->UpdateGauge(-0.2f);
  EXPECT_FLOAT_EQ(bar->rect().width, 0);
  RectTransform* column = MakeRect("Column", canvas->transform(), {40, 200});
  auto* y = column->gameObject()->AddComponent<GaugeY>();
  y->gauge = column;
  y->Initialize(1);
  // The vertical gauge does not stop at zero as the horizontal one does: -0.2 of 200 is a height
  // of -40.
  y->UpdateGauge(-0.2f);
  EXPECT_FLOAT_EQ(column->rect().height, -40);
  // The animation lasts 0.5 s, or 30 frames: 10 frames fall inside it, and 50 in all are well past
  // its end.
  x->GaugeAnimation(0, 1, 0.5f);
  Frames(10);
  EXPECT_GT(x->Percentage(), 0);
  EXPECT_LT(x->Percentage(), 1);
  Frames(40);
  EXPECT_FLOAT_EQ(x->Percentage(), 1);
  bar->gameObject()->SetActive(false);
  // With the object inactive no frames are run, and the percentage reads the first value, 0.25,
  // straight after the call.
  x->GaugeAnimation(0.25f, 0.5f);
  EXPECT_FLOAT_EQ(x->Percentage(), 0.25f);
}
