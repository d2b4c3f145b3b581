/*
 * Reads and writes the stored low-quality flag and applies it to the live render settings. Storing
 * and applying are separate steps, so a caller wanting both must call both.
 */
#include "framework/components/QualitySwitch.h"

#include "engine/render/Graphics.h"
#include "framework/storage/TovraStorageManager.h"

namespace MyLib {

bool QualitySwitch::StoredLowQuality() {
  return TovraStorageManager::LoadOrDefault<bool>(TovraStorageFilename::Settings_Data,
                                                  LowQualityKey, false);
}

void QualitySwitch::Store(bool lowQuality) {
  TovraStorageManager::Save(TovraStorageFilename::Settings_Data, LowQualityKey, lowQuality);
}

void QualitySwitch::Apply(bool lowQuality) {
  // Starts from the current settings so that fields other than these two survive.
  Engine::RenderQuality quality = Engine::Graphics::Quality();
  quality.shadows = !lowQuality;
  quality.fog = !lowQuality;
  Engine::Graphics::SetQuality(quality);
}

}  // namespace MyLib
