#pragma once
/// \file
/// Native platform calls beyond what the engine offers, all through the
/// engine's Android bridge (Engine::Services::Android()); nothing is cached,
/// and a bridge failure reaches the caller as an exception. The members for
/// reviews, notifications, alerts and the haptic engine do nothing here: they
/// belong to other platforms.
#include <cstdint>
#include <string>

#include "framework/platform/VibrationType.h"

class NativeUtils {
 public:
  // Vibration effect names: static ints of android.os.VibrationEffect, except the
  // one-shot marker, which asks for a plain pulse.
  static inline const std::string vEffectOneShot = "EFFECT_DEFAULT_AMPLITUDE";
  static inline const std::string vEffectClick = "EFFECT_CLICK";
  static inline const std::string vEffectDClick = "EFFECT_DOUBLE_CLICK";
  static inline const std::string vEffectHClick = "EFFECT_HEAVY_CLICK";
  static inline const std::string vEffectTick = "EFFECT_TICK";

  static int androidOSVersion();
  static int getAndroidApiLevel();  // also logs it
  static int getHeight();
  static int getWidth();
  static int getPointHeight();
  static int getPointWidth();
  static void forceOrientationLandscape();
  static void forceOrientationPortrait();
  static int64_t systemClockTime();

  static bool enableReviewWindow() { return false; }
  static void reviewWindow(const std::string& /*appid*/) {}
  static void InitNotification() {}
  static void RegisterNotification() {}
  static void ScheduleNotification(int /*triggerInSeconds*/, const std::string& /*title*/,
                                   const std::string& /*message*/, int /*id*/) {}
  static void CancelAllNotifications() {}
  static void ShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}

  static void _Vibration();
  static void _VibrationAndroid(const std::string& effectType, int64_t msec);
  static void PlayVibration(VibrationType type);
  static void PlayVibrationOnce() { _VibrationAndroid(vEffectClick, 20); }
  static void PlayVibrationOnceStrong() { _VibrationAndroid(vEffectHClick, 50); }
  static void PlayVibrationOnceWeak() { _VibrationAndroid(vEffectTick, 10); }
  static void PlayVibrationDoubleStrong() { _VibrationAndroid(vEffectDClick, 80); }
  // Single pulses at the default strength, whatever the names say.
  static void PlayVibrationDoubleWeak() { _VibrationAndroid(vEffectOneShot, 100); }
  static void PlayVibrationTriple() { _VibrationAndroid(vEffectOneShot, 200); }

  static void PlayVibrationShortStrongOne() {}
  static void PlayVibrationShortStrongTwo() {}
  static void PlayVibrationShortWeakOne() {}
  static void PlayVibrationShortWeakTwo() {}
  static void PlayVibrationShortWeakThree() {}
  static void SetupHapticEngine() {}
  static void PlayHapticEngine(float /*intensity*/, float /*sharpness*/, float /*duration*/,
                               float /*sustained*/) {}
  static void PlayHapticEngine(float /*intensity*/, float /*sharpness*/, float /*duration*/,
                               float /*sustained*/, int /*eventCount*/, float /*interval*/) {}
};
