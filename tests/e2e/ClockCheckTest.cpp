// `gaterunner --check-clock`, the real program against a real time server on loopback.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChronyServer.h"
#include "support/EngineFixture.h"

extern char** environ;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun Gaterunner(std::vector<std::string> args) {
  const std::string dataDir = TestSupport::MakeTempDir("clock").string();
  args.insert(args.begin(), {GATERUNNER_BINARY, "--data-dir", dataDir});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  ProgramRun run;
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const bool started =
      posix_spawn(&pid, GATERUNNER_BINARY, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (started && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  std::filesystem::remove_all(dataDir);
  return run;
}

TEST(ClockCheckTest, AgreesWithALocalTimeServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  const ProgramRun run = Gaterunner({"--check-clock", "--time-server", chrony.Address()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::smatch m;
  const std::regex line(R"(Clock check: Success \(offset ([-+]\d+) ms\))");
  ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
  EXPECT_LT(std::abs(std::stoi(m[1])), 1000);
}

TEST(ClockCheckTest, FallsBackToTheSecondServer) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  TestSupport::ChronyServer unsynchronised(TestSupport::ChronyServer::Clock::Unsynchronised);
  ASSERT_TRUE(chrony.Ready() && unsynchronised.Ready());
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
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check-clock", "--time-server", "127.0.0.1:0"},
        {"--check-clock", "--time-server", "127.0.0.1:70000"},
        {"--check-clock", "--time-server", ":123"},
        {"--check-clock", "--time-server", "127.0.0.1:1", "--time-server", "127.0.0.1:2",
         "--time-server", "127.0.0.1:3"}}) {
    SCOPED_TRACE(args.back());
    const ProgramRun run = Gaterunner(args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output.find("Clock check:"), std::string::npos) << run.output;
  }
}

}  // namespace
