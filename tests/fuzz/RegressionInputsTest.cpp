// Every input kept in regressions/<target>/ runs through its harness on every
// build: each once crashed, hung or threw, and must now be read or refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "harness/Harness.h"

namespace {

struct Target {
  const char* folder;
  std::function<void(const std::string&)> harness;
};

// The folder name selects the inputs and also becomes the test's name, so each entry needs its own
// folder under the inputs directory; a missing one makes the directory iterator throw.
const Target kTargets[] = {
    {"content", Fuzz::LoadContentFile},    {"storage", Fuzz::LoadStorageFile},
    {"stage-table", Fuzz::LoadStageTable}, {"model", Fuzz::LoadModelFile},
    {"sound", Fuzz::LoadSoundFile},        {"image", Fuzz::LoadImageFile},
};

// Binary mode keeps the bytes exactly as stored. An empty file gives an empty string, which is
// still run as an input.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RegressionInputs : public ::testing::TestWithParam<Target> {};

TEST_P(RegressionInputs, AreReadOrRefusedWithoutAFault) {
  const auto dir = std::filesystem::path(GATERUNNER_FUZZ_INPUTS) / GetParam().folder;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(GetParam().harness(ReadAll(entry.path())));
    ++count;
  }
  // Without this an empty folder would pass having tested nothing.
  EXPECT_GT(count, 0) << "no inputs kept in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, RegressionInputs, ::testing::ValuesIn(kTargets),
                         [](const auto& info) {
                           std::string name = info.param.folder;
                           // GoogleTest does not accept hyphens in parameter names, so
                           // "stage-table" becomes "stagetable".
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
