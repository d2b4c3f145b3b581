#pragma once
/// \file
/// The engine's audio service: the mixer, the backend and the live sources.
/// Runtime opens it at start-up and closes it at shutdown. It advances on the
/// engine clock in the frame's input slot (onPollInput), before Start and
/// Update, so a sound that ended during the last frame reports it (and runs its
/// end callback) before game code looks at it. Sources follow unscaled time:
/// pausing the game by time scale does not stop a sound.
namespace Engine {

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioSource;
class Loop;

namespace Audio {

// Headless runs never open a device; a window run falls back to silence when none opens.
void Open(Loop& runtime, bool headless);
void Close();

AudioMixer& Mixer();
AudioBackend& Backend();
bool IsSilent();

// Advances every source by the frame's unscaled time and runs end callbacks.
void Update(double unscaledDelta);

// Called by sources and clips.
void Register(AudioSource* source);
void Unregister(AudioSource* source);
void ForgetClip(const AudioClip* clip);

}  // namespace Audio
}  // namespace Engine
