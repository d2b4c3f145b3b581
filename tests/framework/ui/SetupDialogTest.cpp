// The settings dialog from its shipped scene: the slider reports on release,
// and values reach the settings file only when the dialog closes.
#include "engine/ui/Slider.h"
#include "framework/ui/DialogFixture.h"
#include "framework/ui/SetupDialog.h"

using namespace Engine;
using Project::Common::UI::SetupDialog;
using Calls = std::vector<std::string>;

namespace {
constexpr const char* DialogScene = "SetupDialog";
// Screen points (540 x 960) of the shipped layout: the slider runs from x 95 to 445.
constexpr glm::vec2 SliderMiddle{270, 520};
// With the slider running from 0 to 1 this is about 0.3, as (200 - 95) / 350 = 0.3, well away from
// the starting value of 1.
constexpr glm::vec2 SliderLeft{200, 520};
constexpr glm::vec2 ToggleCentre{380, 425};
constexpr glm::vec2 CloseButton{270, 315};
}  // namespace

// Adds to the dialog fixture what the settings tests share: opening the dialog, moving its slider
// and looking into the settings file. The managers hold the values in use, so a test can tell a
// value that is applied from one that is stored.
class SetupDialogTest : public TestSupport::DialogFixture {
 protected:
  void Open() {
    SetupDialog::OpenDialog(eventSystem);
    ASSERT_TRUE(WaitOpen(DialogScene));
    // The slider belongs to the dialog's scene, so the pointer is good only while that scene is
    // loaded.
    slider = GameObject::Find("VolumeSlider")->GetComponent<Slider>();
  }
  // Leaves the finger down on purpose: the caller has to inject the release, and can check first
  // what has not happened yet.
  void DragSlider() {
    Input::InjectPointerDown(SliderMiddle);
    Frames(1);
    Input::InjectPointerMove(SliderLeft);
    Frames(1);
  }
  bool Stored(const char* tag) {
    return TovraStorageManager::Exists(TovraStorageFilename::Settings_Data, tag);
  }

  Slider* slider = nullptr;
};

TEST_F(SetupDialogTest, ShowsTheStoredValuesAndPausesUntilItsSceneIsGone) {
  // Both values differ from the defaults, so a dialog that ignored the stored ones would be
  // noticed.
  vibration->SaveEnable(false);
  sound->ChangeVolume(SoundType::BGM, 0.4f);
  Open();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_FALSE(GameObject::Find("VibrationToggle")->GetComponent<Engine::Toggle>()->isOn());
  // Filling the slider and the switch with stored values must not count as the user changing them:
  // no click and no buzz.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(bridge->vibrations().empty());
  Tap(CloseButton);
  EXPECT_EQ(calls, Calls{"click"});
  ASSERT_TRUE(runtime->RunUntil([&] { return Time::TimeScale() == 1.0f; }, 120));
  EXPECT_EQ(SceneManager::GetSceneByName(DialogScene), nullptr);
}

TEST_F(SetupDialogTest, TheSliderChangesBothVolumesOnlyWhenReleased) {
  Open();
  const float before = sound->GetVolume(SoundType::BGM);
  DragSlider();
  // Without a real move of the slider, the unchanged volume below would prove nothing.
  ASSERT_NE(slider->value(), before);
  EXPECT_EQ(sound->GetVolume(SoundType::BGM), before);
  EXPECT_TRUE(calls.empty());
  Input::InjectPointerUp(SliderLeft);
  Frames(1);
  EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::BGM), slider->value());
  EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::SE), slider->value());
  EXPECT_EQ(calls, Calls{"quiet click"});
  EXPECT_EQ(bridge->vibrations().size(), 1u);  // the switch shown is on
  // The new volume is in use but not yet in the file; that waits for the dialog to close.
  EXPECT_FALSE(Stored("VolumeBGM"));
}

TEST_F(SetupDialogTest, SwitchingVibrationOffGivesNoBuzzAndOnGivesOne) {
  Open();
  Tap(ToggleCentre);
  EXPECT_EQ(calls, Calls{"quiet click"});
  // The switch is already off when the click is given, so there is no buzz; the tap back on gives
  // exactly one.
  EXPECT_TRUE(bridge->vibrations().empty());
  Tap(ToggleCentre);
  EXPECT_EQ(bridge->vibrations().size(), 1u);
  EXPECT_FALSE(Stored("Vibration"));
}

// What counts at closing is whether a value differs from the one at opening, not whether its
// control was touched: the volume returns to its old value and two taps cancel out.
TEST_F(SetupDialogTest, ClosingUntouchedOrWithTheOldValueBackStoresNothing) {
  Open();
  const float before = slider->value();
  DragSlider();
  Input::InjectPointerUp(SliderLeft);
  Frames(1);
  Input::InjectPointerDown({445, 520});  // back to the old value, 1
  Frames(1);
  Input::InjectPointerUp({445, 520});
  Frames(1);
  ASSERT_EQ(sound->GetVolume(SoundType::BGM), before);
  Tap(ToggleCentre);
  Tap(ToggleCentre);
  Back();
  ASSERT_TRUE(WaitGone(DialogScene));
  EXPECT_FALSE(Stored("VolumeBGM"));
  EXPECT_FALSE(Stored("VolumeSE"));
  EXPECT_FALSE(Stored("Vibration"));
}

TEST_F(SetupDialogTest, ValuesAreStoredWhenItClosesAndReadBackAfterARestart) {
  Open();
  DragSlider();
  Input::InjectPointerUp(SliderLeft);
  Frames(1);
  // Copied now, because the slider is gone once the dialog's scene unloads.
  const float chosen = slider->value();
  Tap(ToggleCentre);  // vibration off
  calls.clear();
  // Releasing the slider has already buzzed while vibration was on, so the close is judged by
  // whether this count grows.
  const size_t buzzes = bridge->vibrations().size();
  Back();
  // One click, vibrating by the switch just stored: off.
  EXPECT_EQ(calls, Calls{"click"});
  EXPECT_EQ(bridge->vibrations().size(), buzzes);
  ASSERT_TRUE(WaitGone(DialogScene));

  // The managers are created anew on the same data directory, so the values below can only have
  // come from the file.
  Restart();
  EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::BGM), chosen);
  EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::SE), chosen);
  EXPECT_FALSE(vibration->IsEnable);
}

TEST_F(SetupDialogTest, LeavingWithoutClosingKeepsNothing) {
  Open();
  DragSlider();
  Input::InjectPointerUp(SliderLeft);
  Frames(1);
  Tap(ToggleCentre);
  // The dialog is still open, so nothing has been written and the new managers come up with the
  // defaults: full volume and vibration on.
  Restart();
  EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::BGM), 1.0f);
  EXPECT_TRUE(vibration->IsEnable);
}
