// The input panel examined by an owner, on frames or on physics steps, with
// the pointer injected like a finger.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/InputPanel.h"

using namespace Engine;
using MyLib::UI::InputPanel;
using Events = std::vector<std::pair<std::string, glm::vec2>>;

namespace {

// Examines the panel the way its owner would: every frame, or every physics step.
class PanelOwner : public Behaviour {
 public:
  InputPanel* panel = nullptr;
  bool onSteps = false;
  void Update() override {
    // The owner drives the panel by calling UpdateTouch. The flag picks one of the two callbacks,
    // so the panel is never examined from both in the same test.
    if (!onSteps) panel->UpdateTouch();
  }
  void FixedUpdate() override {
    // Physics steps do not match frames: a frame may hold none or several, so the panel may be
    // examined any number of times per frame.
    if (onSteps) panel->UpdateTouch();
  }
};

class InputPanelTest : public TestSupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterFrameworkTypes();
    // 400 x 200 reference units at the centre: (170, 430)-(370, 530) on a 540 x 960 screen.
    panel = MakeRect("Panel", canvas->transform(), {400, 200})
                ->gameObject()
                ->AddComponent<InputPanel>();
    panel->Init(nullptr);
    owner = GameObject::Create("Owner")->AddComponent<PanelOwner>();
    owner->panel = panel;
    Frames(1);
  }

  // Kept out of SetUp so that one test can run the panel with no callbacks set.
  void Listen() {
    panel->OnInputDown = [this](glm::vec2 p) { events.emplace_back("down", p); };
    panel->OnInputDrag = [this](glm::vec2 p) { events.emplace_back("drag", p); };
    panel->OnInputUp = [this](glm::vec2 p) { events.emplace_back("up", p); };
  }
  void Press(glm::vec2 p) {
    Input::InjectPointerDown(p);
    // Each helper injects one change and runs one frame, so each change gets its own examination
    // and the recorded events can be listed exactly.
    Frames(1);
  }
  void MoveTo(glm::vec2 p) {
    Input::InjectPointerMove(p);
    Frames(1);
  }
  void Lift(glm::vec2 p) {
    Input::InjectPointerUp(p);
    Frames(1);
  }

  InputPanel* panel = nullptr;
  PanelOwner* owner = nullptr;
  Events events;
};

struct PressCase {
  glm::vec2 point;
  bool inside;
};

class InputPanelPressTest : public InputPanelTest,
                            public ::testing::WithParamInterface<PressCase> {};

// The bounds are closed on all four sides: x = 170 and x = 370 are inside, while 169 and 371 are
// not, and likewise for y with 430 and 530.
TEST_P(InputPanelPressTest, EdgesCountAsInside) {
  Listen();
  Press(GetParam().point);
  if (GetParam().inside) {
    EXPECT_EQ(events, (Events{{"down", GetParam().point}}));
    EXPECT_TRUE(panel->IsDown);
  } else {
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(panel->IsDown);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, InputPanelPressTest,
                         ::testing::Values(PressCase{{170, 430}, true}, PressCase{{370, 530}, true},
                                           PressCase{{170, 530}, true}, PressCase{{270, 480}, true},
                                           PressCase{{169, 480}, false},
                                           PressCase{{371, 480}, false},
                                           PressCase{{270, 429}, false},
                                           PressCase{{270, 531}, false}));

TEST_F(InputPanelTest, DragReportsEveryExaminationAndItsMovement) {
  Listen();
  Press({270, 480});
  MoveTo({300, 490});
  // The movement since the last examination: (300, 490) minus (270, 480).
  EXPECT_EQ(panel->MoveValue, glm::vec2(30, 10));
  Frames(1);  // held still: still a drag, with no movement
  EXPECT_EQ(panel->MoveValue, glm::vec2(0, 0));
  Lift({300, 490});
  // Two drags, one for the move and one for the frame held still. The frame of the release reports
  // only the up, with no drag before it.
  EXPECT_EQ(
      events,
      (Events{
          {"down", {270, 480}}, {"drag", {300, 490}}, {"drag", {300, 490}}, {"up", {300, 490}}}));
  EXPECT_EQ(panel->StartTouchPosition, glm::vec2(270, 480));
  EXPECT_FALSE(panel->IsDown);
}

TEST_F(InputPanelTest, DraggingOutEndsAtTheLastInsidePositionAndComingBackDoesNotRestart) {
  Listen();
  Press({270, 480});
  MoveTo({350, 480});
  // x = 400 is past the right edge at 370, so the touch ends here and the up carries (350, 480),
  // the last position seen inside.
  MoveTo({400, 480});  // off the panel, finger still down
  EXPECT_FALSE(panel->IsDown);
  EXPECT_EQ(panel->MoveValue, glm::vec2(0, 0));
  // A touch begins only with a press inside. Entering with the finger already down starts nothing,
  // and the later lift adds no second up.
  MoveTo({300, 480});  // back inside while held
  Frames(2);
  Lift({300, 480});
  EXPECT_EQ(events, (Events{{"down", {270, 480}}, {"drag", {350, 480}}, {"up", {350, 480}}}));
}

TEST_F(InputPanelTest, DisablingThePanelDuringATouchEndsIt) {
  Listen();
  Press({270, 480});
  panel->SetEnable(false);
  Frames(1);
  EXPECT_EQ(events, (Events{{"down", {270, 480}}, {"up", {270, 480}}}));
  EXPECT_FALSE(panel->IsDown);
  // Shown again under a finger that is still held: no touch until it is pressed again.
  panel->SetEnable(true);
  Frames(2);
  Lift({270, 480});
  Press({270, 480});
  // Down and up from the first touch, then the new down. The frames held after the panel was shown
  // again and the lift added nothing.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back().first, "down");
}

TEST_F(InputPanelTest, APressInAFrameWithoutAPhysicsStepBeginsNoTouch) {
  Listen();
  owner->onSteps = true;
  // The press happens in a frame where the panel is not examined. By the next physics step it is a
  // held pointer and no longer a new press, so no touch may begin.
  Time::SetTimeScale(0);  // no physics steps at all
  Input::InjectPointerDown({270, 480});
  runtime->Frame(0.05f);
  ASSERT_EQ(runtime->fixedStepsLastFrame(), 0);
  Time::SetTimeScale(1);
  // A frame of 0.05 s is longer than two fixed steps of 0.02 s, so the panel is sure to be
  // examined in it.
  runtime->Frame(0.05f);
  ASSERT_GT(runtime->fixedStepsLastFrame(), 0);
  EXPECT_TRUE(events.empty());
  Input::InjectPointerUp({270, 480});
  runtime->Frame(0.05f);
  Input::InjectPointerDown({270, 480});
  runtime->Frame(0.05f);
  ASSERT_GT(runtime->fixedStepsLastFrame(), 0);
  ASSERT_FALSE(events.empty());
  // Only the first event is compared, since further steps in the same frame may add drags after
  // the down.
  EXPECT_EQ(events.front(), (std::pair<std::string, glm::vec2>{"down", {270, 480}}));
}

TEST_F(InputPanelTest, WithoutCallbacksTheStateStillChanges) {
  Press({200, 450});
  EXPECT_TRUE(panel->IsDown);
  EXPECT_EQ(panel->StartTouchPosition, glm::vec2(200, 450));
  MoveTo({220, 460});
  EXPECT_EQ(panel->MoveValue, glm::vec2(20, 10));
  // The old position is that of the examination before, which is what the movement is measured
  // from: (220, 460) minus (200, 450) gives (20, 10).
  EXPECT_EQ(panel->OldTouchPosition, glm::vec2(200, 450));
  Lift({220, 460});
  EXPECT_FALSE(panel->IsDown);
  EXPECT_EQ(panel->CurrentTouchPosition, glm::vec2(220, 460));
}

}  // namespace
