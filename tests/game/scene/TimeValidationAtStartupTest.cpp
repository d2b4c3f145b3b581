// The game's own clock check: the validator on the start-up object. With the
// shipped configuration (no time server) it reports OffLine and sends nothing;
// with a server from the command line it asks it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/time/TimeValidator.h"
#include "game/scene/GameSceneFixture.h"
#include "support/ChronyServer.h"
#include "support/ProcessResources.h"

namespace {

using MyLib::Time::TimeValidateState;
using MyLib::Time::TimeValidationResult;
using MyLib::Time::TimeValidator;

class TimeValidationAtStartupTest : public GameSceneTesting::GameSceneFixture {
 protected:
  void TearDown() override {
    // The list is static and outlives the game, so a server left in it would carry over into the
    // next test.
    TimeValidator::commandLineServers.clear();
    GameSceneFixture::TearDown();
  }
};

TEST_F(TimeValidationAtStartupTest, WithNoServerConfiguredTheGameSendsNothing) {
  // Counted before the game starts, so that a socket opened during start-up and still open at the
  // end shows up as a difference.
  const int sockets = TestSupport::SocketCount();
  Boot();
  ASSERT_TRUE(TimeValidator::ExistsInstance());
  TimeValidator* v = TimeValidator::Instance();
  EXPECT_TRUE(v->servers.empty());
  EXPECT_EQ(v->boundaryMinutes, 5);
  EXPECT_EQ(v->State(), TimeValidateState::Failed);
  EXPECT_EQ(v->Result(), TimeValidationResult::OffLine);
  Engine::Application::NotifyPause(true);
  // Pausing puts the validator back to Requesting. Without this check, the OffLine expected after
  // resuming could simply be left over from the check made at start-up.
  EXPECT_EQ(v->State(), TimeValidateState::Requesting);
  Engine::Application::NotifyPause(false);
  Frames(2);
  EXPECT_EQ(v->Result(), TimeValidationResult::OffLine);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
}

TEST_F(TimeValidationAtStartupTest, AServerFromTheCommandLineIsAsked) {
  TestSupport::ChronyServer chrony(TestSupport::ChronyServer::Clock::Synchronised);
  ASSERT_TRUE(chrony.Ready());
  // The port comes from the running server, and the list is filled before Boot() because the
  // validator makes its first request during start-up.
  TimeValidator::commandLineServers = {{"127.0.0.1", chrony.port()}};
  auto* bridge = dynamic_cast<Engine::DesktopAndroidBridge*>(&Engine::Services::Android());
  ASSERT_TRUE(bridge);
  bridge->networkReachable = true;
  Boot();
  TimeValidator* v = TimeValidator::Instance();
  ASSERT_TRUE(v);
  // The reply arrives in real time while Frames() only advances the game, so each pass sleeps as
  // well. With 2000 passes of at least 1 ms, the wait is two seconds or a little more; if the
  // state is still Requesting then, the loop ends and the check on the result decides.
  for (int i = 0; i < 2000 && v->State() == TimeValidateState::Requesting; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  EXPECT_EQ(v->Result(), TimeValidationResult::Success);
}

}  // namespace
