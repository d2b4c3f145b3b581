#pragma once
// The device's key-value storage files: <data dir>/<file name>.tovra, each a
// compact JSON list of tagged values, {"target":[{"tag":"...","data":"..."}]}.
// A file is read once and kept in memory; every change rewrites the whole file
// atomically (temporary file, sync, rename), so a failed write leaves the
// previous file as it was.
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/storage/DataSet.h"
#include "framework/storage/Serialization.h"

enum class TovraStorageFilename : int32_t { Main_Data = 0, Settings_Data = 1, Wallet_Data = 2 };

// A storage file or entry that cannot be read as stored values.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TovraStorageManager {
 public:
  static constexpr const char* FileExtension = ".tovra";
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
  static DataSetList& GetDataSetList(TovraStorageFilename file);
  // Reads and parses the file, bypassing the cache.
  static DataSetList LoadList(TovraStorageFilename file);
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
  static const DataSet* LoadDataSet(TovraStorageFilename file, const std::string& tag);

  // The tag must exist (StorageError otherwise).
  template <StorageValue T>
  static T Load(TovraStorageFilename file, const std::string& tag) {
    const DataSet* d = LoadDataSet(file, tag);
    if (!d) throw StorageError("No value tagged '" + tag + "' in " + FileName(file) + ".");
    return d->Load<T>();
  }
  // Never writes.
  template <StorageValue T>
  static T LoadOrDefault(TovraStorageFilename file, const std::string& tag, const T& defaultValue) {
    return Exists(file, tag) ? Load<T>(file, tag) : defaultValue;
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

  static std::string Serialize(const DataSetList& list);

 private:
  static DataSet* Find(DataSetList& list, const std::string& tag);
};
