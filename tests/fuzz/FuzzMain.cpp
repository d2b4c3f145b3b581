// libFuzzer's entry point for one harness, chosen at build time (FUZZ_HARNESS).
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "harness/Harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every rejected input logs an error; printing them all would slow the run tenfold.
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::FUZZ_HARNESS(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
