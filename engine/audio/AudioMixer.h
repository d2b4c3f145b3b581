#pragma once
/// \file
/// The engine's one mixer: a tree of named groups under "Master". Every group
/// has a linear volume (0..1) that multiplies down the tree. The default groups
/// are "Music", "Effects" and "Voice"; their volumes are also exposed as the
/// parameters "MasterVolume", "MusicVolume", "EffectsVolume" and "VoiceVolume".
///
/// Content names a group by its name: {"outputAudioMixerGroup": "Effects"}.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, AudioMixerGroup* parent)
      : _name(std::move(name)), _parent(parent) {}
  const std::string& name() const { return _name; }
  AudioMixerGroup* parent() const { return _parent; }
  float volume = 1;
  // This group's volume times every parent's.
  float EffectiveVolume() const;

 private:
  std::string _name;
  AudioMixerGroup* _parent;
};

class AudioMixer {
 public:
  AudioMixer();

  AudioMixerGroup* Master() const { return _groups.front().get(); }
  AudioMixerGroup* Music() const { return FindGroup("Music"); }
  AudioMixerGroup* Effects() const { return FindGroup("Effects"); }
  AudioMixerGroup* Voice() const { return FindGroup("Voice"); }
  AudioMixerGroup* FindGroup(const std::string& name) const;
  // Adds a group (under Master when `parent` is null); an existing name is returned as is.
  AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);

  // Exposed parameters: a name bound to a group's volume.
  void ExposeVolume(const std::string& parameter, AudioMixerGroup* group);
  // False (and nothing set) when no parameter has that name.
  bool SetFloat(const std::string& parameter, float value);
  bool GetFloat(const std::string& parameter, float& value) const;

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::map<std::string, AudioMixerGroup*> _exposed;
};

// A group field reads the group's name; an unknown name is a load error.
template <>
struct FieldCodec<AudioMixerGroup*> {
  static bool Read(const nlohmann::json& v, AudioMixerGroup*& out, LoadContext&,
                   std::string& error);
};

}  // namespace Engine
