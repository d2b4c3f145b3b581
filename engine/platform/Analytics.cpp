/*
 * Events become JSON lines appended to one file per service, through a shared helper that swallows
 * file errors so a caller never has to handle them. Each service object holds its own path and its
 * own flag for a failure already logged. Progression events count only after Initialize, which
 * itself writes the first line, while activations are written and counted without that check.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include <fmt/chrono.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

std::string NowUtc() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // The part of the second that the time format leaves out: 1714557600123 ms since the epoch gives
  // 123, printed as ".123".
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(system_clock::to_time_t(now)),
                     static_cast<int>(ms));
}

// One line per event in one write, so a crash never leaves more than the last line torn. Events
// that cannot be written are dropped: play goes on, and the first failure is logged.
void AppendLine(const std::filesystem::path& file, bool& failureLogged, const std::string& event,
                const std::string& status, const std::string& name) {
  nlohmann::json line = {{"event", event}, {"status", status}, {"name", name}, {"time", NowUtc()}};
  try {
    // dump() without an indent gives a single line and escapes any newline inside a name, so one
    // event stays one line.
    Files::Append(file, line.dump() + '\n');
  } catch (const Files::Error& e) {
    // exchange returns the old flag while setting it, so only the first failure of each service
    // gets past this test.
    if (!std::exchange(failureLogged, true))
      Log::Error("Events cannot be written, and are dropped: {}", e.what());
  }
}

}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    case ProgressionStatus::Undefined:
      break;
  }
  // Reached for Undefined and for any number outside the enum.
  return "Undefined";
}

void NullAppEvents::Initialize(std::function<void()> done) {
  _initialized = true;
  if (done) done();
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dir)
    : _file(dir / "analytics.jsonl") {}

void JsonLinesAnalytics::Initialize() {
  // A repeated call must not write a second "initialize" line.
  if (_initialized) return;
  _initialized = true;
  AppendLine(_file, _failureLogged, "initialize", "", "");
}

void JsonLinesAnalytics::RequestTrackingAuthorization(TrackingListener& listener) {
  listener.TrackingListenerAuthorized();
}

void JsonLinesAnalytics::Progression(ProgressionStatus status, const std::string& name) {
  if (!_initialized) {
    Log::Warning("Analytics event '{}' before initialisation; dropped.", name);
    return;
  }
  AppendLine(_file, _failureLogged, "progression", ToString(status), name);
}

JsonLinesAppEvents::JsonLinesAppEvents(const std::filesystem::path& dir)
    : _file(dir / "app_events.jsonl") {}

void JsonLinesAppEvents::Initialize(std::function<void()> done) {
  _initialized = true;
  if (done) done();
}

void JsonLinesAppEvents::ActivateApp() {
  // Counted before the write, so an activation whose line is dropped still shows in activations().
  ++_activations;
  AppendLine(_file, _failureLogged, "activate_app", "", "");
}

}  // namespace Engine
