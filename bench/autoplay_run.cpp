// The shipped game played by the bot in its own headless process, as a person would run it:
// how many times faster than real time it goes, its peak memory and its start-up time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Attempts = 30;

// The figures mean something only when ok is true; a failed spawn or wait leaves them at zero.
struct Run {
  bool ok = false;
  double wallSeconds = 0;
  long maxRssKilobytes = 0;
};

// Starts the program with `args` (no shell, its lines to /dev/null) and waits for it, with its
// resource use.
Run RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the spawn; the cast only satisfies the argv
  // signature.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only stdout is redirected; the child inherits stderr, so its error messages still show.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Returns an error number instead of setting errno, and does not search PATH, so argv[0] must be
  // a usable path.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 reports this child's own usage, so the peak memory excludes the benchmark process.
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxRssKilobytes = usage.ru_maxrss;
  // A child ended by a signal counts as failed, as does a non-zero exit code.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_AutoplayThirtyAttempts(benchmark::State& state) {
  // The process id keeps benchmarks running at the same time out of each other's folders.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bench_autoplay_" + std::to_string(getpid()));
  for (auto _ : state) {
    // Starting empty means no earlier report or saved data can affect the run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    const Run run = RunProcess({GATERUNNER_BINARY, "--headless", "--autoplay", "--attempts",
                                std::to_string(Attempts), "--report", report, "--data-dir",
                                (dir / "data").string()});
    if (!run.ok) {
      // SkipWithError does not leave the loop by itself, hence the break; the cleanup below still
      // runs.
      state.SkipWithError("gaterunner did not finish its attempts");
      break;
    }
    std::ifstream in(report);
    // With exceptions off, malformed or missing input yields a discarded value, tested next.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("attempts")) {
      state.SkipWithError("the report cannot be read");
      break;
    }
    double simulated = 0;
    int cleared = 0;
    for (const auto& a : json["attempts"]) {
      simulated += a.value("simulatedSeconds", 0.0);
      if (a.value("outcome", "") == "success") ++cleared;
    }
    const auto& startup = json.value("startupMilliseconds", nlohmann::json());
    // 600 simulated seconds played in 3 wall seconds give 200; the wall time covers the child
    // process alone.
    state.counters["real_time_factor"] = simulated / run.wallSeconds;
    state.counters["peak_rss_MB"] = static_cast<double>(run.maxRssKilobytes) / 1024.0;
    // -1 marks a start-up time that is absent or not a number.
    state.counters["startup_ms"] = startup.is_number() ? startup.get<double>() : -1.0;
    state.counters["attempts_cleared"] = cleared;
  }
  std::filesystem::remove_all(dir);
}
// The work happens in a child, so this process's CPU time would miss it; real time is used
// instead.
BENCHMARK(BM_AutoplayThirtyAttempts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
