#pragma once
/// \file
/// A decoded sound: 16-bit interleaved samples with their rate and channel
/// count. Clips load from ".wav" and ".ogg" files through the asset system and
/// are decoded once, so the length is known even when no audio device is open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class AudioClip : public Asset {
 public:
  // A clip that cannot be loaded plays nothing.
  static constexpr bool PlayGoesOnWithout = true;
  ~AudioClip() override;

  // Builds a clip from samples made in code (synthesised sounds, tests).
  static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<int16_t> samples);
  // Decodes a RIFF WAV or an Ogg Vorbis file; null with `error` set on failure.
  static std::unique_ptr<AudioClip> FromWav(const std::string& name, const std::string& bytes,
                                            std::string& error);
  static std::unique_ptr<AudioClip> FromOgg(const std::string& name, const std::string& bytes,
                                            std::string& error);
  // Registers the ".wav" and ".ogg" loaders with the asset system.
  static void RegisterLoaders();

  // The asset's name: the file name without folder or suffix.
  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  int64_t sampleFrames() const;
  // Length in seconds at pitch 1.
  double length() const;
  const std::vector<int16_t>& samples() const { return _samples; }

 private:
  AudioClip() = default;
  std::string _name;
  int _channels = 1;
  int _frequency = 44100;
  std::vector<int16_t> _samples;
};

}  // namespace Engine
