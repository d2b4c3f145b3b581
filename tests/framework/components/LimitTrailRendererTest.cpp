// The length-limited trail, driven frame by frame through the engine.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/components/LimitTrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

class LimitTrailRendererTest : public TestSupport::EngineFixture {
 protected:
  LimitTrailRenderer* Make(float time, float length) {
    go = Engine::GameObject::Create("Shot");
    auto* trail = go->AddComponent<LimitTrailRenderer>();
    trail->time = time;
    trail->length = length;
    return trail;
  }
  // One frame with the object at `p`.
  void StepTo(glm::vec3 p) {
    go->transform()->SetPosition(p);
    Frames(1);
  }
  static float PathLength(const std::vector<glm::vec3>& points) {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
    return sum;
  }
  Engine::GameObject* go = nullptr;
};

// Paths whose recorded history is longer than the budget: the drawn trail is
// exactly the budget long, every point finite, the head first.
TEST_F(LimitTrailRendererTest, TrailIsCutAtTheLengthBudgetAlongItsPath) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> path;
  };
  std::vector<glm::vec3> straight, zigzag, backAndForth;
  for (int i = 0; i < 40; ++i) straight.push_back({0, 0, static_cast<float>(i)});
  for (int i = 0; i < 40; ++i) zigzag.push_back({(i % 2) * 3.0f, 0, static_cast<float>(i)});
  // Returning to the head's place makes the squared-distance budget stall at
  // zero-length steps, where a ratio of the two would divide by zero.
  for (int i = 0; i < 40; ++i) backAndForth.push_back({0, 0, (i % 2) * 4.0f});
  const Case cases[] = {{"straight", straight}, {"zigzag", zigzag}, {"backAndForth", backAndForth}};
  for (const Case& c : cases) {
    auto* trail = Make(100, 10);
    for (const glm::vec3& p : c.path) StepTo(p);
    const auto& points = trail->Points();
    ASSERT_GE(points.size(), 2u) << c.name;
    EXPECT_EQ(points.front(), c.path.back()) << c.name;
    for (const glm::vec3& p : points) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z)) << c.name;
    EXPECT_NEAR(PathLength(points), 10.0f, 1e-3f) << c.name;
    Engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(LimitTrailRendererTest, ShortHistoryIsDrawnWholeAndOldPlacesAreForgotten) {
  auto* trail = Make(0.1f, 10);
  for (int i = 0; i < 3; ++i) StepTo({0, 0, static_cast<float>(i)});
  EXPECT_NEAR(PathLength(trail->Points()), 2.0f, 1e-4f);
  // Resting: after `time` every kept place is where it rests; the trail shrinks to nothing.
  for (int i = 0; i < 20; ++i) StepTo({0, 0, 2});
  ASSERT_GE(trail->Points().size(), 2u);
  for (const glm::vec3& p : trail->Points()) EXPECT_EQ(p, glm::vec3(0, 0, 2));
}

TEST_F(LimitTrailRendererTest, AddPositionShiftsTheWholeTrail) {
  auto* trail = Make(10, 100);
  for (int i = 0; i < 4; ++i) StepTo({0, 0, static_cast<float>(i)});
  trail->AddPosition({0, 0, -5});
  StepTo({0, 0, -2});  // the object moved with the world
  const auto& points = trail->Points();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0], glm::vec3(0, 0, -2));
  EXPECT_EQ(points[1], glm::vec3(0, 0, -2));
  EXPECT_EQ(points[4], glm::vec3(0, 0, -5));
}

TEST_F(LimitTrailRendererTest, ReEnablingStartsAfreshFromTheCurrentPlace) {
  auto* trail = Make(10, 100);
  for (int i = 0; i < 4; ++i) StepTo({0, 0, static_cast<float>(i)});
  go->SetActive(false);
  go->SetActive(true);
  StepTo({5, 0, 0});
  ASSERT_EQ(trail->Points().size(), 1u);
  EXPECT_EQ(trail->Points()[0], glm::vec3(5, 0, 0));
}

TEST_F(LimitTrailRendererTest, ZeroBudgetDrawsOnlyTheHead) {
  auto* trail = Make(10, 0);
  for (int i = 0; i < 4; ++i) StepTo({0, 0, static_cast<float>(i)});
  for (const glm::vec3& p : trail->Points()) EXPECT_EQ(p, glm::vec3(0, 0, 3));
}

}  // namespace
