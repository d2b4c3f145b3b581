/*
 * Keeps the tree of volume groups and the named parameters that read and write their volumes.
 * Sources ask a group for its effective volume, which is computed afresh on each call, so a change
 * made through SetFloat needs no propagation.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

// Walks up until the null parent: Music at 0.8 under Master at 0.5 gives 0.4.
float AudioMixerGroup::EffectiveVolume() const {
  float v = volume;
  for (AudioMixerGroup* p = _parent; p; p = p->parent()) v *= p->volume;
  return v;
}

AudioMixer::AudioMixer() {
  // Must be created first: Master() returns the front of the list, and AddGroup uses it as the
  // default parent.
  _groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
  ExposeVolume("MasterVolume", Master());
  ExposeVolume("MusicVolume", AddGroup("Music"));
  ExposeVolume("EffectsVolume", AddGroup("Effects"));
  ExposeVolume("VoiceVolume", AddGroup("Voice"));
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : _groups)
    if (g->name() == name) return g.get();
  return nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
  // For an existing name the `parent` argument is ignored; the group stays where it is in the
  // tree.
  if (AudioMixerGroup* g = FindGroup(name)) return g;
  _groups.push_back(std::make_unique<AudioMixerGroup>(name, parent ? parent : Master()));
  return _groups.back().get();
}

void AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup* group) {
  if (group) _exposed[parameter] = group;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  it->second->volume = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  value = it->second->volume;
  return true;
}

bool FieldCodec<AudioMixerGroup*>::Read(const nlohmann::json& v, AudioMixerGroup*& out,
                                        LoadContext&, std::string& error) {
  if (v.is_null()) {
    // A null group is valid here; AudioSource then takes its level from Master.
    out = nullptr;
    return true;
  }
  if (!v.is_string()) {
    error = "a mixer group is named by a string";
    return false;
  }
  out = Audio::Mixer().FindGroup(v.get<std::string>());
  if (!out) error = "no mixer group named '" + v.get<std::string>() + "'";
  return out != nullptr;
}

}  // namespace Engine
