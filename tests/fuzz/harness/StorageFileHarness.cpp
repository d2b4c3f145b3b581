// A storage file, whatever it holds, never stops the game: the save record is
// recovered or cleared, and each setting falls back to its default.
#include "common/data/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/StoredSettings.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/scene/SaveRecovery.h"
#include "harness/Harness.h"
#include "harness/HarnessSupport.h"

namespace Fuzz {

namespace {

// Text after this line is the engine's stored-settings file, which holds the record's backup.
constexpr std::string_view SettingsMark = "\n#prefs\n";

void ClearDataDir() {
  TovraStorageManager::Reset();
  for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
    std::filesystem::remove_all(entry.path());
}

void ReadSettings() {
  if (!Engine::SceneManager::GetActiveScene()) Engine::SceneManager::CreateScene("Fuzz");
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  managers->AddComponent<SoundManager>();
  managers->AddComponent<VibrationManager>();
  Engine::DestroyImmediate(managers);
}

}  // namespace

void LoadStorageFile(const std::string& input) {
  EnsureEngine();
  ClearDataDir();
  const size_t mark = input.find(SettingsMark);
  const std::string file = input.substr(0, mark);
  WriteFile(TovraStorageManager::ToPath(TovraStorageFilename::Main_Data), file);
  WriteFile(TovraStorageManager::ToPath(TovraStorageFilename::Settings_Data), file);
  if (mark != std::string::npos)
    WriteFile(DataDir() / "prefs.json", input.substr(mark + SettingsMark.size()));
  Engine::StoredSettings::Open(DataDir());

  Project::Common::SaveData::SaveDataStore store;
  const auto& record = Project::Game::LoadGameSaveData(store);
  if (record.Stage < 1) Broken("the recovered save record has no stage to play");
  ReadSettings();
  Settle();
}

}  // namespace Fuzz
