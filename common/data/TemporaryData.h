#pragma once
// The game's temporary values, kept in the framework's LocalCacheManager.
#include <cstdint>
#include <string>

#include "framework/storage/LocalCacheManager.h"

namespace Project::Common::TemporaryData {

class TemporaryDataStore {
 public:
  enum class DataType : int32_t { Debug = 0 };

  template <class T>
  static T GetData(DataType type) {
    return MyLib::TemporaryData::LocalCacheManager::Load<T>(Name(type));
  }
  static std::string Name(DataType type) { return type == DataType::Debug ? "Debug" : ""; }
};

}  // namespace Project::Common::TemporaryData
