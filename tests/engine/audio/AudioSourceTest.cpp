/*
 * Plays a half-second clip through audio sources in a headless engine and checks when sounds end,
 * pause or stop, and how loud they are. The suite writes its own content folder once, with two WAV
 * files and two scenes; before each test the fixture loads the tone and puts it on a new source.
 * The tests step time themselves in frames of 1/60 s, so a clip is 30 frames long and the moment
 * it ends can be counted. They read the results from one-shot callbacks and from the source's own
 * state.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/WavFile.h"

namespace {

// 11025 samples at 22050 per second, the length of both WAV files written below.
constexpr double ClipSeconds = 0.5;
constexpr double Frame = Engine::Runtime::HeadlessFrame;

class AudioSourceTest : public TestSupport::EngineFixture {
 protected:
  static void SetUpTestSuite() {
    content = TestSupport::MakeTempDir("audio-content");
    TestSupport::WriteWav(content / "Sounds/Tone.wav", {22050, 1, 16, 11025});
    // The scene does not mention playOnAwake, so the test that loads it relies on the default
    // being on.
    std::ofstream(content / "Jukebox.scene") << R"({"objects": [{"name": "Jukebox",
      "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/Tone.wav", "loop": true,
        "volume": 0.5, "outputAudioMixerGroup": "Music"}}]}]})";
    // A second file is needed because the fixture's handle keeps Tone.wav loaded during a test; a
    // clip that must go away with its scene cannot be that one.
    TestSupport::WriteWav(content / "Sounds/Chime.wav", {22050, 1, 16, 11025});
    std::ofstream(content / "Chimes.scene") << R"({"objects": [{"name": "Chimes",
      "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/Chime.wav",
        "playOnAwake": false}}]}]})";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(content); }
  std::filesystem::path ContentDir() const override { return content; }

  void SetUp() override {
    EngineFixture::SetUp();
    tone = Engine::Assets::LoadSync("Sounds/Tone.wav");
    clip = tone.As<Engine::AudioClip>();
    // A fatal failure here makes gtest skip the test body, so the tests use clip and source
    // unchecked. TearDown still runs.
    ASSERT_NE(clip, nullptr) << tone.error();
    source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->clip = clip;
  }
  void TearDown() override {
    tone.Release();
    EngineFixture::TearDown();
  }

  static inline std::filesystem::path content;
  // Keeps the clip loaded; clip is a bare pointer to the same asset and must not be used after the
  // release.
  Engine::LoadHandle tone;
  Engine::AudioClip* clip = nullptr;
  Engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsAreSilent) {
  EXPECT_TRUE(Engine::Audio::IsSilent());
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthOfUnscaledTime) {
  // Paused game time must not hold a sound back.
  Engine::Time::SetTimeScale(0);
  const double started = Engine::Time::unscaledTime();
  // Negative means that the callback has not run yet.
  double endedAt = -1;
  source->PlayOneShot(clip, 1, [&] { endedAt = Engine::Time::unscaledTime(); });
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(runtime->RunUntil([&] { return endedAt >= 0; }, 120));
  EXPECT_GE(endedAt - started, ClipSeconds - 1e-6);
  // The end is noticed on a frame, so it may come up to one frame late but not early; 1e-6 absorbs
  // rounding.
  EXPECT_LT(endedAt - started, ClipSeconds + Frame + 1e-6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndInTurn) {
  int ended = 0;
  // This voice ends near frame 30 and the next, begun at frame 10, near frame 40. The checks at
  // frames 35 and 45 each fall about five frames after an end.
  source->PlayOneShot(clip, 1, [&] { ++ended; });
  Frames(10);
  source->PlayOneShot(clip, 0.5f, [&] { ++ended; });
  EXPECT_EQ(source->oneShotCount(), 2);
  Frames(25);
  EXPECT_EQ(ended, 1);
  Frames(10);
  EXPECT_EQ(ended, 2);
}

TEST_F(AudioSourceTest, StoppedOneShotRunsNoCallback) {
  bool ended = false;
  source->PlayOneShot(clip, 1, [&] { ended = true; });
  Frames(5);
  source->Stop();
  // 65 frames in all, over twice the clip, so a voice that had merely played on would have called
  // back.
  Frames(60);
  EXPECT_FALSE(ended);
}

TEST_F(AudioSourceTest, PlayedClipEndsUnlessLooped) {
  source->Play();
  Frames(40);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  Frames(100);  // over three times the clip
  EXPECT_TRUE(source->isPlaying());
  // 100 frames are about 1.67 s, so the position has wrapped three times and stands near 0.17 s
  // instead of growing past the clip.
  EXPECT_GE(source->time(), 0.0f);
  EXPECT_LT(source->time(), ClipSeconds);
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  source->Play();
  Frames(6);
  source->Pause();
  const float at = source->time();
  EXPECT_NEAR(at, 6 * Frame, 1e-4);
  EXPECT_FALSE(source->isPlaying());
  // Twice the clip's length, so a position that still crept forward would show.
  Frames(60);
  EXPECT_FLOAT_EQ(source->time(), at);
  source->UnPause();
  Frames(6);
  EXPECT_NEAR(source->time(), 12 * Frame, 1e-4);
  // 0.05 s are left from here, three frames' worth; the fourth leaves room for rounding.
  source->SetTime(0.45f);
  Frames(4);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesTheLength) {
  source->pitch = 2;
  bool ended = false;
  source->PlayOneShot(clip, 1, [&] { ended = true; });
  // At double pitch the clip lasts 0.25 s, or 15 frames, so the checks at 14 and 16 bracket its
  // end.
  Frames(14);
  EXPECT_FALSE(ended);
  Frames(2);
  EXPECT_TRUE(ended);
}

TEST_F(AudioSourceTest, MixerGroupsScaleTheVolume) {
  Engine::AudioMixer& mixer = Engine::Audio::Mixer();
  struct Case {
    float master, group, source;
    bool mute;
    float expected;
  } cases[] = {
      {1, 1, 1, false, 1}, {1, 0.5f, 0.8f, false, 0.4f}, {0.5f, 0.5f, 0.8f, false, 0.2f},
      {1, 1, 1, true, 0},  {1, 0, 1, false, 0},
  };
  source->outputAudioMixerGroup = mixer.Effects();
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.master));
    ASSERT_TRUE(mixer.SetFloat("EffectsVolume", c.group));
    source->volume = c.source;
    source->mute = c.mute;
    // Master, group and source volumes multiply: 0.5 x 0.5 x 0.8 is 0.2. Mute gives 0 whatever the
    // other three are.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), c.expected);
  }
  // Starts at a value no case sets, so the 0 read back must have been written by GetFloat.
  float v = -1;
  EXPECT_TRUE(mixer.GetFloat("EffectsVolume", v));
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 1));
  // Other groups are untouched.
  source->outputAudioMixerGroup = mixer.Music();
  source->mute = false;
  source->volume = 0.5f;
  // The last case left the master at 1 and Effects at 0; a result of 0.5 shows that the source now
  // follows Music.
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
}

TEST_F(AudioSourceTest, ContentSourcePlaysOnAwakeThroughItsGroup) {
  ASSERT_NE(Engine::SceneManager::LoadScene("Jukebox", Engine::LoadSceneMode::Single), nullptr);
  auto* box = Engine::GameObject::Find("Jukebox")->GetComponent<Engine::AudioSource>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->outputAudioMixerGroup, Engine::Audio::Mixer().Music());
  EXPECT_TRUE(box->isPlaying());
  Engine::Audio::Mixer().SetFloat("MusicVolume", 0.5f);
  // 0.5 from the scene times 0.5 from the group, which was changed after the source had begun to
  // play.
  EXPECT_FLOAT_EQ(box->EffectiveVolume(), 0.25f);
  Frames(120);
  EXPECT_TRUE(box->isPlaying());
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsTheSound) {
  source->loop = true;
  source->Play();
  Frames(3);
  source->gameObject()->SetActive(false);
  // No frame runs in between, so the stop has to happen within SetActive.
  EXPECT_FALSE(source->isPlaying());
}

// A clip belongs to the scene that loaded it; a source kept across loads that still plays it
// when that scene goes must fall silent, not read the freed clip.
TEST_F(AudioSourceTest, AClipGoneWithItsSceneStopsItsVoicesOnAKeptSource) {
  Engine::GameObject* kept = Engine::GameObject::Create("KeptSpeaker");
  Engine::SceneManager::DontDestroyOnLoad(kept);
  auto* speaker = kept->AddComponent<Engine::AudioSource>();
  ASSERT_NE(Engine::SceneManager::LoadScene("Chimes", Engine::LoadSceneMode::Single), nullptr);
  Engine::AudioClip* chime =
      Engine::GameObject::Find("Chimes")->GetComponent<Engine::AudioSource>()->clip;
  ASSERT_NE(chime, nullptr);
  speaker->clip = chime;
  // A looping voice has no end of its own, so its silence below must come from losing the clip.
  speaker->loop = true;
  speaker->Play();
  bool ended = false;
  speaker->PlayOneShot(chime, 1, [&] { ended = true; });
  ASSERT_NE(Engine::SceneManager::LoadScene("Jukebox", Engine::LoadSceneMode::Single), nullptr);
  Frames(60);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(speaker->oneShotCount(), 0);
  EXPECT_EQ(speaker->clip, nullptr);
  EXPECT_FALSE(ended) << "a voice cut short never played out";
}

}  // namespace
