// Buttons pressed through injected input and the event system.
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;
using Strings = std::vector<std::string>;

// Holds one button with a PointerRecorder beside it, so a test can compare the pointer events that
// reached the object with the clicks the button made of them. Pointer positions are in screen
// pixels, half the canvas's reference units.
class ButtonTest : public TestSupport::UiFixture {
 public:
  // A full-screen image drawn over the button.
  void Cover() { MakeImage("Cover", canvas->transform(), {1080, 1920}); }

 protected:
  void SetUp() override {
    // The base set-up comes first, since the canvas used below comes from it.
    UiFixture::SetUp();
    // 400 x 200 reference units at the centre: (170, 430)-(370, 530) on a 540 x 960 screen.
    image = MakeImage("Button", canvas->transform(), {400, 200});
    button = image->gameObject()->AddComponent<Button>();
    recorder = image->gameObject()->AddComponent<TestSupport::PointerRecorder>();
    button->onClick.Add([this] { ++clicks; });
    Frames(1);
  }

  Image* image = nullptr;
  Button* button = nullptr;
  TestSupport::PointerRecorder* recorder = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, TapGivesDownUpClickThenExit) {
  Input::InjectPointerDown({270, 480});
  Frames(1);
  EXPECT_EQ(recorder->events, Strings{"down"});
  Input::InjectPointerUp({270, 480});
  Frames(1);
  // The release ends the hover as well, so a tap without any movement still closes with an exit,
  // after the click.
  EXPECT_EQ(recorder->events, (Strings{"down", "up", "click", "exit"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EdgesOfTheRectangleCount) {
  Tap({170, 430});
  // The first tap is on the lower corner and this one on the opposite corner; both edges belong to
  // the button. The tap at 169 is one pixel outside and adds nothing.
  Tap({370, 530});
  EXPECT_EQ(clicks, 2);
  Tap({169, 480});
  EXPECT_EQ(clicks, 2);
}

// A way to keep the button from clicking, and the events its object should still receive. The
// function gets the fixture, button, event system and canvas, and changes what it needs.
struct BlockedCase {
  const char* name;
  std::function<void(ButtonTest&, Button*, EventSystem*, Canvas*)> block;
  Strings events;
};

class BlockedButtonTest : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedButtonTest, NoClick) {
  // The block is applied before the press and given a frame, so the whole gesture runs under it.
  GetParam().block(*this, button, eventSystem, canvas);
  Frames(1);
  Input::InjectPointerDown({270, 480});
  Frames(1);
  Input::InjectPointerMove({500, 900});  // only the slide-off case lets this matter
  Frames(1);
  Input::InjectPointerUp({500, 900});
  Frames(1);
  // The events tell the cases apart where the click count can't: an empty list means that the
  // press never reached the object, while down, exit, up means that it did.
  EXPECT_EQ(recorder->events, GetParam().events);
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedButtonTest,
    ::testing::Values(
        BlockedCase{"EventSystemDisabled",
                    [](ButtonTest&, Button*, EventSystem* es, Canvas*) { es->SetEnabled(false); },
                    {}},
        BlockedCase{"GroupBlocksRaycasts",
                    [](ButtonTest&, Button*, EventSystem*, Canvas* c) {
                      // With raycasts blocked off for the group, the pointer finds nothing to
                      // press, so not even a down arrives.
                      c->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    {}},
        BlockedCase{"GroupNotInteractable",
                    [](ButtonTest&, Button*, EventSystem*, Canvas* c) {
                      // The group can still be hit, so the recorder hears the pointer; only the
                      // button's reaction is switched off.
                      c->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
                    },
                    {"down", "exit", "up"}},
        BlockedCase{"ButtonNotInteractable",
                    [](ButtonTest&, Button* b, EventSystem*, Canvas*) { b->interactable = false; },
                    {"down", "exit", "up"}},
        BlockedCase{"PointerLeavesBeforeRelease",
                    [](ButtonTest&, Button*, EventSystem*, Canvas*) {},
                    {"down", "exit", "up"}},
        BlockedCase{"CoveredByAnotherImage",
                    [](ButtonTest& t, Button*, EventSystem*, Canvas*) { t.Cover(); },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, DisablingTheEventSystemMidPressDropsThePress) {
  Input::InjectPointerDown({270, 480});
  Frames(1);
  eventSystem->SetEnabled(false);
  Input::InjectPointerUp({270, 480});
  Frames(1);
  eventSystem->SetEnabled(true);
  Frames(1);
  // Disabling closes the press with an exit and no up. Enabling again must not replay the release
  // that came in between.
  EXPECT_EQ(recorder->events, (Strings{"down", "exit"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HigherSortingOrderCanvasIsHitFirst) {
  Canvas* over = MakeCanvas("Over", 5);
  GameObject* top = MakeImage("Top", over->transform(), {1080, 1920})->gameObject();
  canvas->sortingOrder = 10;
  Frames(1);
  // Order 10 beats the 5 of the canvas above, although that one was made later and covers the
  // screen.
  EXPECT_EQ(UI::Raycast({270, 480}), image->gameObject());
  canvas->sortingOrder = 0;
  // No frame runs after the change, so the raycast has to read the sorting order at the time of
  // the call.
  EXPECT_EQ(UI::Raycast({270, 480}), top);
  // An image that is no raycast target is passed over, and the button below it on the lower canvas
  // is hit.
  top->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UI::Raycast({270, 480}), image->gameObject());
}

TEST_F(ButtonTest, ClickReachesTheButtonThroughAChildText) {
  auto* label =
      MakeRect("Label", image->transform(), {400, 200})->gameObject()->AddComponent<Text>();
  label->text = "OK";
  Frames(1);
  // The text fills the button and is the object actually hit, so the click below counts only if it
  // is passed up to the parent.
  EXPECT_EQ(UI::Raycast({270, 480}), label->gameObject());
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
}
