#pragma once
/// \file
/// The one place that makes sound: music, sound effects and voice lines, each
/// with a user volume and an on/off switch kept in Settings_Data. Every sound
/// plays on an audio source the manager adds to its own object; a one-shot gets
/// a fresh source that goes when the sound ends. Switched-off channels are
/// muted, not stopped. Clips are loaded by address once and kept for the
/// manager's life.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "framework/sound/SoundType.h"
#include "framework/util/ActionExtensions.h"

class SoundManager : public MyLib::SingletonBehaviour<SoundManager> {
 public:
  using Action = std::function<void()>;

  // One sound playing on a source of its own.
  class PlayingAudio {
   public:
    PlayingAudio(std::string name, Engine::AudioSource* audioSource, float uniqueVolume,
                 Action callBack);
    const std::string& Name() const { return name; }
    Engine::AudioSource* Source() const { return audioSource; }
    float UniqueVolume() const { return uniqueVolume; }

    bool IsPlaying() const;
    // Runs the callback, then destroys the source.
    void PlayCallBack();
    void Stop();
    void StopDestroy();
    void ChangeVolume(float volume);
    void ChangeMute(bool mute);

   private:
    std::string name;  // the clip's asset name, shared by copies of one clip
    Engine::AudioSource* audioSource;
    Action callBack;
    float uniqueVolume;
  };

  // Settings and volume.
  float UniqueBGMVolume() const { return uniqueBGMVolume; }
  float GetVolume(SoundType type) const;
  bool IsEnabled(SoundType type) const;
  // Sets the switch only; UpdateMute applies it to the sources.
  void EnabledSound(SoundType type, bool enabled);
  void SaveEnabledBGM(bool enabled);
  void SaveEnabledSE(bool enabled);
  void SaveVolumeBGM();
  void SaveVolumeBGM(float volume);
  void SaveVolumeSE();
  void SaveVolumeSE(float volume);
  void SaveVolumeVoice();
  void SaveVolumeVoice(float volume);
  void ChangeVolume(SoundType type, float volume);
  void ChangeVolumeBGM(float volume);
  void ChangeVolumeUniqueBGM(float volume);
  void ChangeVolumeSE(float volume);
  void ChangeVolumeVoice(float volume);
  void UpdateMute();

  // Music.
  void PlayBGM(const std::string& filePath, float volume = 1, bool loop = true);
  void PlayBGM(Engine::AudioClip* clip, float volume = 1, bool loop = true);
  void ChangeFadeBGM(const std::string& filePath, float interval, float volume = 1,
                     bool loop = true);
  void PauseBGM();
  void UnPauseBGM();
  void PauseTimeBGM();
  void UnPauseTimeBGM();
  void ReplayBGM();
  void StopBGM();
  void ChangeBGMAudioMixerGroup(Engine::AudioMixerGroup* group);
  void ResetBGMAudioMixerGroup();
  // The music source, or null before the first PlayBGM.
  Engine::AudioSource* BGMSource() const { return bgmSource; }

  // Sound effects; maxCount > 0 limits the copies of one clip that sound at once.
  void PlaySE(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
  void PlaySE(Engine::AudioClip* clip, int maxCount = 0, float volume = 1, float pitch = 1);
  void PlaySE(const std::string& filePath, Action callBack, int maxCount = 0, float volume = 1);
  void PlaySE(Engine::AudioClip* clip, Action callBack, int maxCount = 0, float volume = 1,
              float pitch = 1);
  Engine::AudioSource* PlaySELoop(const std::string& filePath, float volume = 1, float pitch = 1);
  void StopSE();
  void StopSELoop();
  void StopSELoop(const std::string& filePath);

  // Voice lines: as effects, but a refused line still runs its callback.
  void PlayVoice(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
  void PlayVoice(Engine::AudioClip* clip, int maxCount = 0, float volume = 1, float pitch = 1);
  void PlayVoice(const std::string& filePath, Action callBack, int maxCount = 0, float volume = 1);
  void PlayVoice(Engine::AudioClip* clip, Action callBack, int maxCount = 0, float volume = 1,
                 float pitch = 1);
  void StopVoice();

  void StopAll();
  void StopAllFade(float interval);
  // Every channel rises from silence (or falls to it) along t squared.
  void FadeIn(float duration, Action callback);
  void FadeOut(float duration, Action callback);

  // Cached per address, failed loads included; the type does not matter.
  Engine::AudioClip* LoadAudioClip(const std::string& filePath, SoundType soundType);

  static void Reflect(Engine::Fields<SoundManager>& f);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  using PlayingList = std::vector<PlayingAudio>;

  static PlayingAudio* FindCountOverPlayingAudio(const std::string& clipName, int maxCount,
                                                 PlayingList& list);
  void Play(PlayingList& list, Engine::AudioClip* clip, int maxCount, float volume, float pitch,
            Action callBack, float channelVolume, bool enabled, Engine::AudioMixerGroup* group);
  Engine::AudioSource* CreateAudioSource(Engine::AudioClip* clip, float volume, float pitch,
                                         bool mute, Engine::AudioMixerGroup* group);
  // Runs the callbacks of sounds that have ended, newest first, and drops them.
  static void EndFinished(PlayingList& list);
  static void StopDestroyAll(PlayingList& list);
  void Fade(float duration, std::function<float(float)> lerpToVolume, Action callback);
  void ApplyFadeFactor(float f);
  // The designer's group, or the engine mixer's group of the same purpose.
  Engine::AudioMixerGroup* BGMGroup() const;
  Engine::AudioMixerGroup* SEGroup() const;
  Engine::AudioMixerGroup* VoiceGroup() const;

  std::string bgmFilePath;
  Engine::AudioSource* bgmSource = nullptr;
  float uniqueBGMVolume = 0;
  PlayingList seSourceList;
  std::map<std::string, PlayingAudio> seLoopSourceDic;
  PlayingList voiceSourceList;
  Engine::AudioMixerGroup* defaultBGMAudioMixer = nullptr;
  Engine::AudioMixerGroup* defaultSEAudioMixer = nullptr;
  Engine::AudioMixerGroup* defaultVoiceAudioMixer = nullptr;
  float bgmVolume = 1;
  float seVolume = 1;
  float voiceVolume = 1;
  float pauseTime = 0;
  bool enabledBGM = true;
  bool enabledSE = true;
  bool enabledVoice = true;
  std::map<std::string, Engine::AudioClip*> audioClipDict;
  bool isPause = false;
  bool isPausing = false;
};
