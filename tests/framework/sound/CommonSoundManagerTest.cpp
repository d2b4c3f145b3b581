/*
 * Plays cues, each a sound with an optional vibration, and reads the outcome at both ends: the
 * live sources of the SoundManager and the requests recorded by the bridge. Both managers come
 * from one spawned root object. The two halves of a cue are independent, so a missing clip or a
 * switched-off vibration drops only its own half.
 */
#include <gtest/gtest.h>

#include "framework/sound/CommonSoundManager.h"
#include "framework/sound/SoundFixture.h"
#include "framework/sound/VibrationManager.h"

namespace {

using MyLib::Utility::CommonSoundManager;
using SeVibration = CommonSoundManager::SeVibration;
using Kind = Engine::DesktopAndroidBridge::VibrationRequest::Kind;

// The managers as content places them: one object from the SoundRoot template.
class CommonSoundManagerTest : public TestSupport::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    SpawnCues();
  }
  // Kept apart from SetUp because a test that calls Restart must spawn the managers again; cues
  // and sound would otherwise still point at the old objects.
  void SpawnCues() {
    Engine::GameObject* root = Spawn();
    ASSERT_NE(root, nullptr);
    cues = root->GetComponent<CommonSoundManager>();
    sound = root->GetComponent<SoundManager>();
  }
  Engine::AudioClip* Clip(const char* address) {
    return sound->LoadAudioClip(address, SoundType::SE);
  }
  CommonSoundManager* cues = nullptr;
  SoundManager* sound = nullptr;
};

// One row of the table below. The kind is compared only when a request is expected, so in rows
// with 0 requests it is a mere filler.
struct CueCase {
  const char* name;
  SeVibration vibration;
  size_t requests;
  Kind kind;
};

class Cue : public CommonSoundManagerTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(Cue, PlaysTheClipAndItsVibration) {
  // The kind of request depends on the API level, so the level is fixed before the cue plays; the
  // kinds in the table hold for 34.
  bridge->apiLevel = 34;
  cues->PlaySeAndVibration(Clip("Sounds/Hit"), GetParam().vibration);
  ASSERT_EQ(LiveSources(sound).size(), 1u);
  EXPECT_EQ(Newest(sound)->clip->name(), "Hit");
  ASSERT_EQ(bridge->vibrations().size(), GetParam().requests);
  if (GetParam().requests) {
    EXPECT_EQ(bridge->vibrations().front().kind, GetParam().kind);
  }
}

// The last row casts 9, which matches no handled pattern: the clip still plays, but no vibration
// is requested.
INSTANTIATE_TEST_SUITE_P(
    Vibrations, Cue,
    ::testing::Values(CueCase{"None", SeVibration::None, 0, Kind::Default},
                      CueCase{"Once", SeVibration::Once, 1, Kind::Predefined},
                      CueCase{"Triple", SeVibration::Triple, 1, Kind::OneShot},
                      CueCase{"DoubleStrong", SeVibration::DoubleStrong, 1, Kind::Predefined},
                      CueCase{"Unknown", static_cast<SeVibration>(9), 0, Kind::Default}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonSoundManagerTest, ACueWithoutAClipStillVibratesOnEveryApiLevel) {
  for (int api : {25, 27, 29, 34}) {
    bridge->apiLevel = api;
    cues->PlaySeAndVibration(nullptr, SeVibration::Triple);
    // Reads the newest request, as they pile up over the loop: one per level, 4 in the end, each
    // 200 ms long.
    EXPECT_EQ(bridge->vibrations().back().msec, 200) << "API " << api;
  }
  EXPECT_EQ(bridge->vibrations().size(), 4u);
  EXPECT_TRUE(LiveSources(sound).empty());
}

TEST_F(CommonSoundManagerTest, StoredVibrationOffSilencesTheVibrationNotTheSound) {
  VibrationManager::Instance()->SaveEnable(false);
  // The restart makes the setting come from storage; without it the test could pass on a value
  // merely held in memory.
  Restart();
  SpawnCues();
  cues->PlaySeAndVibration(Clip("Sounds/Hit"), SeVibration::Triple);
  cues->PlayButtonClickSe(true);
  EXPECT_TRUE(bridge->vibrations().empty());
  // The Hit cue and the button click give one source each, though both vibrations were dropped.
  EXPECT_EQ(LiveSources(sound).size(), 2u);
}

TEST_F(CommonSoundManagerTest, ARepeatedClickRestartsTheOneCopy) {
  cues->PlayButtonClickSe(true);
  // Lets the first click play on for a while, so that a playback time of 0 below can only mean a
  // restart.
  Frames(5);
  cues->PlayButtonClickSe(false);
  ASSERT_EQ(LiveSources(sound).size(), 1u);
  EXPECT_EQ(Newest(sound)->clip->name(), "Click");
  EXPECT_FLOAT_EQ(Newest(sound)->time(), 0);
  // Only the first call asked for a vibration; the second passed false.
  EXPECT_EQ(bridge->vibrations().size(), 1u);
}

TEST_F(CommonSoundManagerTest, StopAllStopsEverySound) {
  cues->PlayButtonClickSe(false);
  sound->PlayBGM("Sounds/MusicA");
  cues->StopAll();
  // The stopped click's source goes away with the next frame, so the count is taken after it.
  Frames(1);
  EXPECT_EQ(LiveSources(sound).size(), 1u);  // the kept, empty music source
  EXPECT_FALSE(sound->BGMSource()->isPlaying());
}

}  // namespace
