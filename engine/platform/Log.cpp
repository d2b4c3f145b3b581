/*
 * Sends each message to a spdlog logger on stderr and keeps a copy of warnings and errors for
 * callers to read back. One function-local state, built on first use, holds the logger, both lists
 * and the quiet flag. That flag gates debug and info only, so whatever is captured is printed too.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Log {
namespace {

struct State {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::shared_ptr<spdlog::logger> logger;
  bool quiet = false;
};

State& S() {
  static State s = [] {
    State st;
    st.logger = spdlog::stderr_color_mt("gaterunner");
    st.logger->set_pattern("[%l] %v");
    st.logger->set_level(spdlog::level::debug);
    return st;
  }();
  return s;
}

}  // namespace

void Write(Level level, const std::string& message) {
  State& s = S();
  switch (level) {
    case Level::Debug:
      if (!s.quiet) s.logger->debug(message);
      break;
    case Level::Info:
      if (!s.quiet) s.logger->info(message);
      break;
    case Level::Warning:
      s.warnings.push_back(message);
      s.logger->warn(message);
      break;
    case Level::Error:
      s.errors.push_back(message);
      s.logger->error(message);
      break;
  }
}

// A reference to the live list: later writes and ClearCaptured change what the caller sees.
const std::vector<std::string>& Errors() {
  return S().errors;
}
const std::vector<std::string>& Warnings() {
  return S().warnings;
}
void ClearCaptured() {
  S().errors.clear();
  S().warnings.clear();
}
void SetQuiet(bool quiet) {
  S().quiet = quiet;
}

}  // namespace Engine::Log
