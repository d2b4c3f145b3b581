// The program's own checks of its command line, run as a child process.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

extern char** environ;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

Outcome RunProgram(std::vector<std::string> args) {
  args.insert(args.begin(), GATERUNNER_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, GATERUNNER_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { dataDir = TestSupport::MakeTempDir("cli").string(); }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  std::string dataDir;
};

TEST_F(CommandLineTest, MeaninglessValuesAreRefusedInPlainWords) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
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
  };
  const std::regex longNumber("[0-9]{12}");
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--data-dir", dataDir});
    const Outcome o = RunProgram(args);
    SCOPED_TRACE(o.output);
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.output.find(c.message), std::string::npos);
    EXPECT_FALSE(std::regex_search(o.output, longNumber));
    EXPECT_EQ(o.output.find("ran "), std::string::npos);  // refused before anything runs
  }
}

TEST_F(CommandLineTest, AFrameCountIsRunAsGiven) {
  for (const char* frames : {"0", "5"}) {
    const Outcome o = RunProgram({"--headless", "--frames", frames, "--data-dir", dataDir});
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find(std::string("ran ") + frames + " frames"), std::string::npos)
        << o.output;
  }
}

}  // namespace
