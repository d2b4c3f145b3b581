/*
 * Runs a source's voices on a clock of its own and keeps device channels in step with it. Play and
 * PlayOneShot begin voices through StartVoice; Advance then moves their positions by elapsed time
 * and pitch, and Step decides when a voice has ended, whether or not it got a channel. Voices that
 * play out hand their callbacks to the caller, while Stop and Forget drop them uncalled.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioSource::AudioSource() {
  Audio::Register(this);
}

AudioSource::~AudioSource() {
  Stop();
  Audio::Unregister(this);
}

void AudioSource::Reflect(Fields<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip);
  f.Field("volume", &AudioSource::volume);
  f.Field("pitch", &AudioSource::pitch);
  f.Field("loop", &AudioSource::loop);
  f.Field("mute", &AudioSource::mute);
  f.Field("playOnAwake", &AudioSource::playOnAwake);
  f.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

float AudioSource::Level(float volumeScale) const {
  if (mute) return 0;
  const AudioMixerGroup* group =
      outputAudioMixerGroup ? outputAudioMixerGroup : Audio::Mixer().Master();
  // The factors multiply: volume 0.5, scale 0.5 and a group at 0.8 give 0.2, and a product above 1
  // is cut to 1.
  return std::clamp(volume * volumeScale * group->EffectiveVolume(), 0.0f, 1.0f);
}

float AudioSource::EffectiveVolume() const {
  return Level(1);
}

void AudioSource::StartVoice(Voice& v, double offset) {
  v.position = offset;
  v.paused = false;
  // A start at an offset gives the device just the tail, so Step has to restart the voice at its
  // first wrap.
  v.deviceLoops = v.loop && offset <= 0;
  v.sentVolume = Level(v.volumeScale);
  v.channel = Audio::Backend().Start(*v.clip, offset, v.loop, pitch, v.sentVolume);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.channel >= 0) Audio::Backend().Stop(v.channel);
  v.channel = -1;
}

void AudioSource::Play() {
  StopVoice(_main);
  _mainActive = clip != nullptr;
  if (!_mainActive) return;
  _main.clip = clip;
  _main.loop = loop;
  _main.volumeScale = 1;
  StartVoice(_main, 0);
}

void AudioSource::Stop() {
  StopVoice(_main);
  _mainActive = false;
  _main.position = 0;
  for (Voice& v : _oneShots) StopVoice(v);
  _oneShots.clear();
}

void AudioSource::Forget(const AudioClip* gone) {
  if (clip == gone) clip = nullptr;
  if (_mainActive && _main.clip == gone) {
    StopVoice(_main);
    _mainActive = false;
    _main.position = 0;
  }
  // Cleared even when the main voice is idle, since a finished voice still holds the clip pointer
  // that Play gave it.
  if (_main.clip == gone) _main.clip = nullptr;
  for (size_t i = 0; i < _oneShots.size();) {
    if (_oneShots[i].clip != gone) {
      ++i;
      continue;
    }
    StopVoice(_oneShots[i]);
    _oneShots.erase(_oneShots.begin() + static_cast<long>(i));
  }
}

void AudioSource::Pause() {
  if (!_mainActive || _main.paused) return;
  _main.paused = true;
  if (_main.channel >= 0) Audio::Backend().SetPaused(_main.channel, true);
}

void AudioSource::UnPause() {
  if (!_mainActive || !_main.paused) return;
  _main.paused = false;
  if (_main.channel >= 0) Audio::Backend().SetPaused(_main.channel, false);
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale, std::function<void()> ended) {
  if (!shot) return;
  Voice v;
  v.clip = shot;
  v.volumeScale = volumeScale;
  v.ended = std::move(ended);
  StartVoice(v, 0);
  _oneShots.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
  return (_mainActive && !_main.paused) || !_oneShots.empty();
}

float AudioSource::time() const {
  return _mainActive ? static_cast<float>(_main.position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!_mainActive) return;
  const double length = _main.clip->length();
  const double at = std::clamp(static_cast<double>(seconds), 0.0, length);
  // StartVoice clears the paused flag, so it is saved here and Pause is applied again to the new
  // channel.
  const bool paused = _main.paused;
  StopVoice(_main);
  StartVoice(_main, at);
  if (paused) Pause();
}

bool AudioSource::Step(Voice& v, double seconds) {
  if (v.paused) return true;
  const double length = v.clip->length();
  v.position += seconds * std::max(pitch, 0.0f);
  // A small tolerance so a clip of n frames ends on the n-th frame despite rounding.
  if (v.position + 1e-9 < length) return true;
  // A zero-length clip ends even when looping, which also keeps a zero divisor out of fmod.
  if (!v.loop || length <= 0) return false;
  // With a 2 s clip at 1.9 s, a step of 0.3 s at pitch 1 reaches 2.2 and wraps to 0.2.
  v.position = std::fmod(v.position, length);
  if (!v.deviceLoops) {
    // The device played the clip (or its tail) once; from here on it loops the whole clip.
    const double carry = v.position;
    StopVoice(v);
    // Starting at 0 rather than at `carry` lets deviceLoops become true, so later wraps leave the
    // channel alone; the position it resets is put back below.
    StartVoice(v, 0);
    v.position = carry;
  }
  return true;
}

void AudioSource::Advance(double seconds, std::vector<std::function<void()>>& ended) {
  // Copied on each call so that a change to `loop` reaches a clip already playing, at its next
  // end.
  _main.loop = loop;
  if (_mainActive && !Step(_main, seconds)) {
    StopVoice(_main);
    _mainActive = false;
    _main.position = 0;
  }
  for (size_t i = 0; i < _oneShots.size();) {
    Voice& v = _oneShots[i];
    if (Step(v, seconds)) {
      ++i;
      continue;
    }
    StopVoice(v);
    // Callbacks are collected, not run: one that called PlayOneShot or Stop would change _oneShots
    // during this loop.
    if (v.ended) ended.push_back(std::move(v.ended));
    _oneShots.erase(_oneShots.begin() + static_cast<long>(i));
  }
  // Keep a device in step with volume, mute and group changes.
  auto send = [this](Voice& v) {
    const float level = Level(v.volumeScale);
    if (v.channel >= 0 && level != v.sentVolume) Audio::Backend().SetVolume(v.channel, level);
    v.sentVolume = level;
  };
  if (_mainActive) send(_main);
  for (Voice& v : _oneShots) send(v);
}

}  // namespace Engine
