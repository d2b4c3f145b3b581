#pragma once
// The generic master-data layer: read-only tables shipped as enciphered JSON
// arrays under "MasterData/", loaded once through the asset address system
// and kept sorted by id.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/platform/Log.h"
#include "framework/runtime/Task.h"
#include "framework/storage/JsonRecord.h"
#include "framework/storage/TovraCipher.h"

namespace MyLib::MasterData {

class BaseMasterData {
 public:
  virtual ~BaseMasterData() = default;
  int32_t Id() const { return _id; }

  virtual void ToJson(OrderedJson& j) const { j["_id"] = _id; }
  virtual void FromJson(const OrderedJson& j) { JsonFields::Read(j, "_id", _id); }

 private:
  int32_t _id = 0;
};

class BaseMasterDataStore {
 public:
  static constexpr const char* DirectoryPath = "MasterData/";
  using LoadFunc = std::function<Utility::Task<>()>;

  virtual ~BaseMasterDataStore() = default;
  bool IsLoadedAll = false;

  // The table loaders, in the order they run.
  virtual std::vector<LoadFunc> LoadFuncList() { return {}; }

  // Parses a JSON array of records; throws on malformed text or records. The
  // text is parsed on its own rather than pasted into a wrapper object, so
  // that text such as `[...], "x": 1` cannot pass for a table.
  template <class T>
  static std::vector<T> JsonToList(const std::string& json) {
    const OrderedJson list = OrderedJson::parse(json);
    if (!list.is_array()) throw std::runtime_error("A master table must be a JSON array.");
    std::vector<T> out;
    for (const OrderedJson& e : list) {
      T record{};
      record.FromJson(e);
      if constexpr (Engine::Validated<T>) {
        if (std::string error; !record.Validate(error))
          throw std::runtime_error("record " + std::to_string(out.size() + 1) + ": " + error);
      }
      out.push_back(std::move(record));
    }
    return out;
  }

  // Loads, deciphers, parses and sorts the table "MasterData/" + fileName.
  template <class T>
  static Utility::Task<std::vector<T>> LoadCore(const std::string& fileName) {
    Utility::Task<std::vector<T>> task;
    const std::string address = DirectoryPath + fileName;
    Engine::Assets::LoadAsync(address, [task, address](Engine::LoadHandle h) mutable {
      const auto* text = h.As<Engine::TextAsset>();
      if (!text) {
        h.Release();
        task.Fail("The master table " + address + " could not be loaded.");
        return;
      }
      try {
        auto list = JsonToList<T>(Tovra::Utilities::TovraCipher::Decrypt(text->text));
        std::stable_sort(list.begin(), list.end(),
                         [](const T& a, const T& b) { return a.Id() < b.Id(); });
        h.Release();
        task.Complete(std::move(list));
      } catch (const std::exception& e) {
        h.Release();
        Engine::Log::Error("The master table {} is unreadable: {}", address, e.what());
        task.Fail(e.what());
      }
    });
    return task;
  }

  template <class T>
  class BaseData {
   public:
    virtual ~BaseData() = default;
    virtual std::string FileName() const { return ""; }

    const std::optional<std::vector<T>>& DataList() const { return _dataList; }
    bool IsLoaded() const { return _dataList && !_dataList->empty(); }
    int DataCount() const { return _dataList ? static_cast<int>(_dataList->size()) : 0; }

    // Loads the table the first time; completes at once when it is loaded.
    Utility::Task<> Load() {
      if (_dataList) return Utility::Task<>::FromResult({});
      Utility::Task<> done;
      std::weak_ptr<bool> alive = _alive;
      LoadCore<T>(FileName()).Then([this, done, alive](const auto& loaded) mutable {
        if (alive.expired()) return;
        if (loaded.IsFaulted()) {
          done.Fail(loaded.Error());
          return;
        }
        _dataList = loaded.Result();
        done.Complete();
      });
      return done;
    }

    // The first record with the id, or null.
    const T* GetData(int32_t id) const {
      if (!_dataList) return nullptr;
      for (const T& r : *_dataList)
        if (r.Id() == id) return &r;
      return nullptr;
    }
    std::vector<T> GetAllData() const { return _dataList.value_or(std::vector<T>{}); }

   protected:
    std::optional<std::vector<T>> _dataList;

   private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  };

  // Starts the loads and returns; onComplete runs when every table is loaded
  // (before this returns when all of them already were).
  void LoadAll(std::function<void()> onComplete) { LoadAllAsync(std::move(onComplete)); }
  Utility::Task<> LoadAllAsync(std::function<void()> onComplete);

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MyLib::MasterData
