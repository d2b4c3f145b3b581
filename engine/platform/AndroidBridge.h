#pragma once
/// \file
/// The one doorway to Android platform classes beyond what SDL offers. Each
/// call stands for one round trip through JNI: the activity's method by name,
/// the static API level, the vibrator service. On the desktop an emulation
/// answers (DesktopAndroidBridge); on a phone, JNI does (JniAndroidBridge).
/// A call the platform cannot answer throws std::runtime_error, as a Java
/// exception would reach the caller.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Network.h"

namespace Engine {

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // android.os.Build$VERSION.SDK_INT
  virtual int ApiLevel() = 0;

  // Methods of the current player activity, by name, with no arguments.
  virtual float CallActivityFloat(const std::string& method) = 0;
  virtual int64_t CallActivityLong(const std::string& method) = 0;
  virtual void CallActivityVoid(const std::string& method) = 0;

  // The vibrator service (getSystemService("vibrator")) and android.os.VibrationEffect.
  virtual void Vibrate(int64_t msec) = 0;  // vibrate(long), before API 26
  virtual int VibrationEffectConstant(
      const std::string& name) = 0;                  // a static int of VibrationEffect
  virtual void VibratePredefined(int effectId) = 0;  // vibrate(createPredefined(id)), API 29+
  virtual void VibrateOneShot(int64_t msec,
                              int amplitude) = 0;  // vibrate(createOneShot(msec, amp)), API 26+
  // The engine's plain device buzz.
  virtual void VibrateDefault() = 0;

  // The share methods of a new object of the player activity class:
  // postTwitterOrFacebook(boolean twitter, String message, String text, String imagePath)
  // and createChooser(String message, String imagePath). The activity answers
  // later through onShareResult ("0" for success, anything else for failure).
  virtual void PostTwitterOrFacebook(bool twitter, const std::string& message,
                                     const std::string& text, const std::string& imagePath) = 0;
  virtual void CreateChooser(const std::string& message, const std::string& imagePath) = 0;
  std::function<void(const std::string& result)> onShareResult;
  // Where this machine kept the last picture it shared (the desktop's
  // pictures folder); empty where it was handed on.
  virtual std::string SharedPicturePath() const { return {}; }

  // Whether the device has a network connection: ConnectivityManager's active
  // network on a phone; elsewhere, an interface other than the loopback that is up.
  virtual bool NetworkReachable() { return HasActiveNetworkInterface(); }
};

}  // namespace Engine
