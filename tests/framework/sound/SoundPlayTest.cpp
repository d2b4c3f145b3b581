/*
 * Drives the sound manager directly and checks what it leaves on its game object: a source for
 * each sounding effect or voice, and one lasting source for music. A test asks for sounds, runs
 * frames so that clips end and callbacks come, then looks at the live sources and the callbacks
 * that ran. The timing rests on the fixture's clip lengths, 15 frames for Click and Hit and 60 for
 * the longer clips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/runtime/AssetLoading.h"
#include "framework/sound/SoundFixture.h"

namespace {

class SoundPlayTest : public TestSupport::SoundFixture {};

// Three requests of one clip, four frames apart; the clip lasts 15 frames.
struct LimitCase {
  // Copies of one clip that may sound at once; 0 and -1 set no limit.
  int maxCount;
  size_t sources;            // sounding after the third request
  std::vector<int> endings;  // requests whose callbacks ran, in order
};

class ClipLimit : public TestSupport::SoundFixture,
                  public ::testing::WithParamInterface<LimitCase> {};

// The requests come at frames 0, 4 and 8 and the sources are counted at frame 12, before the first
// copy would end at 15, so only the limit can lower the count.
TEST_P(ClipLimit, FurtherRequestsRestartTheOldestCopy) {
  SoundManager* m = MakeSound();
  std::vector<int> endings;
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, since the callback runs after the loop has moved on.
    m->PlaySE(
        "Sounds/Click", [&endings, i] { endings.push_back(i); }, GetParam().maxCount);
    Frames(4);
  }
  EXPECT_EQ(LiveSources(m).size(), GetParam().sources);
  Frames(60);
  // A restarted copy keeps the callback of its first request, and the later request's callback
  // never runs. With a limit of 2, copy 1 ends at frame 4 + 15 = 19 and copy 0, restarted at 8,
  // ends at 23.
  EXPECT_EQ(endings, GetParam().endings);
  EXPECT_TRUE(LiveSources(m).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ClipLimit,
    ::testing::Values(LimitCase{0, 3, {0, 1, 2}}, LimitCase{-1, 3, {0, 1, 2}},
                      // The third request restarts the first, so the second ends first.
                      LimitCase{2, 2, {1, 0}},
                      // Each request restarts the one copy; it ends 15 frames after the last.
                      LimitCase{1, 1, {0}}, LimitCase{3, 3, {0, 1, 2}}));

// The third request restarts the one Click source and leaves Hit alone. A limit over all clips
// together would leave one source.
TEST_F(SoundPlayTest, TheLimitCountsPerClipNotAcrossClips) {
  SoundManager* m = MakeSound();
  m->PlaySE("Sounds/Click", 1);
  m->PlaySE("Sounds/Hit", 1);
  m->PlaySE("Sounds/Click", 1);
  EXPECT_EQ(LiveSources(m).size(), 2u);
}

TEST_F(SoundPlayTest, TheLimitIsPerChannel) {
  SoundManager* m = MakeSound();
  m->PlaySE("Sounds/Click", 1);
  m->PlayVoice("Sounds/Click", 1);
  EXPECT_EQ(LiveSources(m).size(), 2u);
}

TEST_F(SoundPlayTest, ACallbackThatPlaysAgainChainsOnTheNextFrame) {
  SoundManager* m = MakeSound();
  int ended = 0;
  // The function refers to itself by reference, so it must outlive the last callback. The count
  // goes up before the test, so the third ending starts nothing more.
  std::function<void()> again = [&] {
    if (++ended < 3) m->PlaySE("Sounds/Click", again);
  };
  m->PlaySE("Sounds/Click", again);
  Frames(100);
  EXPECT_EQ(ended, 3);
  EXPECT_TRUE(LiveSources(m).empty());
}

TEST_F(SoundPlayTest, StopAllEndsEverythingWithoutCallbacks) {
  SoundManager* m = MakeSound();
  int callbacks = 0;
  m->PlayBGM("Sounds/MusicA");
  m->PlaySE("Sounds/Click", [&] { ++callbacks; });
  m->PlayVoice("Sounds/Hit", [&] { ++callbacks; });
  m->PlaySELoop("Sounds/Engine");
  m->StopAll();
  // Four times the length of Click and Hit, so a callback that outlived StopAll would have run by
  // now.
  Frames(60);
  EXPECT_EQ(callbacks, 0);
  // Only the music source stays, empty.
  ASSERT_EQ(LiveSources(m).size(), 1u);
  EXPECT_EQ(LiveSources(m).front(), m->BGMSource());
  // Stopping has to forget the current address as well, since a request for the music already
  // current is ignored.
  EXPECT_EQ(m->BGMSource()->clip, nullptr);
  // The music can start again by the same address.
  m->PlayBGM("Sounds/MusicA");
  EXPECT_TRUE(m->BGMSource()->isPlaying());
}

TEST_F(SoundPlayTest, LoopsPlayOnUntilStoppedAndAreNotRestarted) {
  SoundManager* m = MakeSound();
  Engine::AudioSource* loop = m->PlaySELoop("Sounds/Engine", 0.5f);
  ASSERT_NE(loop, nullptr);
  Frames(90);  // longer than the clip
  EXPECT_TRUE(loop->isPlaying());
  // Asking for a loop that is already running returns its source and leaves the volume as it was.
  EXPECT_EQ(m->PlaySELoop("Sounds/Engine", 1), loop);
  EXPECT_FLOAT_EQ(loop->volume, 0.5f);
  m->StopSELoop("Sounds/Other");
  m->StopSELoop("Sounds/Engine");
  Frames(1);
  EXPECT_TRUE(LiveSources(m).empty());
}

TEST_F(SoundPlayTest, MusicByAPartOfTheCurrentAddressChangesNothing) {
  SoundManager* m = MakeSound();
  m->PlayBGM("Sounds/MusicA", 0.5f);
  Engine::AudioSource* music = m->BGMSource();
  Frames(30);
  const float at = music->time();
  // This address is contained in the current one, Sounds/MusicA, and so counts as the same music.
  // No frame runs before the check, so the position must match exactly; a restart would show 0.
  m->PlayBGM("Sounds/Music", 1);
  m->PlayBGM("", 1);
  m->PlayBGM(music->clip, 1);  // the clip it holds: not even the volume changes
  EXPECT_FLOAT_EQ(music->time(), at);
  EXPECT_FLOAT_EQ(m->UniqueBGMVolume(), 0.5f);
  // Not a part of the current address, so it is taken: the same source gets the new clip and
  // starts from 0.
  m->PlayBGM("Sounds/MusicB", 1);
  EXPECT_EQ(m->BGMSource(), music);
  EXPECT_EQ(music->clip->name(), "MusicB");
  EXPECT_FLOAT_EQ(music->time(), 0);
  EXPECT_TRUE(music->loop);
}

TEST_F(SoundPlayTest, PausedMusicResumesWhereItWas) {
  SoundManager* m = MakeSound();
  m->PlayBGM("Sounds/MusicA");
  Frames(30);
  m->PauseTimeBGM();
  const float at = m->BGMSource()->time();
  // The position would move on by a third of a second here if the pause did not hold it.
  Frames(20);
  EXPECT_FALSE(m->BGMSource()->isPlaying());
  m->UnPauseTimeBGM();
  EXPECT_FLOAT_EQ(m->BGMSource()->time(), at);
  EXPECT_TRUE(m->BGMSource()->isPlaying());
}

TEST_F(SoundPlayTest, AnAddressIsLoadedOnceAndAMissIsRemembered) {
  SoundManager* m = MakeSound();
  Engine::AudioClip* clip = m->LoadAudioClip("Sounds/Click", SoundType::SE);
  ASSERT_NE(clip, nullptr);
  // The sound type plays no part in the look-up: the same clip comes back and the address is still
  // loaded once.
  EXPECT_EQ(m->LoadAudioClip("Sounds/Click", SoundType::Voice), clip);
  EXPECT_EQ(Engine::Assets::RefCount("Sounds/Click"), 1);
  // Held by the bound loads of the manager's own object.
  auto* bound = m->gameObject()->GetComponent<Tovra::AssetLoading::BoundAssets>();
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->Count(), 1);

  m->PlaySE("Sounds/Missing");
  m->PlaySE("Sounds/Missing");
  EXPECT_EQ(Engine::Log::Errors().size(), 1u);
  // This file exists but holds a prefab, so it gives no clip and no source.
  EXPECT_EQ(m->PlaySELoop("Sounds/NotASound"), nullptr);
  EXPECT_TRUE(LiveSources(m).empty());

  bool called = false;
  // No frame runs before the check, so for a missing clip the callback has to come inside the call
  // itself.
  m->PlayVoice("Sounds/Missing", [&] { called = true; });
  EXPECT_TRUE(called);  // a voice caller is never left waiting

  // The bound loads go with the object, which releases the clip once a frame has let the
  // destruction take effect.
  Engine::Destroy(m->gameObject());
  Frames(1);
  EXPECT_EQ(Engine::Assets::RefCount("Sounds/Click"), 0);
}

}  // namespace
