#pragma once
// Runs the real program (GATERUNNER_BINARY, e2e tests only) as a child process on a fresh data
// directory and collects what it printed and how it exited.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

extern char** environ;

namespace TestSupport {

struct ProgramRun {
  int exitCode = -1;   // -1 when it did not start or did not exit by itself
  std::string output;  // standard output and error together
};

inline ProgramRun Gaterunner(std::vector<std::string> args) {
  const std::string dataDir = MakeTempDir("program").string();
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

}  // namespace TestSupport
