#pragma once
// `--time-server HOST[:PORT]` (once for the first server, twice for a fallback)
// and `--check-clock`, which runs one validation of the device clock and
// prints its result and the measured offset.
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace Engine {
class Runtime;
}

namespace ClockCheck {

struct Options {
  bool checkClock = false;
  std::vector<std::string> timeServers;

  void AddTo(CLI::App& cli);
  // Hands the servers to the time validator, before any scene loads; false
  // (with a message) when there are too many.
  bool Apply() const;
};

// Runs frames on real time until the validation ends; 0 when the clock is right.
int Run(Engine::Runtime& runtime);

}  // namespace ClockCheck
