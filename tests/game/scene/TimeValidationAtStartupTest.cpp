// The game's own clock check: the validator on the start-up object, with the
// shipped configuration (no time server), reports OffLine and sends nothing.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "framework/time/TimeValidator.h"
#include "game/scene/GameSceneFixture.h"
#include "support/ProcessResources.h"

namespace {

using MyLib::Time::TimeValidateState;
using MyLib::Time::TimeValidationResult;
using MyLib::Time::TimeValidator;

class TimeValidationAtStartupTest : public GameSceneTesting::GameSceneFixture {};

TEST_F(TimeValidationAtStartupTest, WithNoServerConfiguredTheGameSendsNothing) {
  const int sockets = TestSupport::SocketCount();
  Boot();
  ASSERT_TRUE(TimeValidator::ExistsInstance());
  TimeValidator* v = TimeValidator::Instance();
  EXPECT_TRUE(v->servers.empty());
  EXPECT_EQ(v->boundaryMinutes, 5);
  EXPECT_EQ(v->State(), TimeValidateState::Failed);
  EXPECT_EQ(v->Result(), TimeValidationResult::OffLine);
  Engine::Application::NotifyPause(true);
  EXPECT_EQ(v->State(), TimeValidateState::Requesting);
  Engine::Application::NotifyPause(false);
  Frames(2);
  EXPECT_EQ(v->Result(), TimeValidationResult::OffLine);
  EXPECT_EQ(TestSupport::SocketCount(), sockets);
}

}  // namespace
