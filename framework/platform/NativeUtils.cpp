/*
 * Forwards screen, clock, orientation and vibration requests to the Android bridge. Screen sizes
 * arrive as floats and pass through one saturating conversion to int. A vibration request goes
 * from a VibrationType to a PlayVibration helper, which picks an effect name and a duration, and
 * on to _VibrationAndroid, which chooses the bridge call by API level.
 */
#include "framework/platform/NativeUtils.h"

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"

namespace {

// Truncates towards zero; out-of-range and NaN readings saturate instead of
// being undefined.
int Truncate(float v) {
  // NaN fails both range comparisons below, so it has to be caught before the cast.
  if (std::isnan(v)) return 0;
  // The int maximum rounds up to 2147483648 as a float, so >= also catches that value, which the
  // cast could not represent.
  if (v >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int ActivityInt(const char* method) {
  return Truncate(Engine::Services::Android().CallActivityFloat(method));
}

}  // namespace

int NativeUtils::androidOSVersion() {
  return Engine::Services::Android().ApiLevel();
}

int NativeUtils::getAndroidApiLevel() {
  const int level = androidOSVersion();
  Engine::Log::Info("Android API level {}", level);
  return level;
}

int NativeUtils::getHeight() {
  return ActivityInt("getHeightPixels");
}
int NativeUtils::getWidth() {
  return ActivityInt("getWidthPixels");
}
int NativeUtils::getPointHeight() {
  return ActivityInt("getPointHeight");
}
int NativeUtils::getPointWidth() {
  return ActivityInt("getPointWidth");
}

void NativeUtils::forceOrientationLandscape() {
  Engine::Services::Android().CallActivityVoid("forceOrientationLandscape");
}
void NativeUtils::forceOrientationPortrait() {
  Engine::Services::Android().CallActivityVoid("forceOrientationPortrait");
}

int64_t NativeUtils::systemClockTime() {
  return Engine::Services::Android().CallActivityLong("elapsedRealtime");
}

void NativeUtils::_Vibration() {
  Engine::Services::Android().VibrateDefault();
}

void NativeUtils::_VibrationAndroid(const std::string& effectType, int64_t msec) {
  Engine::AndroidBridge& bridge = Engine::Services::Android();
  // VibrationEffect arrived with API 26, so older devices get the plain timed call and the effect
  // type is ignored.
  if (androidOSVersion() < 26) {
    bridge.Vibrate(msec);
    return;
  }
  // Predefined effects exist from API 29; before that every kind is a timed pulse.
  if (effectType != vEffectOneShot && androidOSVersion() >= 29) {
    // The duration is unused here: Once plays EFFECT_CLICK on API 29 and drops its 20 ms, while on
    // API 28 it becomes a 20 ms one-shot.
    bridge.VibratePredefined(bridge.VibrationEffectConstant(effectType));
  } else {
    bridge.VibrateOneShot(msec, bridge.VibrationEffectConstant("DEFAULT_AMPLITUDE"));
  }
}

void NativeUtils::PlayVibration(VibrationType type) {
  switch (type) {
    case VibrationType::Once:
      return PlayVibrationOnce();
    case VibrationType::OnceStrong:
      return PlayVibrationOnceStrong();
    case VibrationType::OnceWeak:
      return PlayVibrationOnceWeak();
    case VibrationType::DoubleStrong:
      return PlayVibrationDoubleStrong();
    case VibrationType::DoubleWeak:
      return PlayVibrationDoubleWeak();
    case VibrationType::Triple:
      return PlayVibrationTriple();
    case VibrationType::None:
      break;
  }
}
