// `gaterunner --check-clock`, the real program against a real time server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "support/ChronyServer.h"
#include "support/Loopback.h"
#include "support/ProgramRun.h"

namespace {

using TestSupport::Gaterunner;
using TestSupport::ProgramRun;

TEST(ClockCheckTest, AgreesWithALocalTimeServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  const ProgramRun run = Gaterunner({"--check-clock", "--time-server", chrony.Address()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::smatch m;
  // The sign is required, so "+3" and "-12" match but a bare "3" does not. The group captures the
  // sign along with the digits.
  const std::regex line(R"(Clock check: Success \(offset ([-+]\d+) ms\))");
  // This has to stop the test on a mismatch, because the next line converts the captured group and
  // std::stoi throws on an empty string.
  ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
  // std::stoi accepts a leading plus, and abs treats a clock that is ahead like one that is
  // behind: -250 counts as 250.
  EXPECT_LT(std::abs(std::stoi(m[1])), 1000);
}

TEST(ClockCheckTest, FallsBackToTheSecondServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  TestSupport::ChronyServer unsynchronised(TestSupport::ChronyServer::Clock::Unsynchronised);
  ASSERT_TRUE(chrony.Ready() && unsynchronised.Ready());
  // The unsynchronised server comes first, so a success can only come from going on to the second
  // one.
  const ProgramRun run = Gaterunner({"--check-clock", "--time-server", unsynchronised.Address(),
                                     "--time-server", chrony.Address()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The adjacent literals join into one message, so the address, the reason for the refusal and
  // the length of the wait must all appear together and in this order.
  EXPECT_NE(run.output.find("Time server " + unsynchronised.Address() +
                            ": its reply was refused: the server is unsynchronised (leap "
                            "indicator 3); no believable answer came within 3000 ms"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Clock check: Success"), std::string::npos) << run.output;
}

// The first server's port is closed: the refusal is told and the second server is asked at once,
// so the check takes about as long as one with the second server alone, not a full wait longer.
TEST(ClockCheckTest, AClosedPortIsToldAndPassedAtOnce) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  // Nothing is started on this port, which is what makes it closed. Another process taking it
  // before the run would change the outcome.
  const std::string closed = "127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
  // Measures the whole run of the program, its start and exit included, and hands the output back
  // through `run`. The steady clock is used because adjusting the system time does not move it.
  const auto timed = [](const std::vector<std::string>& args, ProgramRun& run) {
    const auto begin = std::chrono::steady_clock::now();
    run = Gaterunner(args);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 begin);
  };
  ProgramRun alone, withClosed;
  // This run is the baseline: its start-up cost is subtracted below, so the limit applies only to
  // what the closed port adds.
  const auto aloneTook = timed({"--check-clock", "--time-server", chrony.Address()}, alone);
  const auto closedTook = timed(
      {"--check-clock", "--time-server", closed, "--time-server", chrony.Address()}, withClosed);
  std::cout << "the check took " << aloneTook.count() << " ms with the good server alone, "
            << closedTook.count() << " ms with a closed port first (a full wait is 3000 ms)\n";
  EXPECT_EQ(withClosed.exitCode, 0) << withClosed.output;
  EXPECT_NE(withClosed.output.find("Time server " + closed +
                                   " refused the request: nothing listens on port"),
            std::string::npos)
      << withClosed.output;
  EXPECT_NE(withClosed.output.find("Clock check: Success"), std::string::npos) << withClosed.output;
  // If the check takes 400 ms alone and 450 ms with the closed port, the difference is 50 ms.
  // Sitting out the wait would add about 3000 ms and fail, while the 2000 ms limit leaves room for
  // a busy machine.
  EXPECT_LT(closedTook - aloneTook, std::chrono::milliseconds(2000)) << "well under a full wait";
}

TEST(ClockCheckTest, WithNoServerItSendsNothingAndSaysOffLine) {
  // Unlike the bad options below, a missing server is no usage error: the check still reports a
  // result, OffLine, together with exit code 1.
  const ProgramRun run = Gaterunner({"--check-clock"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("No time server configured"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Clock check: OffLine"), std::string::npos) << run.output;
}

TEST(ClockCheckTest, RejectsBadServerOptions) {
  // The cases are port 0, a port above 65535, an empty host and a third server. The first list
  // spells out its type because the element type cannot be deduced from nested braces alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check-clock", "--time-server", "127.0.0.1:0"},
        {"--check-clock", "--time-server", "127.0.0.1:70000"},
        {"--check-clock", "--time-server", ":123"},
        {"--check-clock", "--time-server", "127.0.0.1:1", "--time-server", "127.0.0.1:2",
         "--time-server", "127.0.0.1:3"}}) {
    // The last argument differs from case to case, so it is enough to name the one that failed.
    SCOPED_TRACE(args.back());
    const ProgramRun run = Gaterunner(args);
    EXPECT_NE(run.exitCode, 0);
    // A non-zero exit alone would also fit a check that ran and failed. The missing result line
    // shows that the program stopped before reporting one.
    EXPECT_EQ(run.output.find("Clock check:"), std::string::npos) << run.output;
  }
}

}  // namespace
