#include "common/data/BaseSaveData.h"

#include "engine/core/Application.h"

namespace MyLib::SaveData {

void BaseSaveData::UpdateAppVersion() {
  _ver = Engine::Application::version();
}

}  // namespace MyLib::SaveData
