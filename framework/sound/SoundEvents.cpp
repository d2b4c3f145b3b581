/*
 * Forwards one-shot effects and voice lines to the sound manager at pitch 1, quietly dropping a
 * request when the name is empty or no manager exists.
 */
#include "framework/sound/SoundEvents.h"

#include "framework/sound/SoundManager.h"

namespace SoundEvents {

void PlaySE(const std::string& filename, int maxCount, float volume) {
  if (filename.empty()) return;
  if (SoundManager* m = SoundManager::Instance()) m->PlaySE(filename, maxCount, volume, 1);
}

void PlayVoice(const std::string& filename, int maxCount, float volume) {
  if (filename.empty()) return;
  if (SoundManager* m = SoundManager::Instance()) m->PlayVoice(filename, maxCount, volume, 1);
}

}  // namespace SoundEvents
