/*
 * Measures how far the device clock is from network time and keeps the outcome as a state, a
 * result and an offset. BeginTimeValidation either settles on OffLine at once or starts
 * ValidationRoutine, which sends one NtpRequest after another and ends in Succeed or Fail. Those
 * two store the outcome before Notify updates the overlay and calls the queued listeners, so a
 * listener already sees the new values. StopValidation ends a running check before a new one, on
 * pause and on destruction.
 */
#include "framework/time/TimeValidator.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/DebugOverlay.h"
#include "framework/util/BehaviourExtensions.h"

namespace MyLib::Time {

std::string ToString(const TimeValidationStatus& status) {
  // While requesting, result and offset may still be those of the check before a pause, so neither
  // is shown.
  if (status.state == TimeValidateState::Requesting) return std::string(ToString(status.state));
  std::string text(ToString(status.result));
  if (status.offsetMilliseconds)
    text += fmt::format(" (offset {:+d} ms)", *status.offsetMilliseconds);
  return text;
}

void TimeValidator::Awake() {
  if (CheckInstance()) return;
  Configure(_parameter);
}

// With a null parameter the current servers and tolerance stay, but command line servers still
// take over. A malformed entry is logged and skipped without losing the others.
void TimeValidator::Configure(const TimeValidationParameter* parameter) {
  if (parameter) {
    boundaryMinutes = parameter->BoundaryMinutes();
    servers.clear();
    for (const std::string& text : parameter->NtpServer()) {
      if (auto s = ParseNtpServer(text)) {
        servers.push_back(*s);
      } else {
        Engine::Log::Error("TimeValidator: '{}' is not a time server (host or host:port).", text);
      }
    }
  }
  if (!commandLineServers.empty()) servers = commandLineServers;
}

std::shared_ptr<TimeValidateRoutine> TimeValidator::TimeValidation(Callback callback) {
  if (state != TimeValidateState::Requesting) {
    if (callback) callback(result);
    return nullptr;
  }
  // Listeners are found by id because positions shift as others leave. The handle holds only a
  // weak reference, so it may outlive the validator.
  const uint64_t id = _nextListener++;
  callbackList.emplace_back(id, std::move(callback));
  Engine::WeakRef<TimeValidator> self(this);
  return std::make_shared<TimeValidateRoutine>([self, id] {
    TimeValidator* v = self.Get();
    if (!v) return;
    std::erase_if(v->callbackList, [id](const auto& entry) { return entry.first == id; });
  });
}

Engine::RoutineId TimeValidator::BeginTimeValidation() {
  StopValidation();
  if (servers.empty() || !Engine::Services::Android().NetworkReachable()) {
    if (servers.empty()) Engine::Log::Info("TimeValidator: no time server configured.");
    state = TimeValidateState::Failed;
    result = TimeValidationResult::OffLine;
    _offsetMilliseconds.reset();
    ShowOnOverlay();
    return 0;
  }
  ShowOnOverlay();
  routine = Engine::StartRoutine(this, ValidationRoutine());
  return routine;
}

void TimeValidator::OnApplicationPause(bool paused) {
  if (paused) {
    StopValidation();
    // Callers that ask before the next check ends are queued and do not get the result from before
    // the pause.
    state = TimeValidateState::Requesting;
  } else {
    BeginTimeValidation();
  }
}

void TimeValidator::OnDestroy() {
  StopValidation();
  SingletonBehaviour::OnDestroy();
}

// The outer routine stops first, so it cannot resume and use the request destroyed after it.
// Joining the worker can hold up the caller while a name lookup is running.
void TimeValidator::StopValidation() {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  routine = 0;
  _request.reset();  // stops its waiting routine and joins its worker
}

// Makes up to three rounds through all servers, allowing each server 3000, then 15000, then 75000
// ms. When retries reaches 0 without an answer, the check fails as TimeOut.
Engine::Routine TimeValidator::ValidationRoutine() {
  std::optional<DateTime> networkTime;
  int timeout = NtpRequest::DefaultTimeout;
  for (int retries = RequestCount; !networkTime; --retries, timeout *= TimeoutGrowth) {
    if (retries == 0) {
      _request.reset();
      Fail();
      co_return;
    }
    _request = std::make_unique<NtpRequest>(servers, tickClock);
    // The callback writes into this routine's own frame. No failure callback is needed:
    // networkTime still empty after the wait means that no server answered.
    const Engine::RoutineId wait = _request->GetNetworkTime(
        this, [&networkTime](DateTime t) { networkTime = t; }, {}, timeout);
    while (Engine::IsRoutineRunning(wait)) co_await Engine::NextFrame{};
  }
  _request.reset();
  Succeed(*networkTime);
}

void TimeValidator::Succeed(DateTime networkTime) {
  const DateTime device = DeviceNow();
  const int64_t offset = (networkTime - device).count();
  _offsetMilliseconds = offset;
  // The tolerance is inclusive and ignores the sign. With 5 minutes allowed, a device 6 minutes
  // ahead has offset -360000 and ends as HardwareTimeShiftLater.
  const double minutes = std::abs(static_cast<double>(offset)) / 60000.0;
  if (minutes <= boundaryMinutes) {
    state = TimeValidateState::Succeeded;
    result = TimeValidationResult::Success;
  } else {
    state = TimeValidateState::Failed;
    result = networkTime < device ? TimeValidationResult::HardwareTimeShiftLater
                                  : TimeValidationResult::HardwareTimeShiftFaster;
  }
  Notify();
}

void TimeValidator::Fail() {
  state = TimeValidateState::Failed;
  result = TimeValidationResult::TimeOut;
  _offsetMilliseconds.reset();
  Notify();
}

// The debug overlay's "Clock:" line always shows the latest state or result.
void TimeValidator::ShowOnOverlay() const {
  Engine::DebugOverlay::SetLine("clock", "Clock: " + ToString(LastValidation()));
}

void TimeValidator::Notify() {
  ShowOnOverlay();
  // Taken out first: a listener may register or cancel while being told.
  auto listeners = std::move(callbackList);
  callbackList.clear();
  for (auto& [id, callback] : listeners)
    if (callback) callback(result);
}

DateTime TimeValidator::DeviceNow() const {
  if (deviceClock) return deviceClock();
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace MyLib::Time
