#pragma once
// The generic save layer: a record base and a store of records, each record
// kept as enciphered JSON under its own tag of Main_Data.
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/storage/JsonRecord.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"

namespace MyLib::SaveData {

class BaseSaveData {
 public:
  virtual ~BaseSaveData() = default;

  const std::string& AppVersion() const { return _ver; }
  void UpdateAppVersion();
  // Logs when the stored record was written by a newer program than this one.
  void CheckAppVersion() const;

  virtual void Clear() { UpdateAppVersion(); }
  virtual void PostLoadProcess() {}
  virtual void PreSaveProcess() {}
  virtual void Verify() {}

  virtual void ToJson(OrderedJson& j) const { j["_ver"] = _ver; }
  virtual void FromJson(const OrderedJson& j) { JsonFields::Read(j, "_ver", _ver); }

 private:
  std::string _ver;
};

class BaseSaveDataStore {
 public:
  // The stored record of the tag, or (first run) a cleared one that is saved at once.
  // Undecipherable or unparsable records raise; nothing is written then.
  // The JSON of an enciphered record; throws when it does not decipher or parse.
  static OrderedJson ParseRecord(const std::string& stored);

  template <class T>
  static std::unique_ptr<T> LoadCore(TovraStorageFilename file, const std::string& tag) {
    auto data = std::make_unique<T>();
    if (TovraStorageManager::Exists(file, tag)) {
      const std::string stored = TovraStorageManager::Load<std::string>(file, tag);
      data->FromJson(ParseRecord(stored));
      return data;
    }
    data->Clear();
    SaveCore(file, tag, *data);
    return data;
  }

  // One write of the file, then (only once that succeeded) the same text as the
  // record's backup, from which a damaged file is recovered. Either failure raises.
  template <class T>
  static void SaveCore(TovraStorageFilename file, const std::string& tag, const T& data) {
    OrderedJson j = OrderedJson::object();
    data.ToJson(j);
    const std::string stored = Tovra::Utilities::TovraCipher::Encrypt(j.dump());
    TovraStorageManager::Save<std::string>(file, tag, stored);
    TovraStorageManager::SaveBackup(file, tag, stored);
  }

  template <class T>
  class BaseData {
   public:
    virtual ~BaseData() = default;
    virtual std::string TagName() const { return ""; }

    T* Data() const { return _data.get(); }
    void SetData(std::unique_ptr<T> data) { _data = std::move(data); }
    bool IsLoaded() const { return _data != nullptr; }

    // Reads storage once; later calls return the same record.
    T& Load() {
      if (!_data) {
        auto data = LoadCore<T>(TovraStorageFilename::Main_Data, TagName());
        data->PostLoadProcess();
        data->Verify();
        _data = std::move(data);
      }
      return *_data;
    }

    void Save() {
      if (!_data) throw std::logic_error("Save of " + TagName() + " before it was loaded.");
      _data->PreSaveProcess();
      SaveCore(TovraStorageFilename::Main_Data, TagName(), *_data);
    }

   private:
    std::unique_ptr<T> _data;
  };
};

}  // namespace MyLib::SaveData
