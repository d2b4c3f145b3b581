#pragma once
// An engine booted on the small content set in tests/data/runtime.
#include "support/EngineFixture.h"

namespace TestSupport {

class RuntimeContentFixture : public EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override {
    return std::filesystem::path(GATERUNNER_TEST_DATA) / "runtime";
  }
};

}  // namespace TestSupport
