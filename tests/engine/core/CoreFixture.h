#pragma once
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// A headless engine on the small core test content (tests/data/core).
class CoreFixture : public EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override {
    return std::filesystem::path(GATERUNNER_TEST_DATA) / "core";
  }
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTestTypes();
    Journal().clear();
  }
};

}  // namespace TestSupport
