/*
 * Forwards sound cues to SoundManager and vibrations to VibrationManager. Both singletons are
 * fetched anew on each call and tested for null, so a missing one silences only its own half of a
 * cue. PlaySeAndVibration combines a clip with PlayVibration, which maps the enum to a manager
 * method.
 */
#include "framework/sound/CommonSoundManager.h"

#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/util/ActionExtensions.h"

namespace MyLib::Utility {

namespace {

// Cues restart a copy that is still sounding rather than pile up.
constexpr int CueMaxCount = 1;

}  // namespace

void CommonSoundManager::Reflect(Engine::Fields<CommonSoundManager>& f) {
  f.Field("_buttonClickSe", &CommonSoundManager::_buttonClickSe);
}

void CommonSoundManager::StopAll() {
  if (SoundManager* s = SoundManager::Instance()) s->StopAll();
}

void CommonSoundManager::PlayButtonClickSe(bool isVibration) {
  // Sound comes first but does not decide the vibration: without a SoundManager the click can
  // still vibrate.
  if (SoundManager* s = SoundManager::Instance())
    s->PlaySE(_buttonClickSe, ActionExtensions::EmptyAction, CueMaxCount, 1, 1);
  if (!isVibration) return;
  if (VibrationManager* v = VibrationManager::Instance()) v->PlayVibrationOnce();
}

void CommonSoundManager::PlayVibration(SeVibration vibration) {
  VibrationManager* v = VibrationManager::Instance();
  if (!v) return;
  switch (vibration) {
    case SeVibration::Once:
      v->PlayVibrationOnce();
      break;
    case SeVibration::Triple:
      v->PlayVibrationTriple();
      break;
    case SeVibration::DoubleStrong:
      v->PlayVibrationDoubleStrong();
      break;
    // None and values outside the enum end here and play nothing.
    default:
      break;
  }
}

void CommonSoundManager::PlaySeAndVibration(Engine::AudioClip* clip, SeVibration vibration,
                                            int maxCount) {
  if (clip) {
    if (SoundManager* s = SoundManager::Instance())
      s->PlaySE(clip, ActionExtensions::EmptyAction, maxCount, 1, 1);
  }
  // Called even for None, since PlayVibration sorts that out itself.
  PlayVibration(vibration);
}

}  // namespace MyLib::Utility
