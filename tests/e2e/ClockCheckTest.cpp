// `gaterunner --check-clock`, the real program against a real time server on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "support/ChronyServer.h"
#include "support/ProgramRun.h"

namespace {

using TestSupport::Gaterunner;
using TestSupport::ProgramRun;

// Each test runs the program as a child process and judges it by its exit code and console text
// alone. The time servers are locals of the test body, so they live until the child has ended and
// its output is checked. Ready() is asserted first, so that a server that failed to start is not
// mistaken for a failing clock check.
TEST(ClockCheckTest, AgreesWithALocalTimeServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  const ProgramRun run = Gaterunner({"--check-clock", "--time-server", chrony.Address()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::smatch m;
  // The sign is required, so an offset reads "+12" or "-3"; std::stoi accepts both forms.
  const std::regex line(R"(Clock check: Success \(offset ([-+]\d+) ms\))");
  ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
  EXPECT_LT(std::abs(std::stoi(m[1])), 1000);
}

TEST(ClockCheckTest, FallsBackToTheSecondServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  TestSupport::ChronyServer unsynchronised(TestSupport::ChronyServer::Clock::Unsynchronised);
  ASSERT_TRUE(chrony.Ready() && unsynchronised.Ready());
  // The order matters: the unsynchronised server has to come first for the fallback to be
  // exercised.
  const ProgramRun run = Gaterunner({"--check-clock", "--time-server", unsynchronised.Address(),
                                     "--time-server", chrony.Address()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("gave no answer within 3000 ms"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Clock check: Success"), std::string::npos) << run.output;
}

TEST(ClockCheckTest, WithNoServerItSendsNothingAndSaysOffLine) {
  const ProgramRun run = Gaterunner({"--check-clock"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("No time server configured"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Clock check: OffLine"), std::string::npos) << run.output;
}

TEST(ClockCheckTest, RejectsBadServerOptions) {
  // Port 0, a port above 65535, an empty host, and three servers that are each well formed, so
  // that only their number is wrong.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check-clock", "--time-server", "127.0.0.1:0"},
        {"--check-clock", "--time-server", "127.0.0.1:70000"},
        {"--check-clock", "--time-server", ":123"},
        {"--check-clock", "--time-server", "127.0.0.1:1", "--time-server", "127.0.0.1:2",
         "--time-server", "127.0.0.1:3"}}) {
    SCOPED_TRACE(args.back());
    const ProgramRun run = Gaterunner(args);
    EXPECT_NE(run.exitCode, 0);
    // A run without a server also exits non-zero but prints a verdict; here there must be none.
    EXPECT_EQ(run.output.find("Clock check:"), std::string::npos) << run.output;
  }
}

}  // namespace
