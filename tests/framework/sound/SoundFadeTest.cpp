/*
 * Steps SoundManager's fades frame by frame and reads the volumes of its sources. A source plays
 * at its channel volume times its own factor times the fade's factor, and a fade moves only the
 * last of these, so the stored channel volumes stay put. Further tests cover what depends on
 * fades: stopping once silent, changing the music, and going quiet while the app is in the
 * background.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "framework/sound/SoundFixture.h"

namespace {

// Leaves room for about one frame at the halfway checks: there a frame moves the factor by about
// 0.033, which is 0.013 for music at 0.4.
constexpr float Tolerance = 0.02f;

class SoundFadeTest : public TestSupport::SoundFixture {
 protected:
  void TearDown() override {
    // The pause state belongs to the application, not to the fixture, so a test that stops early
    // while paused must not hand it on to the next one.
    Engine::Application::NotifyPause(false);
    SoundFixture::TearDown();
  }
  // Music, a loop and a voice line, each at its own factor, on channels at 0.5.
  void StartSounds() {
    m = MakeSound();
    m->ChangeVolumeBGM(0.5f);
    m->ChangeVolumeSE(0.5f);
    m->ChangeVolumeVoice(0.5f);
    m->PlayBGM("Sounds/MusicA", 0.8f);
    loop = m->PlaySELoop("Sounds/Engine", 0.6f);
    m->PlayVoice("Sounds/Engine", 0, 0.4f);
    // Has to follow PlayVoice directly, since it takes whichever source was started last.
    voice = Newest(m);
  }
  // Each source's level over its full level.
  void ExpectFactor(float f) {
    // Full levels are channel times own factor: 0.5 * 0.8 = 0.4, 0.5 * 0.6 = 0.3 and 0.5 * 0.4 =
    // 0.2.
    EXPECT_NEAR(m->BGMSource()->volume, 0.4f * f, Tolerance);
    EXPECT_NEAR(loop->volume, 0.3f * f, Tolerance);
    EXPECT_NEAR(voice->volume, 0.2f * f, Tolerance);
  }
  SoundManager* m = nullptr;
  Engine::AudioSource* loop = nullptr;
  Engine::AudioSource* voice = nullptr;
};

// A half-second fade over 60 fps frames: t = frames / 30, factor along t squared.
struct FadeCase {
  const char* name;
  bool in;
  // Expected fade factors. Halfway, t squared is 0.25, so a fade in stands at 0.25 and a fade out
  // at 1 - 0.25 = 0.75. The end value is 1 - atStart.
  float atStart, atHalf;
};

class Fade : public SoundFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fade, RunsAlongTSquaredForItsDuration) {
  StartSounds();
  bool done = false;
  auto finished = [&] { done = true; };
  if (GetParam().in)
    m->FadeIn(0.5f, finished);
  else
    m->FadeOut(0.5f, finished);
  // No frame has passed yet, so the call itself must set the starting level; otherwise a fade in
  // would be heard at full volume for a moment.
  ExpectFactor(GetParam().atStart);
  Frames(15);
  ExpectFactor(GetParam().atHalf);
  // 15 + 13 = 28 of 30 frames, still running; the 3 after it make 31, just past the end.
  Frames(13);
  EXPECT_FALSE(done);
  Frames(3);
  EXPECT_TRUE(done);
  ExpectFactor(1 - GetParam().atStart);
  // The stored volumes never move.
  EXPECT_FLOAT_EQ(m->GetVolume(SoundType::SE), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Directions, Fade,
                         ::testing::Values(FadeCase{"In", true, 0, 0.25f},
                                           FadeCase{"Out", false, 1, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundFadeTest, AFadeWithoutMusicStillSetsEffectsAndVoice) {
  m = MakeSound();
  loop = m->PlaySELoop("Sounds/Engine", 1);
  m->FadeOut(0.5f, {});
  Frames(40);
  EXPECT_FLOAT_EQ(loop->volume, 0);
  EXPECT_EQ(m->BGMSource(), nullptr);
}

TEST_F(SoundFadeTest, StopAllFadeStopsWhenSilent) {
  StartSounds();
  m->StopAllFade(0.5f);
  // Halfway through the fade the loop must still play. The 20 frames after it make 35, past the 30
  // of the fade, and only the music source is left, without a clip.
  Frames(15);
  EXPECT_TRUE(loop->isPlaying());
  Frames(20);
  EXPECT_EQ(m->BGMSource()->clip, nullptr);
  EXPECT_EQ(LiveSources(m).size(), 1u);
}

TEST_F(SoundFadeTest, ChangingMusicFadesOutThenIn) {
  StartSounds();
  // The duration of 1 covers both directions: 30 frames down, then 30 up. Frame 31 is therefore
  // the start of the rise, and frame 66 lies past the end.
  m->ChangeFadeBGM("Sounds/MusicB", 1);
  Frames(15);  // halfway down
  ExpectFactor(0.75f);
  EXPECT_EQ(m->BGMSource()->clip->name(), "MusicA");
  Frames(16);  // the new music has started and is rising
  EXPECT_EQ(m->BGMSource()->clip->name(), "MusicB");
  EXPECT_LT(m->BGMSource()->volume, 0.1f);
  Frames(35);
  EXPECT_NEAR(m->BGMSource()->volume, 0.5f, Tolerance);  // the new factor is 1
}

TEST_F(SoundFadeTest, TheFirstMusicByAddressStartsWithoutAFade) {
  m = MakeSound();
  m->ChangeFadeBGM("Sounds/MusicA", 1, 0.5f);
  EXPECT_TRUE(m->BGMSource()->isPlaying());
  EXPECT_FLOAT_EQ(m->BGMSource()->volume, 0.5f);
}

TEST_F(SoundFadeTest, LeavingTheAppPausesMusicAndRefusesEffectsUntilBackAndSettled) {
  m = MakeSound();
  m->ChangeVolumeBGM(0.5f);
  m->PlayBGM("Sounds/MusicA", 0.8f);
  Engine::Application::NotifyPause(true);
  EXPECT_FALSE(m->BGMSource()->isPlaying());
  EXPECT_FLOAT_EQ(m->BGMSource()->volume, 0);

  // Counts the music source alone; it is the measure for whether an effect was refused or played.
  const size_t before = LiveSources(m).size();
  bool effectEnded = false, voiceCalled = false;
  m->PlaySE("Sounds/Click", [&] { effectEnded = true; });
  m->PlayVoice("Sounds/Click", [&] { voiceCalled = true; });
  EXPECT_EQ(LiveSources(m).size(), before);
  EXPECT_TRUE(voiceCalled);  // refused voice lines call back at once
  Frames(30);
  // Unlike a voice line, a refused effect does not call back, not even after 30 frames.
  EXPECT_FALSE(effectEnded);
  EXPECT_FALSE(m->BGMSource()->isPlaying());

  Engine::Application::NotifyPause(false);
  // Still refused 19 frames after the return but accepted after 21, so the settling time ends at
  // about frame 20. The music resumes at the same point.
  Frames(19);
  m->PlaySE("Sounds/Click");
  EXPECT_EQ(LiveSources(m).size(), before);
  EXPECT_FALSE(m->BGMSource()->isPlaying());
  Frames(2);
  EXPECT_TRUE(m->BGMSource()->isPlaying());
  m->PlaySE("Sounds/Click");
  EXPECT_EQ(LiveSources(m).size(), before + 1);
  // Every channel rises from silence over one second.
  Frames(30);
  // 30 of 60 frames give t = 0.5 and a factor of 0.25, so 0.4 becomes 0.1. The rise began within
  // the two frames stepped earlier, hence the wider tolerance.
  EXPECT_NEAR(m->BGMSource()->volume, 0.4f * 0.25f, 0.03f);
  Frames(35);
  EXPECT_NEAR(m->BGMSource()->volume, 0.4f, Tolerance);
}

TEST_F(SoundFadeTest, WithoutMusicTheBackgroundChangesNothing) {
  m = MakeSound();
  Engine::Application::NotifyPause(true);
  m->PlaySE("Sounds/Click");
  // One source means the effect was played: with no music started, the pause does not make the
  // manager refuse effects.
  EXPECT_EQ(LiveSources(m).size(), 1u);
  Engine::Application::NotifyPause(false);
}

}  // namespace
