// Lifecycle, stored settings, volumes, music and clip loading. Effects, voice
// lines, fades and the background pause are in SoundManagerPlay.cpp.
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "framework/runtime/AssetLoading.h"
#include "framework/storage/TovraStorageManager.h"

namespace {

constexpr auto Settings = TovraStorageFilename::Settings_Data;
// These names are the keys in storage: rename one and the value saved under the old name is no
// longer found, so the setting falls back to its default.
const std::string EnabledBGMKey = "EnabledBGM";
const std::string EnabledSEKey = "EnabledSE";
const std::string EnabledVoiceKey = "EnabledVoice";
const std::string VolumeBGMKey = "VolumeBGM";
const std::string VolumeSEKey = "VolumeSE";
const std::string VolumeVoiceKey = "VolumeVoice";

// A stored value of the wrong kind reads as the default (with a warning).
template <class T>
T LoadSetting(const std::string& key, T defaultValue) {
  // T is deduced from the default argument, so passing true asks storage for a bool and passing
  // bgmVolume asks for a float.
  return TovraStorageManager::LoadOrDefault<T>(Settings, key, defaultValue);
}

}  // namespace

void SoundManager::Reflect(Engine::Fields<SoundManager>& f) {
  f.Field("defaultBGMAudioMixer", &SoundManager::defaultBGMAudioMixer);
  f.Field("defaultSEAudioMixer", &SoundManager::defaultSEAudioMixer);
  f.Field("defaultVoiceAudioMixer", &SoundManager::defaultVoiceAudioMixer);
}

void SoundManager::Awake() {
  if (CheckInstance()) return;
  // Settings are read only past the instance check. Each volume passes its own initial value as
  // the default, so with nothing stored it stays at 1.
  enabledBGM = LoadSetting(EnabledBGMKey, true);
  enabledSE = LoadSetting(EnabledSEKey, true);
  enabledVoice = LoadSetting(EnabledVoiceKey, true);
  bgmVolume = LoadSetting(VolumeBGMKey, bgmVolume);
  seVolume = LoadSetting(VolumeSEKey, seVolume);
  voiceVolume = LoadSetting(VolumeVoiceKey, voiceVolume);
}

void SoundManager::OnDestroy() {
  // Only the lookup table is emptied here. The clips were bound to this component by
  // LoadAudioClip, so the pointers in the map own nothing.
  audioClipDict.clear();
  SingletonBehaviour::OnDestroy();
}

Engine::AudioMixerGroup* SoundManager::BGMGroup() const {
  return defaultBGMAudioMixer ? defaultBGMAudioMixer : Engine::Audio::Mixer().Music();
}
Engine::AudioMixerGroup* SoundManager::SEGroup() const {
  return defaultSEAudioMixer ? defaultSEAudioMixer : Engine::Audio::Mixer().Effects();
}
Engine::AudioMixerGroup* SoundManager::VoiceGroup() const {
  return defaultVoiceAudioMixer ? defaultVoiceAudioMixer : Engine::Audio::Mixer().Voice();
}

// ---- settings and volume ----

float SoundManager::GetVolume(SoundType type) const {
  switch (type) {
    case SoundType::BGM:
      return bgmVolume;
    case SoundType::Voice:
      return voiceVolume;
    default:
      return seVolume;
  }
}

bool SoundManager::IsEnabled(SoundType type) const {
  switch (type) {
    case SoundType::BGM:
      return enabledBGM;
    case SoundType::Voice:
      return enabledVoice;
    default:
      return enabledSE;
  }
}

// Nothing is written to storage either, so a later run's Awake does not see the change. Several
// switches can be set before a single UpdateMute.
void SoundManager::EnabledSound(SoundType type, bool enabled) {
  switch (type) {
    case SoundType::BGM:
      enabledBGM = enabled;
      break;
    case SoundType::Voice:
      enabledVoice = enabled;
      break;
    default:
      enabledSE = enabled;
  }
}

void SoundManager::SaveEnabledBGM(bool enabled) {
  TovraStorageManager::Save(Settings, EnabledBGMKey, enabled);
  enabledBGM = enabled;
  // With no music source yet the switch is still remembered, and PlayBGM applies it when it sets
  // up the source.
  if (bgmSource) bgmSource->mute = !enabledBGM;
}

void SoundManager::SaveEnabledSE(bool enabled) {
  TovraStorageManager::Save(Settings, EnabledSEKey, enabled);
  enabledSE = enabled;
  // Loops keep the mute they were made with.
  for (PlayingAudio& a : seSourceList) a.ChangeMute(!enabledSE);
}

// Stores the volume last set through ChangeVolumeBGM, so a caller can change it many times, as
// during a drag, and write to storage once.
void SoundManager::SaveVolumeBGM() {
  SaveVolumeBGM(bgmVolume);
}
void SoundManager::SaveVolumeBGM(float volume) {
  TovraStorageManager::Save(Settings, VolumeBGMKey, volume);
  ChangeVolumeBGM(volume);
}
void SoundManager::SaveVolumeSE() {
  SaveVolumeSE(seVolume);
}
void SoundManager::SaveVolumeSE(float volume) {
  TovraStorageManager::Save(Settings, VolumeSEKey, volume);
  ChangeVolumeSE(volume);
}
void SoundManager::SaveVolumeVoice() {
  SaveVolumeVoice(voiceVolume);
}
void SoundManager::SaveVolumeVoice(float volume) {
  TovraStorageManager::Save(Settings, VolumeVoiceKey, volume);
  ChangeVolumeVoice(volume);
}

void SoundManager::ChangeVolume(SoundType type, float volume) {
  switch (type) {
    case SoundType::BGM:
      ChangeVolumeBGM(volume);
      break;
    case SoundType::Voice:
      ChangeVolumeVoice(volume);
      break;
    default:
      ChangeVolumeSE(volume);
  }
}

void SoundManager::ChangeVolumeBGM(float volume) {
  bgmVolume = volume;
  if (!bgmSource) return;
  bgmSource->volume = uniqueBGMVolume * volume;
  bgmSource->mute = bgmSource->volume <= 0;
}

void SoundManager::ChangeVolumeUniqueBGM(float volume) {
  uniqueBGMVolume = volume;
  if (bgmSource) bgmSource->volume = bgmVolume * uniqueBGMVolume;
}

void SoundManager::ChangeVolumeSE(float volume) {
  seVolume = volume;
  for (PlayingAudio& a : seSourceList) a.ChangeVolume(volume);
  // Loops live in their own map, so they need a second pass; unlike the on/off switch, a volume
  // change reaches them at once.
  for (auto& [path, a] : seLoopSourceDic) a.ChangeVolume(volume);
}

void SoundManager::ChangeVolumeVoice(float volume) {
  voiceVolume = volume;
  for (PlayingAudio& a : voiceSourceList) a.ChangeVolume(volume);
}

void SoundManager::UpdateMute() {
  if (bgmSource) bgmSource->mute = !enabledBGM;
  for (PlayingAudio& a : seSourceList) a.ChangeMute(!enabledSE);
  for (PlayingAudio& a : voiceSourceList) a.ChangeMute(!enabledVoice);
}

// ---- music ----

void SoundManager::PlayBGM(const std::string& filePath, float volume, bool loop) {
  // A part of the current address counts as the same music.
  if (bgmFilePath.find(filePath) != std::string::npos) return;
  // Remembered so that a repeated request returns above instead of restarting the music; StopBGM
  // empties it again.
  bgmFilePath = filePath;
  PlayBGM(LoadAudioClip(filePath, SoundType::BGM), volume, loop);
}

void SoundManager::PlayBGM(Engine::AudioClip* clip, float volume, bool loop) {
  // The source is made on the first play and then reused for all later music, which is why the
  // other music methods test it for null.
  if (!bgmSource) bgmSource = gameObject()->AddComponent<Engine::AudioSource>();
  // A clip that is already set is left alone, so the volume and loop arguments of such a call have
  // no effect.
  if (bgmSource->clip == clip) return;
  uniqueBGMVolume = volume;
  // A position saved by PauseTimeBGM belongs to the previous clip; left in place, UnPauseTimeBGM
  // would seek the new music to it.
  pauseTime = 0;
  bgmSource->SetTime(0);
  bgmSource->Stop();
  bgmSource->clip = clip;
  bgmSource->loop = loop;
  bgmSource->volume = bgmVolume * uniqueBGMVolume;
  bgmSource->mute = !enabledBGM;
  bgmSource->Play();
  bgmSource->outputAudioMixerGroup = BGMGroup();
}

void SoundManager::ChangeFadeBGM(const std::string& filePath, float interval, float volume,
                                 bool loop) {
  if (bgmFilePath.find(filePath) != std::string::npos) return;
  // With no current address there is nothing to fade out, so the music starts at once at its full
  // volume, without a fade-in.
  if (bgmFilePath.empty()) {
    PlayBGM(filePath, volume, loop);
    return;
  }
  // Half the interval goes to each direction: 2 seconds means 1 down and 1 up. The lambda runs
  // after this call has returned, so it copies the address rather than holding the caller's
  // reference. Until then bgmFilePath still names the old music.
  FadeOut(interval * 0.5f, [this, filePath, interval, volume, loop] {
    PlayBGM(filePath, volume, loop);
    FadeIn(interval * 0.5f, ActionExtensions::EmptyAction);
  });
}

void SoundManager::PauseBGM() {
  if (bgmSource) bgmSource->Pause();
}
void SoundManager::UnPauseBGM() {
  if (bgmSource) bgmSource->UnPause();
}

// Unlike PauseBGM, this also records the position, which UnPauseTimeBGM restores; use the two as a
// pair.
void SoundManager::PauseTimeBGM() {
  if (!bgmSource) return;
  pauseTime = bgmSource->time();
  bgmSource->Pause();
}

void SoundManager::UnPauseTimeBGM() {
  if (!bgmSource) return;
  bgmSource->UnPause();
  bgmSource->SetTime(pauseTime);
}

void SoundManager::ReplayBGM() {
  if (!bgmSource) return;
  bgmSource->Stop();
  bgmSource->Play();
}

void SoundManager::StopBGM() {
  if (!bgmSource) return;
  // Both the address and the clip must be cleared. Each PlayBGM overload returns early when its
  // own one matches, so leaving either would keep the same music from starting again.
  bgmFilePath = "";
  bgmSource->Stop();
  bgmSource->clip = nullptr;
}

// The override lasts until ResetBGMAudioMixerGroup or until PlayBGM starts a different clip, since
// both assign BGMGroup() again.
void SoundManager::ChangeBGMAudioMixerGroup(Engine::AudioMixerGroup* group) {
  if (bgmSource) bgmSource->outputAudioMixerGroup = group;
}
void SoundManager::ResetBGMAudioMixerGroup() {
  if (bgmSource) bgmSource->outputAudioMixerGroup = BGMGroup();
}

// ---- clips ----

Engine::AudioClip* SoundManager::LoadAudioClip(const std::string& filePath, SoundType) {
  // Tests for the key, not for a non-null clip, so the null kept for a failed load also counts as
  // a hit.
  if (auto it = audioClipDict.find(filePath); it != audioClipDict.end()) return it->second;
  // Bound to our object: the clips stay loaded until it goes. A miss is kept and not retried.
  auto* clip =
      Tovra::AssetLoading::ComponentAssetExtensions::LoadAsset<Engine::AudioClip>(this, filePath);
  audioClipDict[filePath] = clip;
  return clip;
}
