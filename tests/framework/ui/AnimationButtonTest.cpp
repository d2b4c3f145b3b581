// Animated buttons pressed through injected input and the UI event system,
// with the shipped button state machine.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/AnimationButton.h"

using namespace Engine;
using MyLib::UI::AnimationButton;
using Calls = std::vector<std::string>;

namespace {
// The disabled mask is set in content; this stands in for the scene file.
class MaskedButton : public AnimationButton {
 public:
  // Exposes the inherited _disabledMask so that SetUp can attach a plain child object; SetEnable
  // then works on it as on a mask set in a scene.
  void SetMask(GameObject* m) { _disabledMask = m; }
};

// Builds one button under the UI canvas and records what its clicks run in calls, in order. Tests
// compare the whole list, so a missing, extra or misplaced call fails them.
class AnimationButtonTest : public TestSupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterFrameworkTypes();
    controller = Assets::LoadSync("UI/AnimationButton.controller");
    ASSERT_TRUE(controller.As<AnimatorController>());
    // 400 x 200 reference units at the centre: (170, 430)-(370, 530) on a 540 x 960 screen.
    GameObject* go = MakeImage("Button", canvas->transform(), {400, 200})->gameObject();
    go->AddComponent<Button>();
    animator = go->AddComponent<Animator>();
    animator->SetController(controller.As<AnimatorController>());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    mask = GameObject::Create("Mask", go->transform());
    mask->SetActive(false);
    button = go->AddComponent<MaskedButton>();
    button->SetMask(mask);
    AnimationButton::OnClickCommonAction = [this](AnimationButton* b) {
      // The hook is handed the button that was clicked. A call made for another button gets a
      // different text, so it breaks the list comparison instead of passing as "common".
      calls.push_back(b == button ? "common" : "common from another");
    };
    Frames(1);
  }
  void TearDown() override {
    // The hook is static and its lambda captures this fixture, so it has to go before the fixture
    // does; a click in a later test would otherwise call into a destroyed object.
    AnimationButton::OnClickCommonAction = nullptr;
    controller.Release();
    UiFixture::TearDown();
  }
  void InitButton(bool ignoreCommon) {
    button->Init([this] { calls.push_back("click"); }, ignoreCommon);
  }
  bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  LoadHandle controller;
  Animator* animator = nullptr;
  GameObject* mask = nullptr;
  MaskedButton* button = nullptr;
  Calls calls;
};

TEST_F(AnimationButtonTest, ClickRunsItsActionThenTheCommonOne) {
  InitButton(false);
  Input::InjectPointerDown({200, 450});
  Frames(6);
  EXPECT_TRUE(button->IsDown);
  EXPECT_TRUE(InState("Down"));
  Input::InjectPointerUp({210, 460});
  Frames(1);
  EXPECT_EQ(calls, (Calls{"click", "common"}));
  // The position kept is that of the press, (200, 450), not of the release at (210, 460).
  EXPECT_EQ(button->ScreenPosition, glm::vec2(200, 450));
  EXPECT_TRUE(InState("Up"));
  // Up is a passing state: given some frames with no further input, the state machine goes back to
  // Normal by itself.
  Frames(20);
  EXPECT_TRUE(InState("Normal"));
}

TEST_F(AnimationButtonTest, IgnoringTheCommonActionClicksSilently) {
  InitButton(true);
  Tap({270, 480});
  EXPECT_EQ(calls, Calls{"click"});
}

struct SlideCase {
  // Counted from the frame that handles the move off the button to the frame that handles the
  // release, so 1 means the very next frame.
  int framesBetweenExitAndRelease;
  float timeScale;
  bool clicks;
};

class AnimationButtonSlideTest : public AnimationButtonTest,
                                 public ::testing::WithParamInterface<SlideCase> {};

// A release within one fixed step (0.02 s) of sliding off still clicks; while
// the game is paused, game time stands still, so any later release does too.
TEST_P(AnimationButtonSlideTest, ReleaseAfterSlidingOff) {
  InitButton(false);
  Time::SetTimeScale(GetParam().timeScale);
  Input::InjectPointerDown({270, 480});
  Frames(1);
  Input::InjectPointerMove({270, 700});
  Frames(1);
  EXPECT_FALSE(button->IsDown);
  // The release below takes a frame of its own, hence one less here: a count of 1 waits for no
  // extra frame, a count of 30 waits for 29.
  Frames(GetParam().framesBetweenExitAndRelease - 1);
  Input::InjectPointerUp({270, 700});
  Frames(1);
  EXPECT_EQ(calls, GetParam().clicks ? (Calls{"click", "common"}) : Calls{});
  if (!GetParam().clicks) {
    EXPECT_TRUE(InState("Normal"));
  }
}

// With frames of 1/60 s, one frame is about 0.017 s, inside the 0.02 s limit, and two are about
// 0.033 s, outside it. Thirty frames are half a second of real time, yet at time scale 0 no game
// time passes and the click still counts.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationButtonSlideTest,
                         ::testing::Values(SlideCase{1, 1, true}, SlideCase{2, 1, false},
                                           SlideCase{30, 1, false}, SlideCase{30, 0, true}));

TEST_F(AnimationButtonTest, ADisabledButtonNeverClicksAndShowsItsMask) {
  InitButton(false);
  button->SetEnable(false);
  EXPECT_TRUE(mask->activeSelf());
  Tap({270, 480});
  EXPECT_TRUE(calls.empty());
  button->SetEnable(true, true);  // the mask is left as it is
  EXPECT_TRUE(mask->activeSelf());
  button->SetEnable(true);
  EXPECT_FALSE(mask->activeSelf());
  Tap({270, 480});
  EXPECT_EQ(calls, (Calls{"click", "common"}));
}

// A click runs only the top action and leaves it in place; only PopClickAction removes it. Here
// "dialog" covers "click", the first pop uncovers "click", and the second pop removes even the
// action given to Init.
TEST_F(AnimationButtonTest, PushedActionsRunOnTopUntilPopped) {
  InitButton(false);
  button->PushClickAction([this] { calls.push_back("dialog"); });
  Tap({270, 480});
  button->PopClickAction();
  Tap({270, 480});
  button->PopClickAction();
  Tap({270, 480});  // nothing of its own left: the common action still runs
  EXPECT_EQ(calls, (Calls{"dialog", "common", "click", "common", "common"}));
}

TEST_F(AnimationButtonTest, CloseDuringOpenKillsTheOpenAndShrinksFromFullSize) {
  InitButton(false);
  animator->SetEnabled(false);  // its clips scale the button too
  // The setup applies the starting look at once, alpha 0 and scale 0.5, before any frame runs.
  button->SetupOpenAnimation(0.5f, 0.2f, false);
  auto* group = button->gameObject()->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(button->transform()->localScale().x, 0.5f);
  button->PlayOpenAnimation([this] { calls.push_back("opened"); });
  // Three frames are about 0.05 s of the 0.2 s opening, so the alpha has to be strictly between
  // its ends when the close interrupts it.
  Frames(3);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  button->PlayCloseAnimation([this] { calls.push_back("closed"); });
  Frames(1);
  EXPECT_GT(group->alpha, 0.9f);  // first step near full size and opacity
  EXPECT_GT(button->transform()->localScale().x, 0.95f);
  // Twenty frames are about 0.33 s, enough for the 0.2 s close and for the opening too, had it
  // survived. That "opened" is absent shows that a killed opening drops its callback.
  Frames(20);
  EXPECT_EQ(calls, Calls{"closed"});
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(button->transform()->localScale().x, 0.5f);
}

TEST_F(AnimationButtonTest, AfterOpeningTheButtonStaysDisabledUntilEnabled) {
  InitButton(false);
  button->SetupOpenAnimation(0.8f, 0.1f, false);
  button->PlayOpenAnimation([this] { calls.push_back("opened"); });
  Frames(10);
  EXPECT_EQ(calls, Calls{"opened"});
  // The opening finishes and reports, but input is still refused: the tap below adds nothing to
  // calls until SetEnable(true).
  EXPECT_FALSE(button->IsEnabled);
  Tap({270, 480});
  EXPECT_EQ(calls, Calls{"opened"});
  button->SetEnable(true);
  Tap({270, 480});
  EXPECT_EQ(calls, (Calls{"opened", "click", "common"}));
}

}  // namespace
