#pragma once
/// \file
/// Fixed texts shared across the framework and the game.
#include <string>

class Const {
 public:
  static inline const std::string GameDataTag = "GameData";
  static inline const std::string VibrationTag = "Vibration";
  // Reserved storage keys; nothing reads or writes them yet.
  static inline const std::string LanguageDataTypeTag = "LanguageDataType";
  static inline const std::string LocalNotificationTag = "LocalNotification";
  static inline const std::string DefaultAppVersion = "0.1.0";

  static inline const std::string EngineVersion = "GateRunner engine 0.1 (SDL2)";
  static inline const std::string LineUrl = "https://line.me/";
  static inline const std::string TwitterUrl = "https://twitter.com/";
  static inline const std::string FacebookUrl = "https://www.facebook.com/";
};
