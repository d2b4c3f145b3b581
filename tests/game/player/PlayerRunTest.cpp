// Steering, evolution and the goal of a real attempt on the first shipped stage.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "game/enemy/ZombieGroup.h"
#include "game/player/PlayerModel.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/GateSingle.h"
#include "game/weapon/ShotBase.h"

namespace {

using Project::Game::GameState;
using Project::Game::Enemy::ZombieGroup;
using Project::Game::Player::PlayerModel;
using Project::Game::Player::PlayerState;
using Project::Game::Stage::GateSingle;
using Project::Game::Weapon::ShotBase;

class PlayerRunTest : public CourseTesting::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    Boot();
  }
  void Play() {
    Tap("PlayButton");
    ASSERT_TRUE(runtime->RunUntil([&] { return Player()->State == PlayerState::Run; }, 120));
  }
  PlayerModel* Body() { return Player()->gameObject()->GetComponentInChildren<PlayerModel>(); }
  int ShownForm() {
    int shown = -1, count = 0;
    for (int k = 0; k < 4; ++k) {
      Engine::Transform* form = Body()->transform()->Find("Form" + std::to_string(k));
      if (form && form->gameObject()->activeSelf()) shown = k, ++count;
    }
    return count == 1 ? shown : -1;
  }
  void PassGate(int type, float value) {
    auto* gate = PlaceInitialised<GateSingle>("Templates/GateSingle", "GateSingle",
                                              {{"_gateType", type}, {"_calcValue", value}},
                                              PlayerPosition() + glm::vec3(0, 0, 30));
    DriveInto(gate->gameObject());
  }
  // A drag from `fromX` in `steps` steps of `dx` pixels, at mid height.
  void Drag(float fromX, float dx, int steps) {
    glm::vec2 at{fromX, 600};
    // The panel is examined in physics steps: a press in a frame without one is only seen as
    // held, so press again until a touch begins.
    for (int tries = 0; tries < 3 && !Game()->Ui()->InputPanel()->IsDown; ++tries) {
      Engine::Input::InjectPointerDown(at);
      Frames(1);
      if (Game()->Ui()->InputPanel()->IsDown) break;
      Engine::Input::InjectPointerUp(at);
      Frames(1);
    }
    for (int i = 0; i < steps; ++i) {
      at.x += dx;
      Engine::Input::InjectPointerMove(at);
      Frames(2);
    }
    Engine::Input::InjectPointerUp(at);
    Frames(2);
  }
};

TEST_F(PlayerRunTest, SteeringFollowsTheFingerAndStaysWithinTheMoveLimit) {
  Play();
  Drag(270, 20, 3);
  const float moved = PlayerPosition().x;
  EXPECT_GT(moved, 0.05f);
  EXPECT_LT(moved, 3.0f);
  // Screen-wide strokes, twice each way: the vehicle stops at the limit, never beyond.
  for (float dx : {25.0f, 25.0f, -25.0f, -25.0f}) {
    Drag(dx > 0 ? 10 : 530, dx, 20);
    const float x = PlayerPosition().x;
    EXPECT_FLOAT_EQ(std::abs(x), 3.0f) << dx;  // PlayerParameter's move limit
    const float cameraX = Game()->CameraController()->Target()->position().x;
    EXPECT_NEAR(cameraX, x / 3.0f * 1.5f, 1e-4);
  }
}

TEST_F(PlayerRunTest, NoSteeringBeforeThePlayButton) {
  Drag(10, 25, 20);
  EXPECT_FLOAT_EQ(PlayerPosition().x, 0.0f);
}

TEST_F(PlayerRunTest, ThresholdsSwitchFormsUpAndDown) {
  EXPECT_EQ(ShownForm(), 0);
  struct Case {
    int type;
    float value;
    int level, form;
  };
  // Thresholds 20, 60, 150 over four forms.
  for (const Case& c :
       {Case{1, 25, 25, 1}, Case{1, 40, 65, 2}, Case{0, 3, 195, 3}, Case{2, 180, 15, 0}}) {
    PassGate(c.type, c.value);
    EXPECT_EQ(Player()->Level, c.level);
    Frames(30);  // past the 0.3 s of the evolution
    EXPECT_EQ(Body()->EvolutionIndex, c.form);
    EXPECT_EQ(ShownForm(), c.form) << c.level;
    EXPECT_FALSE(Body()->IsEvolution());
  }
}

// Stage 1 from x -1.5: +10 and x2 give Level 20 (form 1) before the guns start at the group
// at z 70 (from z 40). A minus gate at z 41 takes the body back to form 0 and the x3 gate at
// z 52 evolves it to form 1 again, both in the middle of that engagement. After each change the
// shown form's own shots fly at the group, and they hit it in a lane the old form never shot
// (its last shots have landed 0.9 s after the swap at the latest).
TEST_F(PlayerRunTest, EachFormShownInAnEngagementKeepsFiringAtItsGroup) {
  Player()->transform()->SetPosition({-1.5f, 0, 0});
  Play();
  const auto groups = Engine::FindObjectsOfType<ZombieGroup>(false);
  ASSERT_EQ(groups.size(), 1u);
  const ZombieGroup* group = groups.front();
  const auto shotsOfTheShownForm = [&] {
    const Engine::Transform* form = Body()->transform()->Find("Form" + std::to_string(ShownForm()));
    int count = 0;
    for (const ShotBase* shot : Engine::FindObjectsOfType<ShotBase>(false))
      if (shot->Muzzle && shot->Muzzle->IsChildOf(form) && shot->TargetZombieGroup == group)
        ++count;
    return count;
  };
  // Shots clear the lane ahead of the vehicle; each count starts in a lane of its own.
  const auto hitsInLaneUntil = [&](float x, float z) {
    Player()->transform()->SetPosition({x, 0, PlayerPosition().z});
    Frames(24);
    const int before = group->LevelCount;
    runtime->RunUntil([&] { return PlayerPosition().z >= z; }, 60 * 3);
    return before - group->LevelCount;
  };

  ASSERT_TRUE(runtime->RunUntil([&] { return PlayerPosition().z >= 41; }, 60 * 10));
  ASSERT_EQ(Body()->EvolutionIndex, 1);
  PassGate(2, 5);
  EXPECT_EQ(Player()->Level, 15);
  EXPECT_EQ(Body()->EvolutionIndex, 0);
  Frames(30);
  EXPECT_GT(shotsOfTheShownForm(), 0) << "after the devolution";
  EXPECT_GT(hitsInLaneUntil(1.5f, 51.5f), 0) << "after the devolution";

  ASSERT_TRUE(runtime->RunUntil([&] { return Body()->EvolutionIndex == 1; }, 60));
  EXPECT_EQ(Player()->Level, 45);
  Frames(30);
  EXPECT_GT(shotsOfTheShownForm(), 0) << "after the evolution";
  EXPECT_GT(hitsInLaneUntil(0, group->StartPositionZ() - 4), 0) << "after the evolution";
  EXPECT_EQ(Player()->State, PlayerState::Run);
}

TEST_F(PlayerRunTest, TheGoalEndsTheAttemptInSuccess) {
  Play();
  ASSERT_TRUE(runtime->RunUntil([&] { return Player()->State == PlayerState::Goal; }, 60 * 40));
  EXPECT_EQ(Game()->State, GameState::Result);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().first, Engine::ProgressionStatus::Complete);
  const float atGoal = PlayerPosition().z;
  Frames(90);
  EXPECT_GT(PlayerPosition().z, atGoal);  // coasts on, then stops
  const float stopped = PlayerPosition().z;
  Frames(30);
  EXPECT_FLOAT_EQ(PlayerPosition().z, stopped);
}

}  // namespace
