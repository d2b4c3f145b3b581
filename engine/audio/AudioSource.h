#pragma once
/// \file
/// Plays clips from an object. One main voice (Play, Pause, Stop, time) and any
/// number of one-shots on top of it, each with an optional end callback. What
/// plays and when it ends follows the engine's unscaled clock, the same with a
/// device or without one.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;  // speeds up playback and shortens it alike
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: Master

  // Plays `clip` from the start (from a paused position after Pause, see UnPause).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `shot` once beside the main voice; `ended` runs when it has played out
  // (not when it is stopped).
  void PlayOneShot(AudioClip* shot, float volumeScale = 1, std::function<void()> ended = {});

  // The main voice or a one-shot is sounding (muted counts; paused does not).
  bool isPlaying() const;
  // Position of the main voice in seconds.
  float time() const;
  void SetTime(float seconds);
  // The level the main voice is sent out at: volume, mute and mixer groups.
  float EffectiveVolume() const;
  int oneShotCount() const { return static_cast<int>(_oneShots.size()); }

  static void Reflect(Fields<AudioSource>& f);

  void Awake() override;
  void OnDisable() override;

  // Called by the audio service each frame.
  void Advance(double seconds, std::vector<std::function<void()>>& ended);
  // Called by the audio service when `gone` is freed: the voices playing it stop unheard and
  // uncalled, and `clip` no longer names it. A clip belongs to the scene that loaded it, while
  // a source kept across loads may still be playing it.
  void Forget(const AudioClip* gone);

 private:
  struct Voice {
    AudioClip* clip = nullptr;
    double position = 0;
    float volumeScale = 1;
    bool loop = false;
    bool paused = false;
    bool deviceLoops = false;  // the device repeats the clip by itself
    int channel = -1;
    float sentVolume = -1;
    std::function<void()> ended;
  };
  void StartVoice(Voice& v, double offset);
  void StopVoice(Voice& v);
  float Level(float volumeScale) const;
  // Moves a voice on; false once it has played out.
  bool Step(Voice& v, double seconds);

  Voice _main;
  bool _mainActive = false;
  std::vector<Voice> _oneShots;
};

}  // namespace Engine
