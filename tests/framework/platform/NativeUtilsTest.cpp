#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/platform/NativeUtils.h"
#include "support/EngineFixture.h"

namespace {

using Bridge = Engine::DesktopAndroidBridge;
using Kind = Bridge::VibrationRequest::Kind;

// The service registry owns the bridge and this fixture keeps only a plain pointer. Tests that
// provide another bridge do not use the pointer afterwards.
class NativeUtilsTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto b = std::make_unique<Bridge>();
    // The pointer has to be taken before the move, which leaves the unique pointer empty.
    bridge = b.get();
    Engine::Services::Provide(std::move(b));
  }
  Bridge* bridge = nullptr;
};

TEST_F(NativeUtilsTest, ApiLevelIsTheBridgesSetting) {
  EXPECT_EQ(NativeUtils::androidOSVersion(), Bridge::DefaultApiLevel);
  // The level is changed after it has been read once, so a helper that cached the first answer
  // would fail here.
  bridge->apiLevel = 27;
  EXPECT_EQ(NativeUtils::androidOSVersion(), 27);
  EXPECT_EQ(NativeUtils::getAndroidApiLevel(), 27);
}

TEST_F(NativeUtilsTest, SizesAreTruncated) {
  // The fractions tell truncation from rounding: 1079.9 would round to 1080 and 2399.5 to 2400.
  bridge->screen = {1079.9f, 2399.5f, 411.43f, 914.29f};
  EXPECT_EQ(NativeUtils::getWidth(), 1079);
  EXPECT_EQ(NativeUtils::getHeight(), 2399);
  EXPECT_EQ(NativeUtils::getPointWidth(), 411);
  EXPECT_EQ(NativeUtils::getPointHeight(), 914);
  // Forcing landscape swaps the sides, so the width now reads the former height, 2399, and
  // portrait swaps them back.
  NativeUtils::forceOrientationLandscape();
  EXPECT_EQ(NativeUtils::getWidth(), 2399);
  NativeUtils::forceOrientationPortrait();
  EXPECT_EQ(NativeUtils::getWidth(), 1079);
}

TEST_F(NativeUtilsTest, OutOfRangeSizesSaturate) {
  // Converting a float beyond the range of int is undefined in C++, so the value must be limited
  // before the cast.
  bridge->screen.widthPixels = 1e12f;
  EXPECT_EQ(NativeUtils::getWidth(), std::numeric_limits<int>::max());
}

TEST_F(NativeUtilsTest, SystemClockNeverGoesBack) {
  const int64_t a = NativeUtils::systemClockTime();
  const int64_t b = NativeUtils::systemClockTime();
  EXPECT_GT(a, 0);
  // Two reads may fall within the same tick, so equal values are allowed.
  EXPECT_GE(b, a);
}

TEST_F(NativeUtilsTest, OtherPlatformsMembersDoNothing) {
  EXPECT_FALSE(NativeUtils::enableReviewWindow());
  NativeUtils::reviewWindow("app");
  NativeUtils::InitNotification();
  NativeUtils::RegisterNotification();
  NativeUtils::ScheduleNotification(60, "title", "message", 1);
  NativeUtils::CancelAllNotifications();
  NativeUtils::ShowAlert("title", "message");
  NativeUtils::PlayVibrationShortStrongOne();
  NativeUtils::PlayVibrationShortStrongTwo();
  NativeUtils::PlayVibrationShortWeakOne();
  NativeUtils::PlayVibrationShortWeakTwo();
  NativeUtils::PlayVibrationShortWeakThree();
  NativeUtils::SetupHapticEngine();
  NativeUtils::PlayHapticEngine(1, 1, 0.1f, 0);
  NativeUtils::PlayHapticEngine(1, 1, 0.1f, 0, 3, 0.05f);
  // An empty list shows that none of the haptic calls above fell through to an Android vibration.
  EXPECT_TRUE(bridge->vibrations().empty());
  EXPECT_FALSE(bridge->landscape);
}

TEST_F(NativeUtilsTest, BridgeFailuresReachTheCaller) {
  // The override throws from the float query behind the screen sizes; the helper must let the
  // exception through rather than turn it into a size of 0.
  struct NoActivity : Bridge {
    float CallActivityFloat(const std::string& m) override { throw std::runtime_error(m); }
  };
  Engine::Services::Provide(std::make_unique<NoActivity>());
  EXPECT_THROW(NativeUtils::getWidth(), std::runtime_error);
}

// One row of the table: the type and API level going in, and the request expected out. The
// duration is 0 for predefined effects, and the effect is 0 for the other kinds. DoubleWeak and
// Triple stay one-shot pulses even at API 34 and 33, so the level alone does not decide the kind.
struct VibrationCase {
  VibrationType type;
  int api;
  Kind kind;
  int64_t msec;
  int effect;
};

// Predefined effects from API 29, default-amplitude pulses from 26, timed vibrations below.
const VibrationCase VibrationCases[] = {
    {VibrationType::Once, 29, Kind::Predefined, 0, 0},
    {VibrationType::Once, 27, Kind::OneShot, 20, 0},
    {VibrationType::Once, 25, Kind::Timed, 20, 0},
    {VibrationType::OnceStrong, 34, Kind::Predefined, 0, 5},
    {VibrationType::OnceStrong, 26, Kind::OneShot, 50, 0},
    {VibrationType::OnceWeak, 30, Kind::Predefined, 0, 2},
    {VibrationType::OnceWeak, 28, Kind::OneShot, 10, 0},
    {VibrationType::DoubleStrong, 29, Kind::Predefined, 0, 1},
    {VibrationType::DoubleStrong, 21, Kind::Timed, 80, 0},
    {VibrationType::DoubleWeak, 34, Kind::OneShot, 100, 0},
    {VibrationType::DoubleWeak, 25, Kind::Timed, 100, 0},
    {VibrationType::Triple, 33, Kind::OneShot, 200, 0},
    {VibrationType::Triple, 26, Kind::OneShot, 200, 0},
    {VibrationType::Triple, 24, Kind::Timed, 200, 0},
};

TEST_F(NativeUtilsTest, VibrationKindsByApiLevel) {
  for (const VibrationCase& c : VibrationCases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " api " << c.api);
    // Each row gets its own bridge, so its list starts empty and exactly one request can be
    // demanded.
    auto b = std::make_unique<Bridge>();
    Bridge* fresh = b.get();
    fresh->apiLevel = c.api;
    Engine::Services::Provide(std::move(b));
    NativeUtils::PlayVibration(c.type);
    // This has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(fresh->vibrations().size(), 1u);
    const auto& r = fresh->vibrations()[0];
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.msec, c.msec);
    EXPECT_EQ(r.effect, c.effect);
    if (c.kind == Kind::OneShot) {
      EXPECT_EQ(r.amplitude, -1);  // DEFAULT_AMPLITUDE
    }
  }
}

TEST_F(NativeUtilsTest, NoneAndUnknownTypesDoNotVibrate) {
  NativeUtils::PlayVibration(VibrationType::None);
  // The cast makes a value that no row of the table uses; it must be ignored, not mapped to some
  // default vibration.
  NativeUtils::PlayVibration(static_cast<VibrationType>(42));
  EXPECT_TRUE(bridge->vibrations().empty());
  // A plain vibration is recorded on the same bridge, which shows that the list was empty above
  // because of the types and not because nothing is recorded.
  NativeUtils::_Vibration();
  ASSERT_EQ(bridge->vibrations().size(), 1u);
  EXPECT_EQ(bridge->vibrations()[0].kind, Kind::Default);
}

}  // namespace
