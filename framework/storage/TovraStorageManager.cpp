#include "framework/storage/TovraStorageManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StoredSettings.h"

namespace {

struct Cache {
  std::map<std::string, TovraStorageManager::DataSetList> dataSetDictionary;
  // Files found unreadable: their bytes are kept aside before the first write
  // replaces them, so a damaged save can still be recovered by hand.
  std::set<std::string> damaged;
};

Cache& C() {
  static Cache c;
  return c;
}

void KeepDamagedCopy(TovraStorageFilename file) {
  const std::string name = TovraStorageManager::FileName(file);
  if (!C().damaged.contains(name)) return;
  const std::string path = TovraStorageManager::ToPath(file);
  if (std::filesystem::exists(path))
    Engine::Paths::WriteFileAtomic(path + ".damaged", TovraStorageManager::LoadJson(path));
  C().damaged.erase(name);
}

}  // namespace

std::string TovraStorageManager::FileName(TovraStorageFilename file) {
  switch (file) {
    case TovraStorageFilename::Main_Data:
      return "Main_Data";
    case TovraStorageFilename::Settings_Data:
      return "Settings_Data";
    case TovraStorageFilename::Wallet_Data:
      return "Wallet_Data";
  }
  throw StorageError("Unknown storage file " + std::to_string(static_cast<int32_t>(file)) + ".");
}

std::string TovraStorageManager::ToPath(TovraStorageFilename file) {
  return Engine::Application::persistentDataPath() + "/" + FileName(file) + FileExtension;
}

bool TovraStorageManager::Exists(TovraStorageFilename file) {
  std::error_code ec;
  return std::filesystem::exists(ToPath(file), ec);
}

bool TovraStorageManager::ExistsDataSet(TovraStorageFilename file, const std::string& tag) {
  return LoadDataSet(file, tag) != nullptr;
}

TovraStorageManager::DataSetList& TovraStorageManager::GetDataSetList(TovraStorageFilename file) {
  const std::string name = FileName(file);
  auto& dict = C().dataSetDictionary;
  if (auto it = dict.find(name); it != dict.end()) return it->second;
  try {
    return dict[name] = Exists(file) ? LoadList(file) : DataSetList{};
  } catch (const std::exception& e) {
    dict[name] = DataSetList{};
    C().damaged.insert(name);
    if (file == TovraStorageFilename::Settings_Data) return dict[name];
    throw;
  }
}

TovraStorageManager::DataSetList TovraStorageManager::LoadList(TovraStorageFilename file) {
  return Deserialize(LoadJson(ToPath(file)));
}

std::string TovraStorageManager::LoadJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StorageError("Cannot open " + path + ".");
  std::stringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw StorageError("Cannot read " + path + ".");
  return buf.str();
}

TovraStorageManager::DataSetList TovraStorageManager::Deserialize(const std::string& json) {
  try {
    return SerializationToList(Deserialize<Serialization<DataSet>>(json));
  } catch (const nlohmann::json::exception&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw StorageError(e.what());
  }
}

std::string TovraStorageManager::Serialize(const DataSetList& list) {
  OrderedJson j = OrderedJson::object();
  Serialization<DataSet>{list}.ToJson(j);
  return j.dump();
}

DataSet* TovraStorageManager::Find(DataSetList& list, const std::string& tag) {
  for (DataSet& d : list)
    if (d.tag == tag) return &d;
  return nullptr;
}

const DataSet* TovraStorageManager::LoadDataSet(TovraStorageFilename file, const std::string& tag) {
  return Find(GetDataSetList(file), tag);
}

void TovraStorageManager::SaveList(TovraStorageFilename file, const DataSetList& list) {
  const std::string text = Serialize(list);
  KeepDamagedCopy(file);
  Engine::Paths::WriteFileAtomic(ToPath(file), text);
}

void TovraStorageManager::Remove(TovraStorageFilename file, const std::string& tag) {
  DataSetList& list = GetDataSetList(file);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->tag != tag) continue;
    list.erase(it);
    SaveList(file, list);
    return;
  }
}

void TovraStorageManager::Reset() {
  C().dataSetDictionary.clear();
  C().damaged.clear();
}

std::string TovraStorageManager::LoadRawString(TovraStorageFilename file) {
  return LoadJson(ToPath(file));
}

void TovraStorageManager::SaveRawString(TovraStorageFilename file, const std::string& str) {
  Engine::Paths::WriteFileAtomic(ToPath(file), str);
}

std::string TovraStorageManager::BackupKey(TovraStorageFilename file, const std::string& tag) {
  return fmt::format("{0}?tag={1}", FileName(file), tag);
}

void TovraStorageManager::SaveBackup(TovraStorageFilename file, const std::string& tag,
                                     const std::string& value) {
  Engine::StoredSettings::SetString(BackupKey(file, tag), value);
  if (!Engine::StoredSettings::Save())
    throw StorageError("The backup of " + BackupKey(file, tag) + " could not be written.");
}

bool TovraStorageManager::ExistsBackup(TovraStorageFilename file, const std::string& tag) {
  return Engine::StoredSettings::HasKey(BackupKey(file, tag));
}

std::string TovraStorageManager::LoadBackup(TovraStorageFilename file, const std::string& tag) {
  return Engine::StoredSettings::GetString(BackupKey(file, tag));
}

void TovraStorageManager::SaveAndBackup(TovraStorageFilename file, const std::string& tag,
                                        const std::string& value) {
  try {
    Save<std::string>(file, tag, value);
  } catch (const std::exception& e) {
    Engine::Log::Error("Saving {} in {} failed; keeping the backup only: {}", tag, FileName(file),
                       e.what());
  }
  SaveBackup(file, tag, value);
}

void TovraStorageManager::IsDiskFull(const std::exception_ptr& error,
                                     const std::function<std::string()>& getDiskFullMessage) {
  try {
    std::rethrow_exception(error);
  } catch (const std::system_error& e) {
    const int code = e.code().value();
    const bool posix = e.code().category() == std::generic_category() ||
                       e.code().category() == std::system_category();
    if (!posix || (code != ENOSPC && code != EDQUOT)) throw;
    Engine::Log::Error("{}", getDiskFullMessage ? getDiskFullMessage() : "The disk is full.");
  }
}
