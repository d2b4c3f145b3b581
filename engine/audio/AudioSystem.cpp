/*
 * Holds the mixer, backend and source list in one State, built on first use, and drives the
 * sources from the loop's input poll. Open puts a fresh State in place and hooks up Update, which
 * advances the sources first and then runs the callbacks they collected. After Close destroys the
 * State, Unregister and ForgetClip do nothing until another exists.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace Engine::Audio {

namespace {

struct State {
  AudioMixer mixer;
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  std::vector<AudioSource*> sources;
};

std::unique_ptr<State>& Slot() {
  static std::unique_ptr<State> s;
  return s;
}

State& S() {
  auto& s = Slot();
  if (!s) s = std::make_unique<State>();
  return *s;
}

}  // namespace

void Open(Loop& runtime, bool headless) {
  Slot() = std::make_unique<State>();
  if (!headless) {
    if (auto mixer = OpenMixerBackend()) S().backend = std::move(mixer);
  }
  AudioClip::RegisterLoaders();
  runtime.onPollInput.Add([] { Update(Time::UnscaledDeltaTime()); });
}

void Close() {
  // Sources release their channels through Backend(), so this must come before the State goes.
  for (AudioSource* s : S().sources) s->Stop();
  Slot().reset();
}

AudioMixer& Mixer() {
  return S().mixer;
}
AudioBackend& Backend() {
  return *S().backend;
}
bool IsSilent() {
  return S().backend->IsSilent();
}

void Update(double unscaledDelta) {
  std::vector<std::function<void()>> ended;
  // Sources made by an end callback wait for the next frame.
  const std::vector<AudioSource*> sources = S().sources;
  for (AudioSource* s : sources) s->Advance(unscaledDelta, ended);
  for (auto& f : ended) f();
}

void Register(AudioSource* source) {
  S().sources.push_back(source);
}

void Unregister(AudioSource* source) {
  // Without this check, S() would build a new State for a source destroyed after Close.
  if (!Slot()) return;
  auto& v = S().sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

void ForgetClip(const AudioClip* clip) {
  if (!Slot()) return;
  // Voices give up their channels before the backend drops what it holds for the clip.
  for (AudioSource* s : S().sources) s->Forget(clip);
  S().backend->Forget(clip);
}

}  // namespace Engine::Audio
