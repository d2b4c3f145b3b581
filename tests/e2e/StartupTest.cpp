// The program itself, started on damaged or partial installs: each either plays or stops at
// once with a message, never by a signal.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using Outcome = TestSupport::ProgramOutcome;
using TestSupport::RunProgram;

// Prepares an install in a temporary directory, starts the program on it and checks its exit
// status and one piece of its output. ProgramStart copies the whole content directory and replaces
// or removes the start-up object in the copy, so the shipped files stay untouched. FontStart
// leaves the content alone and passes a list of font files, some of them damaged on purpose. Both
// keep the program's saved data in the same temporary directory, which TearDown removes.
struct StartCase {
  const char* name;
  const char* startupObject;  // the text of DontDestroyObject.prefab; null: no file
  std::vector<std::string> args;
  int status;
  const char* says;
};

class ProgramStart : public testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override {
    dir = TestSupport::MakeTempDir("start");
    content = dir / "content";
    // A full copy for each case, so that cases cannot affect each other.
    fs::copy(GATERUNNER_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path startup = content / "DontDestroyObject.prefab";
    if (const char* text = GetParam().startupObject) {
      // The word "shipped" is a marker that keeps the copied file; other text overwrites it. The
      // temporary stream closes at the end of the statement, so the file is complete before the
      // program starts.
      if (std::string(text) != "shipped") std::ofstream(startup) << text;
    } else {
      fs::remove(startup);
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, content;
};

TEST_P(ProgramStart, PlaysOrStopsWithAMessage) {
  const StartCase& c = GetParam();
  std::vector<std::string> args{"--headless", "--content-dir", content.string(), "--data-dir",
                                (dir / "data").string()};
  // The case's own options follow the common ones.
  args.insert(args.end(), c.args.begin(), c.args.end());
  const Outcome out = RunProgram(args);
  // Must come before the status check: when the program did not exit by itself, status holds the
  // signal number instead of an exit code.
  ASSERT_TRUE(out.exited) << "ended by signal " << out.status << ":\n" << out.output;
  EXPECT_EQ(out.status, c.status) << out.output;
  EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
}

const std::string Damaged = "/tmp/gaterunner-missing-font.ttf";

INSTANTIATE_TEST_SUITE_P(
    Install, ProgramStart,
    testing::Values(
        StartCase{
            "NoStartupObject", nullptr, {}, 1, "start-up object 'DontDestroyObject' is missing"},
        StartCase{"DamagedStartupObject",
                  R"({"root": {"name": "D", "comp)",
                  {},
                  1,
                  "start-up object 'DontDestroyObject' is missing or damaged"},
        StartCase{"StartupObjectWithoutDirector",
                  R"({"root": {"name": "DontDestroyObject"}})",
                  {},
                  1,
                  "has no Director"},
        StartCase{"NoStartupObjectForAStage",
                  nullptr,
                  {"--scene", "Stages/Stage_0002"},
                  1,
                  "start-up object 'DontDestroyObject' is missing"},
        // A game scene opened on its own boots what the game needs and plays.
        StartCase{"MainOnItsOwn",
                  "shipped",
                  {"--scene", "Main", "--autoplay", "--attempts", "1"},
                  0,
                  "attempt   1: stage   1"},
        // A stage opened on its own is the stage played, whatever the save has reached.
        StartCase{"StageOnItsOwn",
                  "shipped",
                  {"--scene", "Stages/Stage_0020", "--autoplay", "--attempts", "1"},
                  0,
                  "attempt   1: stage  20"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fonts cut short, or not fonts at all, are refused before stb_truetype reads them; the next
// font on the list takes over, and with none left the program says so.
class FontStart : public testing::Test {
 protected:
  void SetUp() override {
    dir = TestSupport::MakeTempDir("fonts");
    std::ifstream in(Engine::Font::LatinPath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Starts like a real font but lacks two thirds of its data.
    std::ofstream(dir / "cut.ttf", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    // A TrueType file opens with 12 bytes of header and 16 for each table record, so 40 bytes end
    // inside the second record.
    std::ofstream(dir / "head.ttf", std::ios::binary) << bytes.substr(0, 40);
    std::ofstream(dir / "text.ttf") << "not a font";
  }
  void TearDown() override { fs::remove_all(dir); }
  Outcome Start(const std::vector<std::string>& fonts) {
    std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir",
                                  (dir / "data").string()};
    // Repeats --font for each name, keeping the caller's order, which is the order of preference.
    for (const auto& f : fonts) args.insert(args.end(), {"--font", (dir / f).string()});
    return RunProgram(args);
  }
  fs::path dir;
};

TEST_F(FontStart, DamagedFontsFallBackOrStopWithAMessage) {
  // Copied next to the damaged files so that Start can name it in the same way.
  fs::copy_file(Engine::Font::FallbackPath, dir / "fallback.ttf");
  // The damaged font comes first, so the run must both report it and carry on to a normal exit
  // with the second.
  const Outcome fallback = Start({"cut.ttf", "fallback.ttf"});
  ASSERT_TRUE(fallback.exited) << fallback.output;
  EXPECT_EQ(fallback.status, 0) << fallback.output;
  EXPECT_NE(fallback.output.find("Cannot use the font " + (dir / "cut.ttf").string()),
            std::string::npos)
      << fallback.output;

  // One of each kind of damage and nothing usable behind them: the program must exit with 1 by
  // itself, not end by a signal.
  const Outcome none = Start({"cut.ttf", "head.ttf", "text.ttf"});
  ASSERT_TRUE(none.exited) << none.output;
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.output.find("No usable font among"), std::string::npos) << none.output;
}

}  // namespace
