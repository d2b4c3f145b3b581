#pragma once
// An engine with a fresh data directory and an empty storage cache.
#include <fstream>
#include <sstream>
#include <string>

#include "framework/storage/TovraStorageManager.h"
#include "support/EngineFixture.h"

namespace TestSupport {

class StorageFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TovraStorageManager::Reset();
  }
  void TearDown() override {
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
