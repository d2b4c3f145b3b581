#pragma once
/// \file
/// The low-quality switch, stored as "LowQuality" in Settings_Data: when on,
/// the light's shadow map and the distance fog are left out of every frame,
/// for devices that cannot hold the frame rate with them.
#include <string>

namespace MyLib {

class QualitySwitch {
 public:
  static inline const std::string LowQualityKey = "LowQuality";

  // The stored switch (off when none is stored).
  static bool StoredLowQuality();
  // Stores the switch for the next processes (throws when Settings_Data cannot be written).
  static void Store(bool lowQuality);
  // Turns the costly passes off (or on again) for the frames from now on.
  static void Apply(bool lowQuality);
};

}  // namespace MyLib
