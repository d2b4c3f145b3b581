#include "common/data/BaseSaveData.h"

#include "engine/core/Application.h"
#include "engine/platform/BoundedJson.h"

namespace MyLib::SaveData {

void BaseSaveData::UpdateAppVersion() {
  _ver = Engine::Application::version();
}

OrderedJson BaseSaveDataStore::ParseRecord(const std::string& stored) {
  return Engine::ParseBoundedJson<OrderedJson>(Tovra::Utilities::TovraCipher::Decrypt(stored),
                                               TovraStorageManager::MaxJsonDepth);
}

}  // namespace MyLib::SaveData
