#pragma once
/// \file
/// What a validation of the device clock found, and where it stands.
#include <cstdint>
#include <string_view>

namespace MyLib::Time {

enum class TimeValidationResult : int32_t {
  Success = 0,                  // within the tolerance of network time
  OffLine = 1,                  // no network (or no time server configured) when it began
  TimeOut = 2,                  // every attempt went unanswered
  HardwareTimeShiftFaster = 3,  // device clock behind network time
  HardwareTimeShiftLater = 4,   // device clock ahead of network time
};

enum class TimeValidateState : int32_t { Requesting = 0, Succeeded = 1, Failed = 2 };

constexpr std::string_view ToString(TimeValidationResult r) {
  switch (r) {
    case TimeValidationResult::Success:
      return "Success";
    case TimeValidationResult::OffLine:
      return "OffLine";
    case TimeValidationResult::TimeOut:
      return "TimeOut";
    case TimeValidationResult::HardwareTimeShiftFaster:
      return "HardwareTimeShiftFaster";
    case TimeValidationResult::HardwareTimeShiftLater:
      return "HardwareTimeShiftLater";
  }
  return "?";
}

constexpr std::string_view ToString(TimeValidateState s) {
  switch (s) {
    case TimeValidateState::Requesting:
      return "Requesting";
    case TimeValidateState::Succeeded:
      return "Succeeded";
    case TimeValidateState::Failed:
      return "Failed";
  }
  return "?";
}

}  // namespace MyLib::Time
