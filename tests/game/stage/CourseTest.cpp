// The shipped stages' course points and roads, zombie-group order, and the sliding pieces.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Find.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "game/enemy/ZombieGroup.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/GateSingleMove.h"
#include "game/stage/ObstacleMove.h"
#include "game/stage/Road.h"
#include "game/stage/StageManager.h"

namespace {

using Project::Game::Enemy::ZombieGroup;
using Project::Game::Stage::GateSingleMove;
using Project::Game::Stage::ObstacleMove;
using Project::Game::Stage::Road;
using Project::Game::Stage::StageManager;

class CourseTest : public CourseTesting::CourseFixture {};

TEST_F(CourseTest, EveryStageHasItsStartGoalAndFittedRoad) {
  // Goal distance along z for stages 1, 2 and 3, so stage 2 reads lengths[1] and its goal must
  // stand at z 160.
  const float lengths[] = {130, 160, 190};
  for (int stage = 1; stage <= 3; ++stage) {
    // The stage is stored before the boot because the boot is what brings the game up on it;
    // stored afterwards, the checks below would meet another stage's course.
    StoreStage(stage);
    Boot();
    StageManager* course = Game()->Stage;
    ASSERT_TRUE(course) << stage;
    ASSERT_TRUE(course->StartPoint && course->GoalPoint) << stage;
    EXPECT_FLOAT_EQ(course->GoalPoint->transform()->position().z, lengths[stage - 1]);
    EXPECT_EQ(PlayerPosition(), course->StartPoint->transform()->position());
    auto* road = course->gameObject()->GetComponentInChildren<Road>();
    auto* renderer = road->gameObject()->GetComponent<Engine::MeshRenderer>();
    const float z = road->transform()->lossyScale().z;
    // The second material repeats once per five units of the road's world length and once across,
    // so a z scale of 130 would give (1, 26). The first material must stay unstretched at (1, 1).
    EXPECT_EQ(renderer->materials[1].GetTextureScale(Road::MainTex), glm::vec2(1, z / 5.0f));
    EXPECT_EQ(renderer->materials[0].GetTextureScale(Road::MainTex), glm::vec2(1, 1));
    // Each stage gets a fresh fixture. The framework itself calls SetUp before the body and
    // TearDown after it, so the pair is called in this order: the last pass leaves a live fixture
    // for the final TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(CourseTest, NextZombieGroupIsTheNearestStrictlyAhead) {
  Boot();
  // Groups placed out of order, two at the same z, below a course root of their own.
  nlohmann::json root = {{"name", "Course"}, {"components", {{{"type", "StageManager"}}}}};
  // With 200 added, Group0 to Group3 stand at z 230, 210, 220 and 220, so neither child order nor
  // name order gives the answer.
  const float zs[] = {30, 10, 20, 20};
  for (int i = 0; i < 4; ++i)
    root["children"].push_back({{"template", "Templates/ZombieGroup"},
                                {"name", "Group" + std::to_string(i)},
                                {"position", {0, 0, 200 + zs[i]}}});
  Engine::Scene* scene = Engine::SceneManager::CreateScene("Tests/Course");
  ASSERT_TRUE(Engine::SceneFile::Build("Tests/Course", {{"objects", {root}}}, scene));
  Engine::SceneFile::Activate(scene);
  auto* course = scene->GetRootGameObjects().front()->GetComponent<StageManager>();
  course->Init();
  struct Case {
    float posZ;
    const char* expected;
  };
  // From 210, Group1 itself no longer counts and the next is at 220, where the earlier child,
  // Group2, wins the tie with Group3. From 220 both are skipped for Group0, and from 230 nothing
  // is ahead, which gives null.
  for (const Case& c : {Case{0, "Group1"}, Case{210, "Group2"}, Case{215, "Group2"},
                        Case{220, "Group0"}, Case{230, nullptr}}) {
    ZombieGroup* next = course->NextZombieGroup(c.posZ);
    if (!c.expected) {
      EXPECT_EQ(next, nullptr) << c.posZ;
      continue;
    }
    ASSERT_TRUE(next) << c.posZ;
    EXPECT_EQ(next->gameObject()->name, c.expected) << c.posZ;
  }
}

TEST_F(CourseTest, ASlidingGateTurnsAtItsBoundsAndStopsOncePassed) {
  Boot();
  // A centre of 0 and a length of 4 put the bounds at x -2 and 2. The gate starts in the middle,
  // moving right at 2 units a second.
  auto* gate = PlaceInitialised<GateSingleMove>(
      "Templates/GateSingleMove", "GateSingleMove",
      {{"_moveCenter", 0}, {"_moveLength", 4}, {"_startMove", 1}, {"_moveSpeed", 2}}, {0, 0, 60});
  ASSERT_TRUE(gate);
  Frames(60);  // one second
  EXPECT_NEAR(gate->transform()->position().x, 2.0f, 0.05f);
  // Two seconds cover the whole 4 units back to the left bound. The tolerance of 0.05 leaves room
  // for a little more than one frame's step, 2 / 60.
  Frames(120);
  EXPECT_NEAR(gate->transform()->position().x, -2.0f, 0.05f);
  Frames(30);
  const float before = gate->transform()->position().x;
  EXPECT_GT(before, -1.99f);  // turned and sliding right again
  DriveInto(gate->gameObject());
  // Read again after the drive, so that sliding up to the contact does not count as movement after
  // the pass.
  const float passed = gate->transform()->position().x;
  Frames(30);
  EXPECT_FLOAT_EQ(gate->transform()->position().x, passed);
}

TEST_F(CourseTest, AMovingObstacleSlidesOnItsRailBetweenItsBounds) {
  Boot();
  // The bounds are the centre plus and minus half the length: 1 - 1.5 = -0.5 and 1 + 1.5 = 2.5.
  auto* obstacle = PlaceInitialised<ObstacleMove>(
      "Templates/ObstacleMove", "ObstacleMove",
      {{"_moveCenter", 1}, {"_moveLength", 3}, {"_startMove", 1}, {"_moveSpeed", 3}}, {0, 0, 60});
  ASSERT_TRUE(obstacle);
  Engine::Transform* rail = obstacle->transform()->Find("Rail");
  EXPECT_FLOAT_EQ(rail->position().x, 1.0f);
  EXPECT_NEAR(rail->localScale().x, 0.54f, 1e-5);
  Engine::Transform* mover = obstacle->transform()->Find("Mover");
  // Both start outside the track on the far side, so the first sample replaces them. The 240
  // frames are four seconds, or 12 units of travel: two full trips there and back, enough to touch
  // both bounds.
  float lo = 10, hi = -10;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    lo = std::min(lo, mover->position().x);
    hi = std::max(hi, mover->position().x);
  }
  // Compared to float precision, so running past a bound by even one frame's step of 0.05 fails.
  EXPECT_FLOAT_EQ(lo, -0.5f);
  EXPECT_FLOAT_EQ(hi, 2.5f);
}

}  // namespace

namespace {

// The coin, the obstacle and the gates draw the shipped models, each from its own file.
TEST_F(CourseTest, CoursePiecesDrawTheirShippedModels) {
  const struct {
    const char* prefab;
    const char* part;
    const char* model;
  } cases[] = {{"Templates/ItemCoin.prefab", "Coin", "Models/Coin.glb"},
               {"Templates/Obstacle.prefab", "Model", "Models/Obstacle.glb"},
               {"Templates/GateSingle.prefab", "Model/PostL", "Models/GatePost.glb"},
               {"Templates/GateDouble.prefab", "ModelR/PostR", "Models/GatePost.glb"},
               {"Templates/GateSingleMove.prefab", "Model/Frame", "Models/GateFrame.glb"}};
  for (const auto& c : cases) {
    Engine::GameObject* piece = Place(c.prefab, "", {}, {40, 0, 0});
    ASSERT_TRUE(piece) << c.prefab;
    Engine::Transform* part = piece->transform()->Find(c.part);
    ASSERT_TRUE(part) << c.prefab << " " << c.part;
    auto* filter = part->gameObject()->GetComponent<Engine::MeshFilter>();
    Engine::LoadHandle model = Engine::Assets::LoadSync(c.model);
    ASSERT_TRUE(filter && model.As<Engine::Model>()) << c.prefab << " " << model.error();
    // The same mesh object is required, not an equal copy, so the handle is kept until after the
    // comparison.
    EXPECT_EQ(filter->mesh(), model.As<Engine::Model>()->mesh.get()) << c.prefab;
    model.Release();
  }
}

}  // namespace
