// The program's own checks of its command line, run as a child process.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

using TestSupport::Gaterunner;
using TestSupport::ProgramRun;

// The first test gives the program one meaningless or incomplete set of options at a time and
// expects a non-zero exit with the exact wording for that option. The second gives valid frame
// counts and expects the same count back in the closing line. Every run is headless, and the "ran
// " text is what tells a finished run from a refused one.
TEST(CommandLineTest, MeaninglessValuesAreRefusedInPlainWords) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Some values are well formed and fail only for want of a companion option, such as "--attempts
  // 3" without --autoplay. The insets 500,500,0,0 add up to 1000, more than either side of
  // 540x960.
  const Case cases[] = {
      {{"--autoplay", "--attempts", "0"},
       "--attempts: must be a whole number, 1 or more (not '0')"},
      {{"--autoplay", "--attempts", "-1"},
       "--attempts: must be a whole number, 1 or more (not '-1')"},
      {{"--autoplay", "--attempts", "two"},
       "--attempts: must be a whole number, 1 or more (not 'two')"},
      {{"--frames", "-5"}, "--frames: must be a whole number, 0 or more (not '-5')"},
      {{"--attempts", "3"}, "--attempts requires --autoplay"},
      {{"--report", "out.json"}, "--report requires --autoplay"},
      {{"--safe-area", "1,2,3"}, "--safe-area: expected four whole numbers of at least 0"},
      {{"--safe-area", "-1,0,0,0"}, "--safe-area: expected four whole numbers of at least 0"},
      {{"--safe-area", "500,500,0,0"}, "--safe-area: 500,500,0,0 leaves no area inside a 540x960"},
      {{"--window-size", "0x5"}, "--window-size: expected WxH with both at least 1"},
      {{"--tap", "1,2@3"}, "--tap: expected X,Y@FRAME with --screenshot"},
      {{"--key", "back@3"}, "--key: expected back@FRAME with --screenshot"},
      {{"--render-scale", "0"}, "--render-scale: must be a number above 0 and at most 1 (not '0')"},
      {{"--render-scale", "1.5"},
       "--render-scale: must be a number above 0 and at most 1 (not '1.5')"},
      {{"--render-scale", "half"},
       "--render-scale: must be a number above 0 and at most 1 (not 'half')"},
  };
  // Twelve digits in a row would betray a wrapped number: -1 turned into an unsigned 64-bit value
  // prints as 18446744073709551615.
  const std::regex longNumber("[0-9]{12}");
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Goes at the end so that each option stays next to its own value.
    args.push_back("--headless");
    const ProgramRun o = Gaterunner(args);
    SCOPED_TRACE(o.output);
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.output.find(c.message), std::string::npos);
    EXPECT_FALSE(std::regex_search(o.output, longNumber));
    EXPECT_EQ(o.output.find("ran "), std::string::npos);  // refused before anything runs
  }
}

TEST(CommandLineTest, AFrameCountIsRunAsGiven) {
  // Zero is a valid count: the program must report "ran 0 frames" and still exit with 0.
  for (const char* frames : {"0", "5"}) {
    const ProgramRun o = Gaterunner({"--headless", "--frames", frames});
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find(std::string("ran ") + frames + " frames"), std::string::npos)
        << o.output;
  }
}

}  // namespace
