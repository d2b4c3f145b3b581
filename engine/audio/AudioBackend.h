#pragma once
/// \file
/// Where sound goes. The engine clock decides what is playing and when it ends
/// (see AudioSource); a backend only renders it. The silent backend renders
/// nothing, so headless runs follow exactly what a device would have played.
#include <memory>

namespace Engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool IsSilent() const = 0;
  // Starts `clip` at `offset` seconds; returns a channel, or -1 when nothing plays.
  virtual int Start(const AudioClip& clip, double offset, bool loop, float pitch, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetPaused(int channel, bool paused) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  // The clip is going away: drop what was made from it.
  virtual void Forget(const AudioClip* clip) = 0;
};

class SilentAudioBackend : public AudioBackend {
 public:
  bool IsSilent() const override { return true; }
  int Start(const AudioClip&, double, bool, float, float) override { return -1; }
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void Forget(const AudioClip*) override {}
};

// SDL2_mixer on the default device; null when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace Engine
