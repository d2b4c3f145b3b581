#pragma once
// Boots a headless engine on a content directory with a fresh, temporary data
// directory, and tears it down after the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"

namespace TestSupport {

// A bare component for routines and timers to run on.
struct Host : Engine::Behaviour {};

inline std::filesystem::path MakeTempDir(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("gaterunner-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

class EngineFixture : public ::testing::Test {
 protected:
  // Content the runtime reads: the real game content unless a test says otherwise.
  virtual std::filesystem::path ContentDir() const { return GATERUNNER_CONTENT_DIR; }

  void SetUp() override {
    dataDir = MakeTempDir("data");
    StartRuntime();
    Engine::Log::ClearCaptured();
  }

  // Stops the engine, if it runs, and starts another on the same data directory.
  void StartRuntime() {
    runtime.reset();
    Engine::Runtime::Options o;
    o.contentDir = ContentDir();
    o.dataDir = dataDir;
    o.headless = true;
    o.seed = 12345;
    runtime = std::make_unique<Engine::Runtime>(o);
  }

  void TearDown() override {
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Frames(int n) { runtime->RunFrames(n); }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace TestSupport
