#pragma once
/// \file
/// The sound cues game code asks for: the common button click, a clip played
/// with a named vibration, and stopping everything. Games derive their own cue
/// tables from it. Sound goes through SoundManager, vibration through
/// VibrationManager (and so obeys the stored vibration switch).
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace MyLib::Utility {

class CommonSoundManager : public Engine::Behaviour {
 public:
  enum class SeVibration : int32_t { None = 0, Once = 1, Triple = 2, DoubleStrong = 3 };

  void StopAll();
  void PlayButtonClickSe(bool isVibration);
  void PlayVibration(SeVibration vibration);
  // A cue with no clip still vibrates. At most `maxCount` copies of the clip sound at
  // once; one more restarts the oldest.
  void PlaySeAndVibration(Engine::AudioClip* clip, SeVibration vibration, int maxCount = 1);

  static void Reflect(Engine::Fields<CommonSoundManager>& f);

 private:
  Engine::AudioClip* _buttonClickSe = nullptr;
};

}  // namespace MyLib::Utility
