#pragma once
/// \file
/// Checks the device clock against network time when it is created and on
/// every return from the background, and tells the listeners what it found.
/// With no time server configured, or no network, the result is OffLine and
/// nothing is sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "framework/time/NtpRequest.h"
#include "framework/time/TimeValidateRoutine.h"
#include "framework/time/TimeValidationParameter.h"
#include "framework/time/TimeValidationResult.h"

namespace MyLib::Time {

// The last validation as a display shows it.
struct TimeValidationStatus {
  TimeValidateState state = TimeValidateState::Requesting;
  TimeValidationResult result = TimeValidationResult::Success;  // meaningful unless Requesting
  // Network time minus device time at the last answer; positive: the device clock is behind.
  std::optional<int64_t> offsetMilliseconds;
};
// "Requesting", "OffLine", "TimeOut", "Success (offset +12 ms)", ...
std::string ToString(const TimeValidationStatus& status);

class TimeValidator : public MyLib::SingletonBehaviour<TimeValidator> {
 public:
  using Callback = std::function<void(TimeValidationResult)>;
  using DeviceClock = std::function<DateTime()>;
  static constexpr int RequestCount = 3;
  static constexpr int TimeoutGrowth = 5;

  // Servers named on the command line; when there are any, they replace the asset's.
  static inline std::vector<NtpServer> commandLineServers;

  // Configuration, read from the tuning asset at Awake; set before the first frame to change it.
  std::vector<NtpServer> servers;
  float boundaryMinutes = 5;
  NtpRequest::TickSource tickClock;  // empty: milliseconds since system start
  DeviceClock deviceClock;           // empty: the system's UTC clock

  void Configure(const TimeValidationParameter* parameter);

  // Called at once with the result when there is one (and no handle is given);
  // otherwise queued for the validation under way.
  std::shared_ptr<TimeValidateRoutine> TimeValidation(Callback callback);
  Engine::RoutineId BeginTimeValidation();

  TimeValidateState State() const { return state; }
  TimeValidationResult Result() const { return result; }
  TimeValidationStatus LastValidation() const { return {state, result, _offsetMilliseconds}; }

  void Awake() override;
  void Start() override { BeginTimeValidation(); }
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  static void Reflect(Engine::Fields<TimeValidator>& f) {
    f.Field("_parameter", &TimeValidator::_parameter);
  }

 private:
  Engine::Routine ValidationRoutine();
  void StopValidation();
  void Succeed(DateTime networkTime);
  void Fail();
  void Notify();
  void ShowOnOverlay() const;
  DateTime DeviceNow() const;

  TimeValidationParameter* _parameter = nullptr;
  TimeValidateState state = TimeValidateState::Requesting;
  TimeValidationResult result = TimeValidationResult::Success;
  std::optional<int64_t> _offsetMilliseconds;
  std::vector<std::pair<uint64_t, Callback>> callbackList;  // in registration order
  uint64_t _nextListener = 1;
  Engine::RoutineId routine = 0;
  std::unique_ptr<NtpRequest> _request;
};

}  // namespace MyLib::Time
