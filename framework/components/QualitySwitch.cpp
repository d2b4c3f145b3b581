#include "framework/components/QualitySwitch.h"

#include "engine/render/Graphics.h"
#include "framework/storage/TovraStorageManager.h"

namespace MyLib {

bool QualitySwitch::StoredLowQuality() {
  return TovraStorageManager::LoadOrDefault<bool>(TovraStorageFilename::Settings_Data,
                                                  LowQualityKey, false);
}

void QualitySwitch::Apply(bool lowQuality) {
  Engine::RenderQuality quality = Engine::Graphics::Quality();
  quality.shadows = !lowQuality;
  quality.fog = !lowQuality;
  Engine::Graphics::SetQuality(quality);
}

}  // namespace MyLib
