/*
 * Forwards effect and voice requests to the sound manager at pitch 1 and picks random entries from
 * lists.
 */
#include "framework/sound/SoundEvents.h"

#include "engine/core/Random.h"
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

const std::string& RandomChoose(const std::vector<std::string>& list) {
  // Static, so the reference handed back for an empty list outlives the call.
  static const std::string none;
  if (list.empty()) return none;
  // The upper end has to be exclusive: with three entries, index 3 would be past the end.
  return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace SoundEvents
