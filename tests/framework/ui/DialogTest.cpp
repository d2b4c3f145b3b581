// The exit confirmation and the video notice from their shipped scenes, and
// the back key over stacked dialogs.
#include "engine/core/Application.h"
#include "framework/ui/ApplicationExitConfirmDialog.h"
#include "framework/ui/DialogFixture.h"
#include "framework/ui/UnableWatchVideoDialog.h"

using namespace Engine;
using MyLib::UI::ApplicationExitConfirmDialog;
using Project::Common::UI::UnableWatchVideoDialog;
using Calls = std::vector<std::string>;

namespace {
// These names serve both to wait for a dialog and to look up its scene, so they must match the
// scene names exactly.
constexpr const char* ExitScene = "ApplicationExitConfirmDialog";
constexpr const char* VideoScene = "UnableWatchVideoDialog";
// Screen points (540 x 960) of the shipped layouts.
constexpr glm::vec2 ExitCloseButton{170, 390};
constexpr glm::vec2 ExitQuitButton{370, 390};
constexpr glm::vec2 Outside{270, 900};
}  // namespace

class DialogTest : public TestSupport::DialogFixture {};

TEST_F(DialogTest, ExitDialogPausesUntilItsSceneIsGone) {
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  // Input goes off inside the OpenDialog call, before the scene has loaded. WaitOpen depends on
  // this, since it takes input being back on as the sign that the dialog is open.
  EXPECT_FALSE(eventSystem->enabled());
  ASSERT_TRUE(WaitOpen(ExitScene));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(back->ActionCount(), 1);
  Tap(ExitCloseButton);
  // The dialog's own buttons report through the common button action, while a tap outside or the
  // back key reports "click" through the dialog host.
  EXPECT_EQ(calls, Calls{"common"});
  // The back action is removed as soon as closing begins, not when the scene unloads, so a press
  // during the closing animation cannot close the dialog twice.
  EXPECT_EQ(back->ActionCount(), 0);
  // Paused for as long as the scene is there.
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        // The condition doubles as a check on every frame polled: time may run again only once the
        // scene is gone.
        EXPECT_TRUE(Time::TimeScale() == 0.0f || !SceneManager::GetSceneByName(ExitScene));
        return Time::TimeScale() == 1.0f;
      },
      120));
  EXPECT_EQ(SceneManager::GetSceneByName(ExitScene), nullptr);
  EXPECT_TRUE(eventSystem->enabled());
  EXPECT_TRUE(back->IsEnable());
  EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(DialogTest, ExitButtonQuits) {
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(ExitScene));
  Input::InjectPointerDown(ExitQuitButton);
  Frames(1);
  Input::InjectPointerUp(ExitQuitButton);
  // The quit request has to be up after the single frame that handles the release, with no closing
  // animation first.
  runtime->Frame(Runtime::HeadlessFrame);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(calls, Calls{"common"});
}

TEST_F(DialogTest, TappingOutsideClicksAndCloses) {
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(ExitScene));
  Tap(Outside);
  EXPECT_EQ(calls, Calls{"click"});
  EXPECT_TRUE(WaitGone(ExitScene));
  // Leaves one frame after the scene has gone for the time scale to be restored.
  Frames(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(DialogTest, BackKeyClosesTheTopDialogThenRunsTheGenericAction) {
  int generic = 0;
  back->SetGenericAction([&] { ++generic; });
  UnableWatchVideoDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(VideoScene));
  EXPECT_EQ(Time::TimeScale(), 1.0f);  // the notice does not pause
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(ExitScene));
  ASSERT_EQ(back->ActionCount(), 2);

  Back();
  ASSERT_TRUE(WaitGone(ExitScene));
  Frames(1);
  EXPECT_NE(SceneManager::GetSceneByName(VideoScene), nullptr);
  EXPECT_EQ(calls, Calls{"click"});
  // The notice is still open, but it does not pause, so closing the exit dialog alone brings time
  // back.
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  Back();
  ASSERT_TRUE(WaitGone(VideoScene));
  EXPECT_EQ(calls, (Calls{"click", "click"}));
  // Each press was taken by a dialog, so the generic action has not run until the stack is empty.
  EXPECT_EQ(generic, 0);
  Frames(1);
  Back();
  EXPECT_EQ(generic, 1);
}

TEST_F(DialogTest, ClosingByItsButtonLeavesTheBackKeyToTheDialogBelow) {
  UnableWatchVideoDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(VideoScene));
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  ASSERT_TRUE(WaitOpen(ExitScene));
  Tap(ExitCloseButton);
  ASSERT_TRUE(WaitGone(ExitScene));
  Frames(1);
  // Closing by the button has to remove the exit dialog's own entry, taking the count from 2 to 1.
  // If it stayed, the next press would go to a dialog that no longer exists and the notice would
  // stay open.
  EXPECT_EQ(back->ActionCount(), 1);
  Back();
  EXPECT_TRUE(WaitGone(VideoScene));
}

TEST_F(DialogTest, BackKeyDuringTheOpeningAnimationIsIgnored) {
  ApplicationExitConfirmDialog::OpenDialog(eventSystem);
  // Waits for the scene only, not with WaitOpen, because the press has to land before the opening
  // animation ends.
  ASSERT_TRUE(runtime->RunUntil([&] { return SceneManager::GetSceneByName(ExitScene); }, 60));
  Frames(1);  // the dialog has started and is animating open
  ASSERT_FALSE(eventSystem->enabled());
  Back();
  ASSERT_TRUE(WaitOpen(ExitScene));
  // Time for a wrongly queued press to take effect; the dialog must still be there with its back
  // action unused.
  Frames(10);
  EXPECT_NE(SceneManager::GetSceneByName(ExitScene), nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(back->ActionCount(), 1);
}
