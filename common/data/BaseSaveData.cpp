/*
 * Stamps a save record with the running program's version, checks a stored stamp against it, and
 * deciphers stored records into JSON of limited depth.
 */
#include "common/data/BaseSaveData.h"

#include "engine/core/Application.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/Log.h"
#include "framework/storage/StringExtensions.h"

namespace MyLib::SaveData {

// GameSaveData::Verify calls this after CheckAppVersion; the other way round, the version would be
// compared with itself.
void BaseSaveData::UpdateAppVersion() {
  _ver = Engine::Application::version();
}

void BaseSaveData::CheckAppVersion() const {
  const std::string& current = Engine::Application::version();
  try {
    if (StringExtensions::CompareVersion(_ver, current) > 0)
      Engine::Log::Warning("The save was written by version {}, newer than this program's {}.",
                           _ver, current);
  } catch (const std::exception& e) {
    // A version that cannot be compared ends as a warning, so the load goes on.
    Engine::Log::Warning("The save's version '{}' cannot be compared: {}", _ver, e.what());
  }
}

OrderedJson BaseSaveDataStore::ParseRecord(const std::string& stored) {
  return Engine::ParseBoundedJson<OrderedJson>(Tovra::Utilities::TovraCipher::Decrypt(stored),
                                               TovraStorageManager::MaxJsonDepth);
}

}  // namespace MyLib::SaveData
