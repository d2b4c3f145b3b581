#pragma once
/// \file
/// The device's key-value storage files: `<data dir>/<file name>.tovra`, each a
/// compact JSON list of tagged values, {"target":[{"tag":"...","data":"..."}]}.
/// A file is read once and kept in memory; every change rewrites the whole file
/// atomically (temporary file, sync, rename), so a failed write leaves the
/// previous file as it was.
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "framework/storage/DataSet.h"
#include "framework/storage/Serialization.h"

enum class TovraStorageFilename : int32_t { Main_Data = 0, Settings_Data = 1, Wallet_Data = 2 };

// A storage file or entry that cannot be read as stored values. `code` holds
// the system's reason when the file itself could not be read.
class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& what, std::error_code code = {})
      : std::runtime_error(what), _code(code) {}
  std::error_code code() const { return _code; }

 private:
  std::error_code _code;
};

class TovraStorageManager {
 public:
  static constexpr const char* FileExtension = ".tovra";
  // Storage files are well under a kilobyte; anything far larger is not one.
  static constexpr size_t MaxFileBytes = 1 << 20;
  static constexpr int MaxJsonDepth = 32;
  // Copies of damaged files ("<file>.tovra.damaged-<UTC time>") kept beside them.
  static constexpr size_t KeptDamagedCopies = 5;
  using DataSetList = std::vector<DataSet>;

  static std::string FileName(TovraStorageFilename file);
  static std::string ToPath(TovraStorageFilename file);
  static bool Exists(TovraStorageFilename file);
  static bool Exists(TovraStorageFilename file, const std::string& tag) {
    return ExistsDataSet(file, tag);
  }
  static bool ExistsDataSet(TovraStorageFilename file, const std::string& tag);

  // The cached list, read on first access. An unreadable Settings_Data counts
  // as empty; any other unreadable file raises once and then counts as empty.
  // Temporary files that an interrupted write left beside a file are removed
  // when the file reads intact, and after every successful write of it; a
  // damaged file keeps them for LoadLeftoverLists until then.
  static DataSetList& GetDataSetList(TovraStorageFilename file);
  // Reads and parses the file, bypassing the cache.
  static DataSetList LoadList(TovraStorageFilename file);
  // The text of a regular file of at most MaxFileBytes; StorageError otherwise.
  static std::string LoadJson(const std::string& path);
  static DataSetList Deserialize(const std::string& json);
  // Parses JSON into a record; parse and shape errors throw.
  template <JsonRecord T>
  static T Deserialize(const std::string& json) {
    T value{};
    value.FromJson(OrderedJson::parse(json));
    return value;
  }
  template <StorageValue T>
  static std::vector<T> SerializationToList(const Serialization<T>& serialization) {
    return serialization.ToList();
  }
  // The lists of the complete temporary files that interrupted writes left
  // beside the file, newest first; torn ones are skipped.
  static std::vector<DataSetList> LoadLeftoverLists(TovraStorageFilename file);
  static const DataSet* LoadDataSet(TovraStorageFilename file, const std::string& tag);

  // The tag must exist (StorageError otherwise).
  template <StorageValue T>
  static T Load(TovraStorageFilename file, const std::string& tag) {
    const DataSet* d = LoadDataSet(file, tag);
    if (!d) throw StorageError("No value tagged '" + tag + "' in " + FileName(file) + ".");
    return d->Load<T>();
  }
  // Never writes. A setting (Settings_Data) stored with another type counts as
  // absent, with a warning, as an unreadable settings file does.
  template <StorageValue T>
  static T LoadOrDefault(TovraStorageFilename file, const std::string& tag, const T& defaultValue) {
    if (file != TovraStorageFilename::Settings_Data)
      return Exists(file, tag) ? Load<T>(file, tag) : defaultValue;
    try {
      return Exists(file, tag) ? Load<T>(file, tag) : defaultValue;
    } catch (const std::exception& e) {
      WarnUnreadableSetting(tag, e);
      return defaultValue;
    }
  }

  // Changes the cached list only: the first entry of the tag keeps its place,
  // a new tag goes at the end.
  template <StorageValue T>
  static DataSetList& SaveDataSet(TovraStorageFilename file, const std::string& tag,
                                  const T& value) {
    DataSetList& list = GetDataSetList(file);
    DataSet entry = DataSet::CreateInstance(tag, value);
    if (DataSet* d = Find(list, tag)) {
      d->data = std::move(entry.data);
    } else {
      list.push_back(std::move(entry));
    }
    return list;
  }
  // One write. A failed write raises after the cached list has changed.
  template <StorageValue T>
  static void Save(TovraStorageFilename file, const std::string& tag, const T& value) {
    SaveList(file, SaveDataSet(file, tag, value));
  }
  static void SaveList(TovraStorageFilename file, const DataSetList& list);
  static void Remove(TovraStorageFilename file, const std::string& tag);
  // The file holds a value its reader could not use: like an unreadable file,
  // it is copied aside before the next write replaces it.
  static void MarkDamaged(TovraStorageFilename file);
  // The file, or a setting in it, could not be read since the last Reset.
  static bool FoundUnreadable(TovraStorageFilename file);
  // Forgets every cached list; the next access reads the files again.
  static void Reset();

  static std::string LoadRawString(TovraStorageFilename file);
  static void SaveRawString(TovraStorageFilename file, const std::string& str);

  // Copies kept in the engine's stored settings under "<file>?tag=<tag>".
  static std::string BackupKey(TovraStorageFilename file, const std::string& tag);
  static void SaveBackup(TovraStorageFilename file, const std::string& tag,
                         const std::string& value);
  static bool ExistsBackup(TovraStorageFilename file, const std::string& tag);
  static std::string LoadBackup(TovraStorageFilename file, const std::string& tag);
  // A failed file write is logged and swallowed; the backup is written anyway.
  static void SaveAndBackup(TovraStorageFilename file, const std::string& tag,
                            const std::string& value);

  // A full disk (ENOSPC or EDQUOT) is reported through the caller's message
  // and returns; any other error is raised again.
  static void IsDiskFull(const std::exception_ptr& error,
                         const std::function<std::string()>& getDiskFullMessage);
  // Why a storage read or write failed, in a few plain words ("the disk is
  // full", "no permission", "the data folder is not a directory", "the file
  // is damaged", ...).
  static std::string FailureReason(const std::exception_ptr& error);

  static std::string Serialize(const DataSetList& list);

 private:
  static DataSet* Find(DataSetList& list, const std::string& tag);
  static void WarnUnreadableSetting(const std::string& tag, const std::exception& e);
};
