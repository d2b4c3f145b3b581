#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "support/EngineFixture.h"

namespace {

using Kind = Engine::DesktopAndroidBridge::VibrationRequest::Kind;

class DesktopAndroidBridgeTest : public TestSupport::EngineFixture {};

TEST_F(DesktopAndroidBridgeTest, HeadlessDefaultIsTheDesktopEmulation) {
  // The pointer form of dynamic_cast gives null on another type, and the ASSERT then stops the
  // test before the pointer is used.
  auto* bridge = dynamic_cast<Engine::DesktopAndroidBridge*>(&Engine::Services::Android());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->ApiLevel(), 34);
  EXPECT_FLOAT_EQ(bridge->CallActivityFloat("getWidthPixels"), 1080);
  EXPECT_FLOAT_EQ(bridge->CallActivityFloat("getHeightPixels"), 1920);
}

TEST_F(DesktopAndroidBridgeTest, ForcedLandscapeTurnsTheScreen) {
  Engine::DesktopAndroidBridge bridge;
  bridge.CallActivityVoid("forceOrientationLandscape");
  EXPECT_FLOAT_EQ(bridge.CallActivityFloat("getWidthPixels"), 1920);
  EXPECT_FLOAT_EQ(bridge.CallActivityFloat("getHeightPixels"), 1080);
  // 1920 pixels across 640 points is three pixels to the point.
  EXPECT_FLOAT_EQ(bridge.CallActivityFloat("getPointWidth"), 640);
  bridge.CallActivityVoid("forceOrientationPortrait");
  EXPECT_FLOAT_EQ(bridge.CallActivityFloat("getWidthPixels"), 1080);
}

TEST_F(DesktopAndroidBridgeTest, UnknownCallsThrowLikeTheBridge) {
  Engine::DesktopAndroidBridge bridge;
  EXPECT_THROW(bridge.CallActivityFloat("getDensity"), std::runtime_error);
  EXPECT_THROW(bridge.CallActivityLong("uptime"), std::runtime_error);
  EXPECT_THROW(bridge.CallActivityVoid("finish"), std::runtime_error);
  // The lookup of effect constants is as strict as the calls, so a misspelt name can't pass as
  // some default effect.
  EXPECT_THROW(bridge.VibrationEffectConstant("EFFECT_NOPE"), std::runtime_error);
}

TEST_F(DesktopAndroidBridgeTest, VibrationsAreKeptInOrder) {
  Engine::DesktopAndroidBridge bridge;
  bridge.Vibrate(20);
  bridge.VibrateOneShot(100, bridge.VibrationEffectConstant("DEFAULT_AMPLITUDE"));
  bridge.VibratePredefined(bridge.VibrationEffectConstant("EFFECT_HEAVY_CLICK"));
  bridge.VibrateDefault();
  const auto& v = bridge.vibrations();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].kind, Kind::Timed);
  EXPECT_EQ(v[0].msec, 20);
  EXPECT_EQ(v[1].kind, Kind::OneShot);
  // DEFAULT_AMPLITUDE is -1 on Android, and it is stored as given, not turned into a real
  // strength.
  EXPECT_EQ(v[1].amplitude, -1);
  EXPECT_EQ(v[2].kind, Kind::Predefined);
  EXPECT_EQ(v[2].effect, 5);
  EXPECT_EQ(v[3].kind, Kind::Default);
}

TEST_F(DesktopAndroidBridgeTest, OnlyTheMostRecentVibrationsAreKept) {
  Engine::DesktopAndroidBridge bridge;
  // Three times the limit makes sure that old requests are pushed out more than once over.
  constexpr int Requests = 3 * Engine::DesktopAndroidBridge::VibrationHistoryLimit;
  for (int i = 1; i <= Requests; ++i) bridge.Vibrate(i);
  const auto& v = bridge.vibrations();
  ASSERT_EQ(v.size(), Engine::DesktopAndroidBridge::VibrationHistoryLimit);
  EXPECT_EQ(v.back().msec, Requests);
  // The requests are numbered from 1, so with a limit of L the oldest one kept is 3L - L + 1 = 2L
  // + 1.
  EXPECT_EQ(v.front().msec, Requests - static_cast<int>(v.size()) + 1);
}

}  // namespace
