/*
 * Loads the save record so that an unreadable one does not stop play, and saves it with failures
 * turned into notices. A normal load returns the stored record; if reading fails, Recover tries
 * the leftovers of an interrupted save, then the backup, then a cleared record, and saves what it
 * chose. Replacement records pass through Adopt, which prepares them before the store takes
 * ownership. Problems go to the log in detail and to the notice board in words for the player.
 */
#include "game/scene/SaveRecovery.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/StoredSettings.h"
#include "framework/ui/NoticeBoard.h"

namespace Project::Game {

namespace {

using Common::SaveData::GameSaveData;
using MyLib::SaveData::BaseSaveDataStore;
using MyLib::UI::NoticeBoard;
constexpr TovraStorageFilename File = TovraStorageFilename::Main_Data;

// The exception gives the player's short reason; the detail goes only to the log.
void ReportSaveFailure(const std::exception_ptr& error, const std::string& detail) {
  Engine::Log::Error("The save record could not be written: {}", detail);
  NoticeBoard::Post(
      fmt::format("Progress cannot be saved:\n{}.", TovraStorageManager::FailureReason(error)));
}

// Throws when the text cannot be parsed, so no half-read record gets out; the callers here catch
// that and treat the source as unusable.
std::unique_ptr<GameSaveData> FromStored(const std::string& stored) {
  auto data = std::make_unique<GameSaveData>();
  data->FromJson(BaseSaveDataStore::ParseRecord(stored));
  return data;
}

// The newest complete storage file that an interrupted save wrote but never put in place.
std::unique_ptr<GameSaveData> FromLeftovers(const std::string& tag) {
  for (auto& list : TovraStorageManager::LoadLeftoverLists(File)) {
    for (const DataSet& d : list) {
      if (d.tag != tag) continue;
      // Caught per entry, so one unreadable leftover does not end the search; the first that reads
      // wins.
      try {
        return FromStored(d.Load<std::string>());
      } catch (const std::exception& e) {
        Engine::Log::Warning("An unfinished save holds no readable record: {}", e.what());
      }
    }
  }
  return nullptr;
}

std::unique_ptr<GameSaveData> FromBackup(const std::string& tag) {
  if (!TovraStorageManager::ExistsBackup(File, tag)) return nullptr;
  try {
    return FromStored(TovraStorageManager::LoadBackup(File, tag));
  } catch (const std::exception& e) {
    Engine::Log::Error("The backup of the save record cannot be read either: {}", e.what());
    return nullptr;
  }
}

std::unique_ptr<GameSaveData> Cleared() {
  auto data = std::make_unique<GameSaveData>();
  data->Clear();
  return data;
}

// Processing and verifying come before SetData, so the store receives a finished record. The move
// empties the local pointer, hence the return through game.Data().
GameSaveData& Adopt(Common::SaveData::SaveDataStore::GameData& game,
                    std::unique_ptr<GameSaveData> data) {
  data->PostLoadProcess();
  data->Verify();
  game.SetData(std::move(data));
  return *game.Data();
}

// Two short lines: what was wrong, and where play goes on.
std::string RecoveryNotice(const std::string& reason, const char* source, int stage) {
  // Matches the exact wording of FailureReason; other reasons are quoted instead. A damaged file
  // restored at stage 7 reads "The save was damaged." and then "It went back to stage 7 (from its
  // backup)."
  const std::string what = reason == "the file is damaged"
                               ? std::string("The save was damaged.")
                               : fmt::format("The save could not be read: {}.", reason);
  if (!source) return what + "\nPlay starts again from stage 1.";
  return fmt::format("{}\nIt went back to stage {} (from {}).", what, stage, source);
}

GameSaveData& Recover(Common::SaveData::SaveDataStore& store, const std::exception_ptr& error) {
  auto& game = store.Game();
  TovraStorageManager::MarkDamaged(File);
  const char* source = "an unfinished save";
  std::unique_ptr<GameSaveData> data = FromLeftovers(game.TagName());
  if (!data) {
    source = "its backup";
    data = FromBackup(game.TagName());
  }
  if (!data) {
    source = nullptr;
    data = Cleared();
  }
  GameSaveData& adopted = Adopt(game, std::move(data));
  // The stage is read from the adopted record, after Verify, so the notice names the one play
  // really goes on from.
  NoticeBoard::Post(
      RecoveryNotice(TovraStorageManager::FailureReason(error), source, adopted.Stage));
  // Writes the chosen record back at once. A failure here only adds a notice, and play goes on
  // with the record in memory.
  SaveGameSaveData(store);
  return adopted;
}

// Whether the stored-settings file, or the record's copy in it, cannot be read.
bool BackupDamaged(const std::string& tag) {
  if (!Engine::StoredSettings::Damage().empty()) return true;
  // Having no backup is not damage, so a first run raises no notice.
  if (!TovraStorageManager::ExistsBackup(File, tag)) return false;
  try {
    // The record is thrown away; only whether parsing it throws matters.
    FromStored(TovraStorageManager::LoadBackup(File, tag));
    return false;
  } catch (const std::exception& e) {
    Engine::Log::Error("The backup of the save record cannot be read: {}", e.what());
    return true;
  }
}

GameSaveData& LoadOrRecover(Common::SaveData::SaveDataStore& store) {
  auto& game = store.Game();
  try {
    return game.Load();
  } catch (const std::system_error& e) {
    // Reads raise StorageError, CipherError or parse errors; this is the first run's write.
    ReportSaveFailure(std::current_exception(), e.what());
    return Adopt(game, Cleared());
  } catch (const std::exception& e) {
    Engine::Log::Error("The save record cannot be read: {}", e.what());
    return Recover(store, std::current_exception());
  }
}

}  // namespace

// Once a record is loaded, further calls return it without reading storage or posting notices
// again.
GameSaveData& LoadGameSaveData(Common::SaveData::SaveDataStore& store) {
  auto& game = store.Game();
  if (game.IsLoaded()) return *game.Data();
  // Looked at before the load, whose repair may write the backup again.
  const bool backupDamaged = BackupDamaged(game.TagName());
  GameSaveData& data = LoadOrRecover(store);
  TovraStorageManager::GetDataSetList(TovraStorageFilename::Settings_Data);  // read by now
  if (TovraStorageManager::FoundUnreadable(TovraStorageFilename::Settings_Data))
    NoticeBoard::Post("The settings could not be read and were reset");
  if (backupDamaged)
    NoticeBoard::Post("The save's backup was damaged; the next save writes it again");
  return data;
}

// Does not pass on standard exceptions, so callers cannot tell from the call that a save failed;
// the player learns it from the notice.
void SaveGameSaveData(Common::SaveData::SaveDataStore& store) {
  try {
    store.Game().Save();
  } catch (const std::exception& e) {
    ReportSaveFailure(std::current_exception(), e.what());
  }
}

}  // namespace Project::Game
