/*
 * Answers the Android calls from plain fields, a small table of effects and the local disk.
 * Activity methods are matched by name, and an unknown one throws. The vibration calls each turn
 * their request into a pulse length and a strength and end in Record, which logs it, keeps it and
 * plays it. The share calls both store the picture through KeepPicture, then report the outcome
 * through onShareResult before they return.
 */
#include "engine/platform/DesktopAndroidBridge.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>
#include <stdexcept>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

// android.os.VibrationEffect's constants, with the pulse a controller plays for each.
struct Predefined {
  const char* name;
  int id;
  int pulseMs;
  // From 0 to 1, where 1 is full strength.
  float strength;
};
// Searched by name in VibrationEffectConstant and by id in VibratePredefined, so an effect id
// looked up by name can be played. Names and ids must each stay unique, since the first match
// wins.
constexpr Predefined PredefinedEffects[] = {
    {"EFFECT_CLICK", 0, 20, 0.6f},
    {"EFFECT_DOUBLE_CLICK", 1, 80, 0.8f},
    {"EFFECT_TICK", 2, 10, 0.3f},
    {"EFFECT_HEAVY_CLICK", 5, 50, 1.0f},
};
constexpr int DefaultAmplitude = -1;  // VibrationEffect.DEFAULT_AMPLITUDE

// Being noreturn, it lets functions that return a value end in this call without a return
// statement.
[[noreturn]] void NoSuch(const std::string& what) {
  throw std::runtime_error("Android bridge: no " + what);
}

}  // namespace

// A null backend is replaced by one of the null kind, so Record can use the pointer without
// checking it.
DesktopAndroidBridge::DesktopAndroidBridge(std::unique_ptr<VibrationBackend> vibration)
    : _vibration(vibration ? std::move(vibration) : std::make_unique<NullVibration>()) {}

float DesktopAndroidBridge::CallActivityFloat(const std::string& method) {
  // The screen is kept in portrait terms; a landscape activity reports it turned.
  const float shortPx = std::min(screen.widthPixels, screen.heightPixels);
  const float longPx = std::max(screen.widthPixels, screen.heightPixels);
  const float shortPt = std::min(screen.pointWidth, screen.pointHeight);
  const float longPt = std::max(screen.pointWidth, screen.pointHeight);
  // The window's size is tested before `screen` and is not turned by `landscape`. Only the two
  // pixel queries follow the window; the point sizes still come from `screen`.
  if (screenFollowsWindow && method == "getWidthPixels")
    return static_cast<float>(Engine::Screen::width());
  if (screenFollowsWindow && method == "getHeightPixels")
    return static_cast<float>(Engine::Screen::height());
  // With the default 1080 x 1920 screen, landscape reports a width of 1920 and a height of 1080.
  // Otherwise the fields are returned just as they were set.
  if (method == "getWidthPixels") return landscape ? longPx : screen.widthPixels;
  if (method == "getHeightPixels") return landscape ? shortPx : screen.heightPixels;
  if (method == "getPointWidth") return landscape ? longPt : screen.pointWidth;
  if (method == "getPointHeight") return landscape ? shortPt : screen.pointHeight;
  NoSuch("float method " + method + "() on the activity");
}

int64_t DesktopAndroidBridge::CallActivityLong(const std::string& method) {
  if (method == "elapsedRealtime") {
    // The steady clock counts from boot on Linux, as elapsedRealtime does.
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  NoSuch("long method " + method + "() on the activity");
}

void DesktopAndroidBridge::CallActivityVoid(const std::string& method) {
  if (method == "forceOrientationLandscape") {
    landscape = true;
  } else if (method == "forceOrientationPortrait") {
    landscape = false;
  } else {
    NoSuch("method " + method + "() on the activity");
  }
  // Reached only for a known method, because NoSuch throws.
  Log::Info("Android activity: {}()", method);
}

// No app to post with here: the picture is kept as a chooser's "save" would
// keep it, and a post's message beside it (same name, .txt), ready to paste.
void DesktopAndroidBridge::PostTwitterOrFacebook(bool twitter, const std::string& message,
                                                 const std::string& /*text*/,
                                                 const std::string& imagePath) {
  Log::Info("Android activity: postTwitterOrFacebook({}, ...)", twitter);
  // Must come first: it sets _sharedPicture, from which the note's path is made.
  bool ok = KeepPicture(imagePath);
  if (ok && twitter) {
    const std::filesystem::path note =
        std::filesystem::path(_sharedPicture).replace_extension(".txt");
    try {
      Files::Replace(note, message + '\n');
    } catch (const Files::Error& e) {
      // The picture stays on disk and SharedPicturePath still names it, but the post as a whole is
      // answered with "1".
      ok = false;
      Log::Error("Cannot write the post's text beside the picture: {}", e.what());
    }
  }
  // The callback may be unset, and calling an empty std::function would throw.
  if (onShareResult) onShareResult(ok ? "0" : "1");
}

void DesktopAndroidBridge::CreateChooser(const std::string& /*message*/,
                                         const std::string& imagePath) {
  Log::Info("Android activity: createChooser(...)");
  const bool ok = KeepPicture(imagePath);
  if (onShareResult) onShareResult(ok ? "0" : "1");
}

// Copies the picture under a name of its own (the time, then a number when taken).
bool DesktopAndroidBridge::KeepPicture(const std::string& imagePath) {
  // Cleared before any work, so that after a failure SharedPicturePath is empty instead of naming
  // an earlier picture.
  _sharedPicture.clear();
  const std::filesystem::path dir = Paths::PicturesDir();
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path target = dir / fmt::format("gaterunner-{}.png", stamp);
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing also counts as a taken
  // name. A second picture within the same second gets "-2" after the stamp, the next one "-3".
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)) && n < 1000;
       ++n)
    target = dir / fmt::format("gaterunner-{}-{}.png", stamp, n);
  try {
    // Read and Replace both report trouble as Files::Error, so a missing or oversized source ends
    // in the same catch as a failed write.
    Files::Replace(target, Files::Read(imagePath, Files::Kind::Image));
  } catch (const Files::Error& e) {
    Log::Error("Cannot keep the shared picture in {}: {}", dir.string(), e.what());
    return false;
  }
  _sharedPicture = target.string();
  Log::Info("Shared picture kept at {}", _sharedPicture);
  return true;
}

int DesktopAndroidBridge::VibrationEffectConstant(const std::string& name) {
  // Answered apart from the table because it is an amplitude, not an effect that can be played.
  if (name == "DEFAULT_AMPLITUDE") return DefaultAmplitude;
  for (const Predefined& p : PredefinedEffects)
    if (name == p.name) return p.id;
  NoSuch("field VibrationEffect." + name);
}

void DesktopAndroidBridge::Vibrate(int64_t msec) {
  // This form carries no amplitude, so it plays at full strength.
  Record({VibrationRequest::Kind::Timed, msec, 0, 0}, static_cast<int>(msec), 1.0f);
}

void DesktopAndroidBridge::VibrateOneShot(int64_t msec, int amplitude) {
  // The default amplitude must be tested before the clamp, which would turn -1 into 1, the weakest
  // pulse. An amplitude of 128 gives about 0.5, and 300 is held to 1.0. The history keeps the
  // amplitude as it was passed.
  const float strength =
      amplitude == DefaultAmplitude ? 1.0f : std::clamp(amplitude, 1, 255) / 255.0f;
  Record({VibrationRequest::Kind::OneShot, msec, amplitude, 0}, static_cast<int>(msec), strength);
}

void DesktopAndroidBridge::VibratePredefined(int effectId) {
  for (const Predefined& p : PredefinedEffects)
    if (p.id == effectId)
      return Record({VibrationRequest::Kind::Predefined, 0, 0, effectId}, p.pulseMs, p.strength);
  NoSuch("predefined vibration effect " + std::to_string(effectId));
}

void DesktopAndroidBridge::VibrateDefault() {
  // The request names no duration, so 0 is recorded while the pulse itself lasts 400 ms.
  Record({VibrationRequest::Kind::Default, 0, 0, 0}, 400, 1.0f);
}

void DesktopAndroidBridge::Record(VibrationRequest r, int pulseMs, float strength) {
  Log::Info("Vibration (API {}): kind {} msec {} amplitude {} effect {}", apiLevel,
            static_cast<int>(r.kind), r.msec, r.amplitude, r.effect);
  _vibrations.push_back(r);
  // Trimmed after each push, so one removal is enough: the 65th request pushes out the oldest.
  if (_vibrations.size() > VibrationHistoryLimit) _vibrations.pop_front();
  _vibration->Pulse(pulseMs, strength);
}

}  // namespace Engine
