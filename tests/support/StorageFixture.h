/*
 * Gives storage tests a running engine and resets the storage manager before and after each test,
 * so nothing it cached carries over. The helpers reach the files on disk without the manager's
 * reads or writes; only the paths come from it.
 */
#pragma once
// An engine with a fresh data directory and an empty storage cache.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/storage/TovraStorageManager.h"
#include "support/EngineFixture.h"

namespace TestSupport {

inline constexpr auto Main = TovraStorageFilename::Main_Data;
inline constexpr auto Settings = TovraStorageFilename::Settings_Data;

// Every copy of a damaged file kept beside it, whatever its name's form, in name order.
inline std::vector<std::filesystem::path> DamagedCopies(
    TovraStorageFilename file = TovraStorageFilename::Main_Data) {
  const std::filesystem::path original = TovraStorageManager::ToPath(file);
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(original.parent_path()))
    if (e.path().filename().string().starts_with(original.filename().string() + ".damaged"))
      out.push_back(e.path());
  // Directory iteration has no specified order.
  std::sort(out.begin(), out.end());
  return out;
}

class StorageFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The base comes first: it makes the data directory and starts the engine.
    TovraStorageManager::Reset();
  }
  void TearDown() override {
    // Runs before the base destroys the engine and deletes the directory.
    TovraStorageManager::Reset();
    EngineFixture::TearDown();
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string PathOf(TovraStorageFilename file) { return TovraStorageManager::ToPath(file); }
};

}  // namespace TestSupport
