/*
 * Adds the clock-check options to the command line, hands the server list to TimeValidator's
 * static commandLineServers, and drives one validation to its end by stepping engine frames by
 * hand. Apply relies on the parser having run the check attached in AddTo, and Run uses whichever
 * servers Configure left on the validator.
 */
#include "app/ClockCheck.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "framework/time/TimeValidator.h"

namespace ClockCheck {

namespace {

using MyLib::Time::TimeValidator;

constexpr const char* ParameterAddress = "Parameters/TimeValidationParameter";
constexpr int MaxServers = 2;

std::string ServerList(const std::vector<MyLib::Time::NtpServer>& servers) {
  std::string text;
  for (const auto& s : servers) text += (text.empty() ? "" : ", ") + s.ToString();
  return text;
}

}  // namespace

void Options::AddTo(CLI::App& cli) {
  cli.add_flag("--check-clock", checkClock,
               "Check the device clock against the time servers once and print the result");
  cli.add_option("--time-server", timeServers,
                 "Time server HOST[:PORT]; give it twice for a fallback server")
      ->check(CLI::Validator(
          [](std::string& text) {
            // CLI11 takes an empty string as a pass and any other text as the error to show.
            return MyLib::Time::ParseNtpServer(text) ? std::string()
                                                     : "expected HOST or HOST:PORT (port 1-65535)";
          },
          "HOST[:PORT]"));
}

bool Options::Apply() const {
  if (timeServers.size() > MaxServers) {
    fmt::print(stderr, "--time-server: at most {} servers (the first and a fallback).\n",
               MaxServers);
    return false;
  }
  TimeValidator::commandLineServers.clear();
  // Text from the parser has already been through the same ParseNtpServer call in AddTo's check,
  // so the result is dereferenced without a test.
  for (const std::string& text : timeServers)
    TimeValidator::commandLineServers.push_back(*MyLib::Time::ParseNtpServer(text));
  return true;
}

int Run(Engine::Runtime& runtime) {
  using namespace std::chrono;
  Engine::LoadHandle parameter = Engine::Assets::LoadSync(ParameterAddress);
  auto* validator = Engine::GameObject::Create("TimeValidator")->AddComponent<TimeValidator>();
  validator->Configure(parameter.As<MyLib::Time::TimeValidationParameter>());
  if (validator->servers.empty()) {
    fmt::print("No time server configured (--time-server HOST[:PORT]); nothing is sent.\n");
  } else {
    fmt::print("Asking {} (tolerance {} minutes)\n", ServerList(validator->servers),
               validator->boundaryMinutes);
  }
  // Shows the lines above before the wait, even when stdout is buffered into a pipe.
  std::fflush(stdout);
  // Taken before the first frame, so the loop's first step also covers the time that frame took.
  auto last = steady_clock::now();
  runtime.Frame(Engine::Runtime::HeadlessFrame);  // Start: the validation begins
  while (validator->State() == MyLib::Time::TimeValidateState::Requesting) {
    std::this_thread::sleep_for(milliseconds(1));
    const auto now = steady_clock::now();
    // Later frames get the wall time since the one before, at least 0.001 s after the sleep, so
    // engine time keeps pace with the wait.
    runtime.Frame(duration<float>(now - last).count());
    last = now;
  }
  const MyLib::Time::TimeValidationStatus status = validator->LastValidation();
  fmt::print("Clock check: {}\n", MyLib::Time::ToString(status));
  parameter.Release();
  return status.result == MyLib::Time::TimeValidationResult::Success ? 0 : 1;
}

}  // namespace ClockCheck
