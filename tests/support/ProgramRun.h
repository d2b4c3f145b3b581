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

// How a child run of the program ended and what it printed (standard output and error together).
struct ProgramOutcome {
  bool exited = false;  // false: it did not start, or a signal ended it
  int status = -1;      // the exit code, or the signal's number
  std::string output;
};

// Runs `program` with exactly `args` and waits for it.
inline ProgramOutcome RunCommand(const char* program, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ProgramOutcome out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    out.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (!started || waitpid(pid, &status, 0) != pid) return out;
  out.exited = WIFEXITED(status);
  out.status = out.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return out;
}

// Runs GATERUNNER_BINARY with exactly `args` and waits for it.
inline ProgramOutcome RunProgram(const std::vector<std::string>& args) {
  return RunCommand(GATERUNNER_BINARY, args);
}

struct ProgramRun {
  int exitCode = -1;   // -1 when it did not start or did not exit by itself
  std::string output;  // standard output and error together
};

// The program on a fresh data directory of its own.
inline ProgramRun Gaterunner(std::vector<std::string> args) {
  const std::string dataDir = MakeTempDir("program").string();
  args.insert(args.begin(), {"--data-dir", dataDir});
  const ProgramOutcome out = RunProgram(args);
  std::filesystem::remove_all(dataDir);
  return {out.exited ? out.status : -1, out.output};
}

}  // namespace TestSupport
