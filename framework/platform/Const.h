#pragma once
// Fixed names shared by the framework and the game.
namespace Const {

inline constexpr const char* GameDataTag = "GameData";
inline constexpr const char* VibrationTag = "Vibration";
inline constexpr const char* LanguageDataTypeTag = "LanguageDataType";
inline constexpr const char* LocalNotificationTag = "LocalNotification";
inline constexpr const char* DefaultAppVersion = "0.1.0";

}  // namespace Const
