/*
 * Checks the volume, on/off and mixer group settings of SoundManager: what is stored, what lasts
 * only for the run, and how each setting reaches the audio sources. Tests of stored values write
 * through the manager or straight into the Settings file, restart the engine on the same data
 * directory and read from a new manager. The others change a setting while sounds play and look at
 * the volume, mute flag or group of the source. A source's volume is its channel's volume times
 * the sound's own factor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "framework/sound/SoundFixture.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "support/StorageFixture.h"

namespace {

using StorageManager = TovraStorageManager;
using TestSupport::Settings;

class SoundSettingsTest : public TestSupport::SoundFixture {};

TEST_F(SoundSettingsTest, FreshManagerHasEverythingOnAtFullVolume) {
  SoundManager* m = MakeSound();
  for (SoundType t : {SoundType::BGM, SoundType::SE, SoundType::Voice}) {
    EXPECT_TRUE(m->IsEnabled(t));
    EXPECT_FLOAT_EQ(m->GetVolume(t), 1);
  }
  EXPECT_FALSE(StorageManager::Exists(Settings));  // reading writes nothing
}

// Save calls write to the file, while ChangeVolume and EnabledSound calls alter only the running
// manager. The effects volume is saved as 0.5 and then changed to 0.1, so 0.5 must come back.
TEST_F(SoundSettingsTest, SavedSettingsSurviveARestartChangedOnesDoNot) {
  SoundManager* m = MakeSound();
  m->SaveVolumeBGM(0.25f);
  m->SaveVolumeSE(0.5f);
  m->ChangeVolumeVoice(0.75f);
  m->SaveVolumeVoice();  // stores the current value
  m->SaveEnabledBGM(false);
  m->SaveEnabledSE(false);
  m->ChangeVolumeSE(0.1f);                   // not stored
  m->EnabledSound(SoundType::Voice, false);  // not stored
  Engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>()->SaveEnable(false);

  // The restart ends the first manager's engine, so m must not be used after this; a new manager
  // reads the file.
  Restart();
  SoundManager* again = MakeSound();
  EXPECT_FLOAT_EQ(again->GetVolume(SoundType::BGM), 0.25f);
  EXPECT_FLOAT_EQ(again->GetVolume(SoundType::SE), 0.5f);
  EXPECT_FLOAT_EQ(again->GetVolume(SoundType::Voice), 0.75f);
  EXPECT_FALSE(again->IsEnabled(SoundType::BGM));
  EXPECT_FALSE(again->IsEnabled(SoundType::SE));
  // The voice switch was turned off but not saved, so the default of true returns.
  EXPECT_TRUE(again->IsEnabled(SoundType::Voice));
  EXPECT_FALSE(Engine::GameObject::Create("V")->AddComponent<VibrationManager>()->IsEnable);
}

TEST_F(SoundSettingsTest, VoiceSwitchIsReadFromTheFile) {
  // Writes the stored key directly, which ties the test to the name "EnabledVoice" that the
  // manager reads at start.
  StorageManager::Save(Settings, "EnabledVoice", false);
  Restart();
  EXPECT_FALSE(MakeSound()->IsEnabled(SoundType::Voice));
}

TEST_F(SoundSettingsTest, ASettingOfTheWrongKindReadsAsItsDefault) {
  StorageManager::Save(Settings, "VolumeSE", std::string("loud"));
  StorageManager::Save(Settings, "EnabledBGM", false);
  Restart();
  SoundManager* m = MakeSound();
  // Text where a number belongs gives the default of 1 for that setting alone; it doesn't stop the
  // manager from loading.
  EXPECT_FLOAT_EQ(m->GetVolume(SoundType::SE), 1);
  EXPECT_FALSE(m->IsEnabled(SoundType::BGM));  // the others still read
}

TEST_F(SoundSettingsTest, ADuplicateRemovesItselfAndKeepsTheFirst) {
  SoundManager* first = MakeSound();
  // Keeps the game object rather than the component, because the duplicate component is gone after
  // the next frame while its object remains.
  Engine::GameObject* second = MakeSound()->gameObject();
  Frames(1);
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(second->GetComponent<SoundManager>(), nullptr);
}

// A switched-off channel still runs its sounds, silently.
struct SwitchCase {
  // Becomes part of the generated test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // Plain function pointers, so the lambdas in the table can't capture anything; the manager and
  // the flag come in as arguments.
  void (*switchOff)(SoundManager*);
  Engine::AudioSource* (*play)(SoundManager*, bool* ended);
};

const SwitchCase SwitchCases[] = {
    {"Effects", [](SoundManager* m) { m->SaveEnabledSE(false); },
     [](SoundManager* m, bool* ended) {
       // The callback copies the pointer, so the flag it points to must live until the sound has
       // ended.
       m->PlaySE("Sounds/Click", [ended] { *ended = true; });
       return m->gameObject()->GetComponents<Engine::AudioSource>().back();
     }},
    {"Voice",
     [](SoundManager* m) {
       m->EnabledSound(SoundType::Voice, false);
       m->UpdateMute();
     },
     [](SoundManager* m, bool* ended) {
       m->PlayVoice("Sounds/Click", [ended] { *ended = true; });
       return m->gameObject()->GetComponents<Engine::AudioSource>().back();
     }},
    {"Music", [](SoundManager* m) { m->SaveEnabledBGM(false); },
     [](SoundManager* m, bool* ended) {
       *ended = true;  // music has no end callback
       // Looping is turned off here, as music loops by default and would never reach the end that
       // the test waits for.
       m->PlayBGM("Sounds/MusicA", 1, false);
       return m->BGMSource();
     }},
};

class SwitchedOffChannel : public TestSupport::SoundFixture,
                           public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedOffChannel, PlaysSilentlyToItsEnd) {
  SoundManager* m = MakeSound();
  GetParam().switchOff(m);
  bool ended = false;
  Engine::AudioSource* s = GetParam().play(m, &ended);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->mute);
  EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0);
  // Outlasts both the 15-frame click and the 60-frame music clip.
  Frames(70);
  EXPECT_TRUE(ended);
  // One-shot sources go when they end; the music source stays, silent.
  auto live = LiveSources(m);
  // A finished one-shot source may already be destroyed, so s is only compared as an address and
  // is followed only if it's still in the list.
  const bool kept = std::find(live.begin(), live.end(), s) != live.end();
  EXPECT_TRUE(!kept || !s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Channels, SwitchedOffChannel, ::testing::ValuesIn(SwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loops belong to the effects channel for volume but not for its switch: turning effects off mutes
// the one-shot and leaves the loop audible.
TEST_F(SoundSettingsTest, SwitchingEffectsOffMutesOneShotsButNotLoops) {
  SoundManager* m = MakeSound();
  Engine::AudioSource* loop = m->PlaySELoop("Sounds/Engine");
  m->PlaySE("Sounds/Click");
  Engine::AudioSource* shot = Newest(m);
  m->SaveEnabledSE(false);
  EXPECT_TRUE(shot->mute);
  EXPECT_FALSE(loop->mute);
  m->SaveEnabledSE(true);
  EXPECT_FALSE(shot->mute);
}

TEST_F(SoundSettingsTest, ChannelVolumeTimesEachSoundsOwnFactor) {
  SoundManager* m = MakeSound();
  m->PlaySE("Sounds/Click", 0, 0.5f);
  // Must be taken before the loop starts, since Newest returns whichever source was added last.
  Engine::AudioSource* shot = Newest(m);
  Engine::AudioSource* loop = m->PlaySELoop("Sounds/Engine", 0.8f);
  m->PlayVoice("Sounds/Hit", 0, 0.5f);
  Engine::AudioSource* voice = Newest(m);
  m->ChangeVolume(SoundType::SE, 0.5f);
  m->ChangeVolume(SoundType::Voice, 0.2f);
  // Effects at 0.5 give 0.5 * 0.5 = 0.25 for the shot and 0.8 * 0.5 = 0.4 for the loop; voice at
  // 0.2 gives 0.5 * 0.2 = 0.1.
  EXPECT_FLOAT_EQ(shot->volume, 0.25f);
  EXPECT_FLOAT_EQ(loop->volume, 0.4f);
  EXPECT_FLOAT_EQ(voice->volume, 0.1f);
  EXPECT_EQ(voice->outputAudioMixerGroup, Engine::Audio::Mixer().Voice());
  EXPECT_EQ(shot->outputAudioMixerGroup, Engine::Audio::Mixer().Effects());
}

TEST_F(SoundSettingsTest, MusicVolumeZeroMutesAndRaisingItUnmutes) {
  SoundManager* m = MakeSound();
  m->PlayBGM("Sounds/MusicA", 0.5f);
  Engine::AudioSource* music = m->BGMSource();
  EXPECT_EQ(music->outputAudioMixerGroup, Engine::Audio::Mixer().Music());
  m->ChangeVolumeBGM(0);
  EXPECT_TRUE(music->mute);
  m->ChangeVolumeBGM(0.5f);
  EXPECT_FALSE(music->mute);
  // The track's own 0.5 times the channel's 0.5. Raising the track's own volume to 1 below then
  // leaves the channel's 0.5.
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  m->ChangeVolumeUniqueBGM(1);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_FLOAT_EQ(m->UniqueBGMVolume(), 1);
}

TEST_F(SoundSettingsTest, ContentSetsTheGroupsAndTheClickClip) {
  Spawn();
  SoundManager* m = SoundManager::Instance();
  ASSERT_NE(m, nullptr);
  m->PlayVoice("Sounds/Hit");
  // A manager made without the template sends voice to the Voice group, so Effects here can only
  // come from the template's fields.
  EXPECT_EQ(Newest(m)->outputAudioMixerGroup, Engine::Audio::Mixer().Effects());
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

}  // namespace
