#pragma once
/// \file
/// Shared do-nothing callbacks, passed where a caller gives none, so callees
/// can call what they hold without asking first.
#include <functional>

class ActionExtensions {
 public:
  static inline const std::function<void()> EmptyAction = [] {};
  static inline const std::function<void(int)> EmptyActionInt = [](int) {};
  static inline const std::function<void(float)> EmptyActionFloat = [](float) {};
  static inline const std::function<void(bool)> EmptyActionBool = [](bool) {};
};
