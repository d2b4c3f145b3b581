#pragma once
/// \file
/// Tuning of the clock check: the time servers in order of use ("host" or
/// "host:port"; none configured means nothing is ever sent) and the tolerance.
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace MyLib::Time {

class TimeValidationParameter : public Engine::DataAsset {
 public:
  const std::vector<std::string>& NtpServer() const { return _ntpServer; }
  float BoundaryMinutes() const { return _boundaryMinutes; }

  static void Reflect(Engine::Fields<TimeValidationParameter>& f) {
    f.Field("_ntpServer", &TimeValidationParameter::_ntpServer);
    f.Field("_boundaryMinutes", &TimeValidationParameter::_boundaryMinutes);
  }

 private:
  std::vector<std::string> _ntpServer;
  float _boundaryMinutes = 5;
};

}  // namespace MyLib::Time
