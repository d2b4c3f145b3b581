#include "game/scene/SaveRecovery.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/platform/Log.h"

namespace Project::Game {

namespace {

using Common::SaveData::GameSaveData;
constexpr TovraStorageFilename File = TovraStorageFilename::Main_Data;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A copy rather than a move: the live file still holds the other records until it is rewritten.
void KeepDamagedFile() {
  const std::filesystem::path original = TovraStorageManager::ToPath(File);
  std::error_code ec;
  if (!std::filesystem::exists(original, ec)) return;
  const std::filesystem::path kept = original.string() + ".damaged-" + UtcStamp();
  std::filesystem::copy_file(original, kept, std::filesystem::copy_options::skip_existing, ec);
  if (ec) {
    Engine::Log::Error("The damaged save file could not be kept as {}: {}", kept.string(),
                       ec.message());
  } else {
    Engine::Log::Warning("The damaged save file is kept as {}.", kept.string());
  }
}

std::unique_ptr<GameSaveData> FromBackup(const std::string& tag) {
  auto data = std::make_unique<GameSaveData>();
  if (!TovraStorageManager::ExistsBackup(File, tag)) return nullptr;
  try {
    const std::string stored = TovraStorageManager::LoadBackup(File, tag);
    data->FromJson(OrderedJson::parse(Tovra::Utilities::TovraCipher::Decrypt(stored)));
    return data;
  } catch (const std::exception& e) {
    Engine::Log::Error("The backup of the save record cannot be read either: {}", e.what());
    return nullptr;
  }
}

}  // namespace

GameSaveData& LoadGameSaveData(Common::SaveData::SaveDataStore& store) {
  auto& game = store.Game();
  try {
    return game.Load();
  } catch (const std::exception& e) {
    Engine::Log::Error("The save record cannot be read: {}", e.what());
  }
  KeepDamagedFile();
  std::unique_ptr<GameSaveData> data = FromBackup(game.TagName());
  if (data) {
    Engine::Log::Warning("Play goes on with the backup of the save record.");
  } else {
    data = std::make_unique<GameSaveData>();
    data->Clear();
    Engine::Log::Warning("Play goes on with a cleared save record.");
  }
  data->PostLoadProcess();
  data->Verify();
  game.SetData(std::move(data));
  try {
    game.Save();
  } catch (const std::exception& e) {
    Engine::Log::Error("The repaired save record could not be written: {}", e.what());
  }
  return *game.Data();
}

}  // namespace Project::Game
