#pragma once
/// \file
/// Android as a desktop pretends it to be: a settable API level and screen, an
/// activity that answers the player activity's methods, and a vibrator that
/// logs every request, keeps the most recent ones for inspection and rumbles a
/// game controller.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Vibration.h"

namespace Engine {

class DesktopAndroidBridge : public AndroidBridge {
 public:
  static constexpr int DefaultApiLevel = 34;
  // Requests kept by vibrations(); older ones are dropped, so a long run's
  // every click and jingle does not pile up in memory.
  static constexpr size_t VibrationHistoryLimit = 64;

  struct Screen {
    float widthPixels = 1080;
    float heightPixels = 1920;
    float pointWidth = 360;
    float pointHeight = 640;
  };
  // One request that reached the vibrator, in the terms the phone would see.
  struct VibrationRequest {
    enum class Kind { Timed, OneShot, Predefined, Default } kind;
    int64_t msec = 0;
    int amplitude = 0;
    int effect = 0;
  };

  explicit DesktopAndroidBridge(std::unique_ptr<VibrationBackend> vibration = nullptr);

  int apiLevel = DefaultApiLevel;
  Screen screen;
  bool landscape = false;  // set by forceOrientationLandscape / Portrait
  // The window is the device: its drawable size answers the pixel-size queries
  // instead of `screen`, so the device and the screen never disagree.
  bool screenFollowsWindow = false;
  // When set, the answer of NetworkReachable instead of the machine's interfaces.
  std::optional<bool> networkReachable;

  // The most recent requests, oldest first.
  const std::deque<VibrationRequest>& vibrations() const { return _vibrations; }

  int ApiLevel() override { return apiLevel; }
  float CallActivityFloat(const std::string& method) override;
  int64_t CallActivityLong(const std::string& method) override;
  void CallActivityVoid(const std::string& method) override;
  void Vibrate(int64_t msec) override;
  int VibrationEffectConstant(const std::string& name) override;
  void VibratePredefined(int effectId) override;
  void VibrateOneShot(int64_t msec, int amplitude) override;
  void VibrateDefault() override;
  // A desktop has no one to share with: the picture is kept in the pictures
  // folder (a post to X with its message beside it, as a .txt of the same
  // name), and the answer comes at once.
  void PostTwitterOrFacebook(bool twitter, const std::string& message, const std::string& text,
                             const std::string& imagePath) override;
  void CreateChooser(const std::string& message, const std::string& imagePath) override;
  std::string SharedPicturePath() const override { return _sharedPicture; }
  bool NetworkReachable() override {
    return networkReachable ? *networkReachable : HasActiveNetworkInterface();
  }

 private:
  void Record(VibrationRequest r, int pulseMs, float strength);
  bool KeepPicture(const std::string& imagePath);
  std::string _sharedPicture;

  std::unique_ptr<VibrationBackend> _vibration;
  std::deque<VibrationRequest> _vibrations;
};

}  // namespace Engine
