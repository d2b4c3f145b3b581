// The shipped boss drawn by a skinned mesh renderer on the GL driver: the shader follows the
// objects made for the model's joints.
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/SceneFile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

class SkinnedMeshRendererTest : public TestSupport::RenderFixture {};

TEST_F(SkinnedMeshRendererTest, TheMeshFollowsItsJointObjects) {
  MakeCamera({-8, 1, 0})->transform()->SetEulerAngles({0, 90, 0});
  Prefab prefab;
  prefab.file = "Tests/SkinnedBoss.prefab";
  prefab.root = {
      {"name", "Boss"},
      {"components",
       {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"_model", "Models/Boss.glb"}}}}}}};
  GameObject* boss = Instantiate(&prefab);
  ASSERT_TRUE(boss);
  Transform* hips = boss->transform()->Find("Boss/Hips");
  ASSERT_TRUE(hips);
  EXPECT_EQ(boss->GetComponent<SkinnedMeshRenderer>()->Node(0)->gameObject()->name, "Boss");

  const glm::ivec4 standing = Box(Shot(), IsLit);
  ASSERT_GT(standing.w - standing.y, standing.z - standing.x);
  // Laid on its back about the hips, as the Dead clip ends.
  hips->SetLocalRotation(glm::angleAxis(glm::radians(-86.0f), glm::vec3(1, 0, 0)) *
                         hips->localRotation());
  const glm::ivec4 fallen = Box(Shot(), IsLit);
  EXPECT_LT(fallen.w - fallen.y, (standing.w - standing.y) * 2 / 3);
  EXPECT_GT(fallen.z - fallen.x, standing.z - standing.x);
}

TEST_F(SkinnedMeshRendererTest, AModelWithoutASkinIsRefused) {
  Prefab prefab;
  prefab.file = "Tests/Unskinned.prefab";
  prefab.root = {
      {"name", "Coin"},
      {"components",
       {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"_model", "Models/Coin.glb"}}}}}}};
  EXPECT_FALSE(Instantiate(&prefab));
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_NE(Log::Errors()[0].find("'Models/Coin.glb' has no skin"), std::string::npos)
      << Log::Errors()[0];
}

}  // namespace
