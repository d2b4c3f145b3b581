// The Level through real gate and obstacle triggers on the shipped templates.
#include <gtest/gtest.h>

#include "common/CommonDefine.h"
#include "engine/render/TextMesh.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/GateDouble.h"
#include "game/stage/GateSingle.h"
#include "game/stage/ObstacleBase.h"

namespace {

using Project::Common::CommonDefine;
using Project::Game::Stage::GateDouble;
using Project::Game::Stage::GateSingle;
using Project::Game::Stage::ObstacleBase;

// Drives the waiting vehicle through gates, obstacles and an item, and checks what each does to
// the player's Level. A test sets the Level, places an object 30 ahead of the vehicle's current
// position, drives into it and reads the result, so the real trigger path is used instead of a
// direct call. The base SetUp has to run before Boot, and Boot before anything reads the player.
class GateLevelTest : public CourseTesting::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    Boot();  // waiting at the start: gates and obstacles still count, the vehicle stands
  }

  GateSingle* Gate(int type, float value) {
    // The table below shows the types: 0 multiplies, 1 adds, 2 subtracts and 3 divides.
    return PlaceInitialised<GateSingle>("Templates/GateSingle", "GateSingle",
                                        {{"_gateType", type}, {"_calcValue", value}},
                                        PlayerPosition() + glm::vec3(0, 0, 30));
  }

  // The text of the newest Level popup above the vehicle.
  std::string LastPopup() {
    Engine::Transform* anchor = Player()->transform()->Find("EffectAddLevelParent");
    // A missing anchor, popup or text gives an empty string, so the caller's comparison fails
    // instead of reading through null.
    if (!anchor || anchor->childCount() == 0) return "";
    auto* text = anchor->GetChild(anchor->childCount() - 1)
                     ->gameObject()
                     ->GetComponentInChildren<Engine::TextMesh>();
    return text ? text->text() : "";
  }
};

TEST_F(GateLevelTest, EachOperationFloorsAndClampsAsTheTableSays) {
  struct Case {
    int level, type;
    float value;
    int expected;
  };
  // Results stay between 0 and MaxLevel: 4 - 10 gives 0, and 600000000 doubled is cut to the
  // maximum. The 1e30 operands lie far outside the range of int, so they must be limited before
  // any conversion to it.
  const Case cases[] = {
      {7, 0, 1.5f, 10},  // 7 + ⌊0.5 × 7⌋
      {7, 0, 0.5f, 3},   // 7 + ⌊-3.5⌋: away from zero
      {7, 3, 2, 3},
      {7, 2, 2.5f, 5},  // the operand is floored
      {7, 1, 2.9f, 9},
      {7, 3, 0, 0},  // divide by zero empties the Level
      {4, 2, 10, 0},
      {600000000, 0, 2, CommonDefine::MaxLevel},
      {CommonDefine::MaxLevel, 0, 1e30f, CommonDefine::MaxLevel},  // no wrap-around
      {CommonDefine::MaxLevel, 1, 1e30f, CommonDefine::MaxLevel},
      {5, 2, 1e30f, 0},
  };
  for (const Case& c : cases) {
    // The Level is set again and a new gate is placed for each case, because the last gate changed
    // the Level and is already used up.
    Player()->Level = c.level;
    GateSingle* gate = Gate(c.type, c.value);
    ASSERT_TRUE(gate);
    DriveInto(gate->gameObject());
    EXPECT_TRUE(gate->IsThrough);
    EXPECT_EQ(Player()->Level, c.expected) << c.level << " op " << c.type << " " << c.value;
  }
}

TEST_F(GateLevelTest, PopupShowsTheChangeAskedForNotTheClampedOne) {
  Player()->Level = 4;
  DriveInto(Gate(2, 10)->gameObject());
  EXPECT_EQ(Player()->Level, 0);
  // The Level fell by just 4, from 4 to 0, but the popup names the full operand.
  EXPECT_EQ(LastPopup(), "-10$");
}

TEST_F(GateLevelTest, APassedGateCountsOnce) {
  Player()->Level = 10;
  GateSingle* gate = Gate(1, 5);
  DriveInto(gate->gameObject());
  // Puts the used gate ahead of the vehicle again; a second count would give 20 instead of 15.
  gate->transform()->SetPosition(PlayerPosition() + glm::vec3(0, 0, 20));
  Frames(3);
  DriveInto(gate->gameObject());
  EXPECT_EQ(Player()->Level, 15);
}

TEST_F(GateLevelTest, DoubleGateAppliesOnlyTheHalfPassed) {
  // The two values straddle the dividing line: exactly 0 belongs to the right half.
  for (float x : {-0.01f, 0.0f}) {
    Player()->Level = 0;
    glm::vec3 p = PlayerPosition();
    Player()->transform()->SetPosition({x, p.y, p.z});
    auto* gate = PlaceInitialised<GateDouble>(
        "Templates/GateDouble", "GateDouble",
        {{"_gateTypeL", 1}, {"_calcValueL", 10}, {"_gateTypeR", 1}, {"_calcValueR", 20}},
        p + glm::vec3(0, 0, 30));
    ASSERT_TRUE(gate);
    DriveInto(gate->gameObject());
    EXPECT_EQ(Player()->Level, x < 0 ? 10 : 20) << x;
    // After the pass the gate reports the operand of the half that was taken.
    EXPECT_EQ(gate->CalcValue, x < 0 ? 10 : 20);
  }
}

TEST_F(GateLevelTest, AnObstacleCostsItsDownLevelOnce) {
  Player()->Level = 12;
  auto* obstacle =
      PlaceInitialised<ObstacleBase>("Templates/Obstacle", "ObstacleBase", {{"_downLevel", 5}},
                                     PlayerPosition() + glm::vec3(0, 0, 30));
  ASSERT_TRUE(obstacle);
  DriveInto(obstacle->gameObject());
  EXPECT_TRUE(obstacle->IsThrough);
  EXPECT_EQ(Player()->Level, 7);
  // Twenty more frames give a repeated hit time to show; it would bring 7 down to 2.
  Frames(20);
  EXPECT_EQ(Player()->Level, 7);
}

TEST_F(GateLevelTest, AnItemVanishesWhenTheVehicleTouchesIt) {
  Engine::GameObject* coin =
      Place("Templates/ItemCoin", "", {}, PlayerPosition() + glm::vec3(0, 0, 30));
  ASSERT_TRUE(coin);
  // The coin must first last two frames untouched, so that its vanishing can be put down to the
  // contact.
  Frames(2);
  EXPECT_TRUE(coin->activeSelf());
  DriveInto(coin);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(Player()->Level, 0);  // picking up changes nothing else
}

}  // namespace
