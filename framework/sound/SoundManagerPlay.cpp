// Sound effects, voice lines, fades and the pause while in the background.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

// Frames after a return from the background during which new effects are refused.
constexpr int ResumeQuietFrames = 20;
// Length of the fade that brings the sound back once the quiet frames are over.
constexpr float ResumeFadeSeconds = 1;

}  // namespace

// ---- PlayingAudio ----

SoundManager::PlayingAudio::PlayingAudio(std::string name, Engine::AudioSource* audioSource,
                                         float uniqueVolume, Action callBack)
    : name(std::move(name)),
      audioSource(audioSource),
      callBack(callBack ? std::move(callBack) : ActionExtensions::EmptyAction),
      uniqueVolume(uniqueVolume) {}

bool SoundManager::PlayingAudio::IsPlaying() const {
  return audioSource->isPlaying();
}

void SoundManager::PlayingAudio::PlayCallBack() {
  // Needs no test for an empty callback, because the constructor puts EmptyAction in its place.
  callBack();
  Engine::Destroy(audioSource);
}

void SoundManager::PlayingAudio::Stop() {
  audioSource->Stop();
}

// The callback is not run: a sound that is stopped is dropped silently, unlike one that plays to
// its end.
void SoundManager::PlayingAudio::StopDestroy() {
  audioSource->Stop();
  Engine::Destroy(audioSource);
}

void SoundManager::PlayingAudio::ChangeVolume(float volume) {
  audioSource->volume = uniqueVolume * volume;
}

void SoundManager::PlayingAudio::ChangeMute(bool mute) {
  audioSource->mute = mute;
}

// ---- effects and voice ----

void SoundManager::PlaySE(const std::string& filePath, int maxCount, float volume, float pitch) {
  PlaySE(LoadAudioClip(filePath, SoundType::SE), maxCount, volume, pitch);
}

void SoundManager::PlaySE(Engine::AudioClip* clip, int maxCount, float volume, float pitch) {
  if (!clip) return;
  PlaySE(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlaySE(const std::string& filePath, Action callBack, int maxCount,
                          float volume) {
  PlaySE(LoadAudioClip(filePath, SoundType::SE), std::move(callBack), maxCount, volume, 1);
}

void SoundManager::PlaySE(Engine::AudioClip* clip, Action callBack, int maxCount, float volume,
                          float pitch) {
  // Refused effects drop their callback, unlike voice lines. isPausing holds from going to the
  // background until the quiet frames after the return are over.
  if (!clip || isPausing) return;
  Play(seSourceList, clip, maxCount, volume, pitch, std::move(callBack), seVolume, enabledSE,
       SEGroup());
}

void SoundManager::PlayVoice(const std::string& filePath, int maxCount, float volume, float pitch) {
  PlayVoice(LoadAudioClip(filePath, SoundType::Voice), maxCount, volume, pitch);
}

void SoundManager::PlayVoice(Engine::AudioClip* clip, int maxCount, float volume, float pitch) {
  if (!clip) return;
  PlayVoice(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlayVoice(const std::string& filePath, Action callBack, int maxCount,
                             float volume) {
  PlayVoice(LoadAudioClip(filePath, SoundType::Voice), std::move(callBack), maxCount, volume, 1);
}

void SoundManager::PlayVoice(Engine::AudioClip* clip, Action callBack, int maxCount, float volume,
                             float pitch) {
  // A caller waiting for the line to end must not wait forever.
  if (!clip || isPausing) {
    // Runs before PlayVoice returns, so the caller's state must be ready for it by the time of the
    // call.
    if (callBack) callBack();
    return;
  }
  Play(voiceSourceList, clip, maxCount, volume, pitch, std::move(callBack), voiceVolume,
       enabledVoice, VoiceGroup());
}

// Shared by effects and voice lines: at the limit it restarts a copy already listed, otherwise it
// adds a source and lists it so that LateUpdate can end it. The clip must not be null; both
// callers check.
void SoundManager::Play(PlayingList& list, Engine::AudioClip* clip, int maxCount, float volume,
                        float pitch, Action callBack, float channelVolume, bool enabled,
                        Engine::AudioMixerGroup* group) {
  const std::string& name = clip->name();
  if (PlayingAudio* oldest = FindCountOverPlayingAudio(name, maxCount, list)) {
    // The restarted copy keeps its own volume, pitch and callback.
    oldest->Stop();
    oldest->Source()->Play();
    return;
  }
  // The source gets the product, but the list entry keeps only the sound's own volume, so later
  // channel changes multiply afresh. A sound of 0.8 on a channel at 0.5 starts at 0.4 and rises to
  // 0.8 when the channel goes to 1.
  Engine::AudioSource* source =
      CreateAudioSource(clip, channelVolume * volume, pitch, !enabled, group);
  list.emplace_back(name, source, volume, std::move(callBack));
}

SoundManager::PlayingAudio* SoundManager::FindCountOverPlayingAudio(const std::string& clipName,
                                                                    int maxCount,
                                                                    PlayingList& list) {
  // Zero or less means no limit.
  if (maxCount <= 0) return nullptr;
  const auto count = std::count_if(list.begin(), list.end(),
                                   [&](const PlayingAudio& a) { return a.Name() == clipName; });
  // With a limit of 2, the third request finds two copies and gets the first of them. Play appends
  // and removal keeps the order, so the first match is the oldest entry. A restarted copy keeps
  // its place.
  if (count < maxCount) return nullptr;
  // The count is at least 1 here, so the search finds an entry. The pointer leads into the vector
  // and is good only until the list changes.
  return &*std::find_if(list.begin(), list.end(),
                        [&](const PlayingAudio& a) { return a.Name() == clipName; });
}

// The source sits on the manager's object. The caller must record it in a PlayingAudio, through
// which it is later adjusted and destroyed.
Engine::AudioSource* SoundManager::CreateAudioSource(Engine::AudioClip* clip, float volume,
                                                     float pitch, bool mute,
                                                     Engine::AudioMixerGroup* group) {
  auto* source = gameObject()->AddComponent<Engine::AudioSource>();
  source->Stop();
  source->clip = clip;
  source->volume = volume;
  source->pitch = pitch;
  source->mute = mute;
  source->Play();
  source->outputAudioMixerGroup = group;
  return source;
}

Engine::AudioSource* SoundManager::PlaySELoop(const std::string& filePath, float volume,
                                              float pitch) {
  // One loop per address: a second request returns the running source and ignores the new volume
  // and pitch.
  if (auto it = seLoopSourceDic.find(filePath); it != seLoopSourceDic.end())
    return it->second.Source();
  Engine::AudioClip* clip = LoadAudioClip(filePath, SoundType::SE);
  if (!clip) return nullptr;
  Engine::AudioSource* source =
      CreateAudioSource(clip, seVolume * volume, pitch, !enabledSE, SEGroup());
  source->loop = true;
  // Kept apart from seSourceList, so LateUpdate does not look for its end and StopSE does not
  // reach it; it runs until StopSELoop or StopAll.
  seLoopSourceDic.emplace(
      filePath, PlayingAudio(clip->name(), source, volume, ActionExtensions::EmptyAction));
  return source;
}

void SoundManager::StopDestroyAll(PlayingList& list) {
  // Taken out first: nothing a stop sets off can reach the list being cleared.
  PlayingList stopped = std::move(list);
  list.clear();
  for (PlayingAudio& a : stopped) a.StopDestroy();
}

void SoundManager::StopSE() {
  StopDestroyAll(seSourceList);
}

void SoundManager::StopSELoop() {
  for (auto& [path, a] : seLoopSourceDic) a.StopDestroy();
  seLoopSourceDic.clear();
}

void SoundManager::StopSELoop(const std::string& filePath) {
  auto it = seLoopSourceDic.find(filePath);
  if (it == seLoopSourceDic.end()) return;
  it->second.StopDestroy();
  seLoopSourceDic.erase(it);
}

void SoundManager::StopVoice() {
  StopDestroyAll(voiceSourceList);
}

void SoundManager::StopAll() {
  StopBGM();
  StopSE();
  StopSELoop();
  StopVoice();
}

void SoundManager::StopAllFade(float interval) {
  // The fade changes only the sources, not the channel volumes, so sounds played after the stop
  // start at their normal level.
  FadeOut(interval, [this] { StopAll(); });
}

// ---- end of one-shots ----

void SoundManager::LateUpdate() {
  EndFinished(seSourceList);
  EndFinished(voiceSourceList);
}

void SoundManager::EndFinished(PlayingList& list) {
  // An entry leaves the list before its callback runs, so a callback may play
  // (appended, looked at next frame) or stop sounds without upsetting the walk.
  size_t i = list.size();
  while (true) {
    // A callback may have shortened the list: with i at 5 and two entries left, the walk goes on
    // at index 1 instead of reading past the end.
    i = std::min(i, list.size());
    if (i == 0) break;
    --i;
    if (list[i].IsPlaying()) continue;
    PlayingAudio ended = std::move(list[i]);
    list.erase(list.begin() + static_cast<long>(i));
    ended.PlayCallBack();
  }
}

// ---- fades ----

void SoundManager::FadeIn(float duration, Action callback) {
  // Squaring makes the rise start gently: at t 0.5 the factor is 0.25. The cap keeps it from
  // passing full volume.
  Fade(
      duration, [](float t) { return std::min(t * t, 1.0f); }, std::move(callback));
}

void SoundManager::FadeOut(float duration, Action callback) {
  // The mirror image: at t 0.5 the factor is still 0.75, and most of the drop comes near the end.
  Fade(
      duration, [](float t) { return 1 - std::min(t * t, 1.0f); }, std::move(callback));
}

void SoundManager::Fade(float duration, std::function<float(float)> lerpToVolume, Action callback) {
  // The curve is captured by copy because the steps can run after this call has returned.
  BehaviourExtensions::CallLerpSmooth(
      this, duration, [this, lerpToVolume](float t) { ApplyFadeFactor(lerpToVolume(t)); },
      std::move(callback));
}

// Computes each level from the stored volumes instead of scaling the source's present one, so
// steps do not add up and a factor of 1 restores the normal level. The lists are walked anew at
// every step, so sounds started during a fade join it.
void SoundManager::ApplyFadeFactor(float f) {
  if (bgmSource) bgmSource->volume = bgmVolume * f * uniqueBGMVolume;
  for (PlayingAudio& a : seSourceList) a.Source()->volume = a.UniqueVolume() * f * seVolume;
  for (auto& [path, a] : seLoopSourceDic) a.Source()->volume = a.UniqueVolume() * f * seVolume;
  for (PlayingAudio& a : voiceSourceList) a.Source()->volume = a.UniqueVolume() * f * voiceVolume;
}

// ---- background ----

void SoundManager::OnApplicationPause(bool paused) {
  // Before the first PlayBGM the whole background handling is skipped, including the refusal of
  // new effects.
  if (!bgmSource) return;
  if (paused) {
    isPause = true;
    // Silenced before the pause, so the music resumes unheard and the fade can raise it from zero.
    bgmSource->volume = 0;
    PauseBGM();
    isPausing = true;
    return;
  }
  // A return with no recorded pause before it must not set off a fade.
  if (!isPause) return;
  isPause = false;
  // isPausing outlasts isPause by these frames, so effects and voice lines requested right after
  // the return are still refused. Then the music resumes and every channel rises from silence
  // together.
  BehaviourExtensions::CallWaitForFrame(this, ResumeQuietFrames, [this] {
    isPausing = false;
    UnPauseBGM();
    FadeIn(ResumeFadeSeconds, ActionExtensions::EmptyAction);
  });
}
