// Sliders, toggles and scroll views driven by injected drags.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

class SliderTest : public TestSupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Track 800 units wide at the centre: pixels 70 to 470, y 455 to 505.
    RectTransform* rt = MakeRect("Slider", canvas->transform(), {800, 100});
    rt->gameObject()->AddComponent<Image>();
    slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", rt, {0, 0});
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    slider->fillRect = fill;
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    Frames(1);
  }

  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Input::InjectPointerDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(from + (to - from) * (float(i) / float(steps)));
      Frames(1);
    }
    Input::InjectPointerUp(to);
    Frames(1);
  }

  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressSetsAndDragFollowsWithinRange) {
  Input::InjectPointerDown({170, 480});  // a quarter along
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 12.5f);
  Input::InjectPointerMove({270, 480});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 15);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
  Input::InjectPointerMove({900, 480});  // past the end and off the slider
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  Input::InjectPointerMove({-50, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  Input::InjectPointerUp({-50, 100});
  Frames(1);
  EXPECT_EQ(changes, (std::vector<float>{12.5f, 15, 20, 10}));
}

TEST_F(SliderTest, WholeNumbersAndSilentSetting) {
  slider->wholeNumbers = true;
  Drag({70, 480}, {236, 480}, 4);  // 41.5 % of the track
  EXPECT_FLOAT_EQ(slider->value(), 14);
  changes.clear();
  slider->SetValueWithoutNotify(99);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ToggleFlipsOnClickAndShowsItsMark) {
  RectTransform* rt = MakeRect("Toggle", canvas->transform(), {200, 200}, {0, 600});
  rt->gameObject()->AddComponent<Image>();
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  toggle->graphic = MakeImage("Check", rt, {100, 100});
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&seen](bool v) { seen.push_back(v); });
  Frames(1);
  EXPECT_FALSE(toggle->graphic->enabled());
  Tap({270, 780});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
  Tap({270, 780});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(SliderTest, ScrollViewDragsContentAndClampsAtTheEnds) {
  // A 400 x 400 unit view over 400 x 1200 units of content, top-aligned.
  RectTransform* view = MakeRect("View", canvas->transform(), {400, 400}, {0, 500});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 1200});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  scroll->content = content;
  scroll->horizontal = false;
  scroll->inertia = false;  // held exactly where each drag leaves it
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // showing the top

  // Pixels: the view spans y 630 to 830. Drag up by 100 px in steps of 20:
  // the first step crosses the drag threshold, the other 80 px (160 units) scroll.
  Drag({270, 700}, {280, 800}, 5);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 160);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.8f);
  Drag({270, 640}, {270, 1240}, 5);  // far past the bottom end
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
  Drag({270, 820}, {270, 100}, 5);  // and back past the top
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(SliderTest, DragOnAButtonInsideAScrollViewTakesItsClick) {
  RectTransform* view = MakeRect("View", canvas->transform(), {400, 400}, {0, 500});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {400, 1200});
  scroll->content = content;
  Image* item = MakeImage("Item", content, {400, 200});
  auto* button = item->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&clicks] { ++clicks; });
  Frames(1);
  Drag({270, 730}, {270, 760}, 3);
  EXPECT_EQ(clicks, 0);
  Tap({270, 730});
  EXPECT_EQ(clicks, 1);
}
