#pragma once
/// \file
/// Plausible English given names, for computer-made players and ranking entries.
#include <array>
#include <string>

namespace Tovra::Utilities {

class PersonalNameList {
 public:
  static const std::array<const char*, 2000> USNameList;
  // One name, uniformly, from the engine's global generator.
  static std::string RandomName();
};

}  // namespace Tovra::Utilities
