// The shipped boss drawn by a skinned mesh renderer on the GL driver: the shader follows the
// objects made for the model's joints, and so do its shadow and the outline filter's halo.
#include <cstdlib>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/components/OutlineFilter.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

class SkinnedMeshRendererTest : public TestSupport::RenderFixture {
 protected:
  // The shipped boss at the origin; null when it cannot be made.
  GameObject* MakeBoss() {
    prefab.file = "Tests/SkinnedBoss.prefab";
    prefab.root = {
        {"name", "Boss"},
        {"components",
         {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"_model", "Models/Boss.glb"}}}}}}};
    GameObject* boss = Instantiate(&prefab);
    hips = boss ? boss->transform()->Find("Boss/Hips") : nullptr;
    return hips ? boss : nullptr;
  }

  // Laid on its back about the hips, as the Dead clip ends.
  void LayDown() {
    hips->SetLocalRotation(glm::angleAxis(glm::radians(-86.0f), glm::vec3(1, 0, 0)) *
                           hips->localRotation());
  }

  Prefab prefab;
  Transform* hips = nullptr;
};

TEST_F(SkinnedMeshRendererTest, TheMeshFollowsItsJointObjects) {
  MakeCamera({-8, 1, 0})->transform()->SetEulerAngles({0, 90, 0});
  GameObject* boss = MakeBoss();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->GetComponent<SkinnedMeshRenderer>()->Node(0)->gameObject()->name, "Boss");

  const glm::ivec4 standing = Box(Shot(), IsLit);
  ASSERT_GT(standing.w - standing.y, standing.z - standing.x);
  LayDown();
  const glm::ivec4 fallen = Box(Shot(), IsLit);
  EXPECT_LT(fallen.w - fallen.y, (standing.w - standing.y) * 2 / 3);
  EXPECT_GT(fallen.z - fallen.x, standing.z - standing.x);
}

// The depth-only passes draw the posed skin, not the bind pose: laid down, the boss's shade on
// the ground and the halo round it change shape as its body does.
TEST_F(SkinnedMeshRendererTest, TheShadowAndTheHaloFollowThePose) {
  enum class Pass { Shadow, Halo };
  for (const Pass pass : {Pass::Shadow, Pass::Halo}) {
    SCOPED_TRACE(pass == Pass::Shadow ? "shadow" : "halo");
    TearDown();
    SetUp();
    GameObject* boss = MakeBoss();
    ASSERT_TRUE(boss);
    auto* skin = boss->GetComponent<SkinnedMeshRenderer>();
    std::function<glm::ivec4()> measure;
    if (pass == Pass::Shadow) {
      // From above, lit from 35 degrees along +x: standing, the shade reaches far along x.
      MakeCamera({0, 14, 0})->transform()->SetEulerAngles({90, 0, 0});
      auto* light = GameObject::Create("Light")->AddComponent<Light>();
      light->transform()->SetEulerAngles({35, 90, 0});
      light->shadows = true;
      light->shadowStrength = 1;
      auto* ground = GameObject::Create("Ground");
      ground->transform()->SetPosition({0, -0.05f, 0});
      ground->transform()->SetLocalScale({20, 0.1f, 20});
      AddPrimitive(ground, PrimitiveType::Cube, {0.8f, 0.8f, 0.8f, 1})->castShadows = false;
      // The shade: grey ground pixels that the caster darkens.
      measure = [this, skin] {
        skin->castShadows = false;
        const PixelImage plain = Shot();
        skin->castShadows = true;
        const PixelImage& shaded = Shot();
        glm::ivec4 b{plain.width, plain.height, -1, -1};
        for (int y = 0; y < plain.height; ++y)
          for (int x = 0; x < plain.width; ++x) {
            const glm::u8vec4 p = plain.At(x, y), q = shaded.At(x, y);
            const bool grey = std::abs(p.r - p.b) < 12 && std::abs(p.g - p.b) < 12;
            if (grey && p.r + p.g + p.b - (q.r + q.g + q.b) > 60)
              b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x), std::max(b.w, y)};
          }
        return b;
      };
    } else {
      // From the side, the boss on the outline layer and a green halo round it.
      Camera* cam = MakeCamera({-8, 1, 0});
      cam->transform()->SetEulerAngles({0, 90, 0});
      const int outline = Layers::NameToLayer("Outline");
      for (Transform* t : boss->GetComponentsInChildren<Transform>())
        t->gameObject()->layer = outline;
      auto* filter = cam->gameObject()->AddComponent<OutlineFilter>();
      filter->color = {0, 1, 0, 1};
      filter->width = 6;
      filter->outlineLayer = 1 << outline;
      measure = [this] {
        return Box(Shot(),
                   [](glm::u8vec4 p) { return p.g > 60 && p.r < p.g / 2 && p.b < p.g / 2; });
      };
    }
    const glm::ivec4 standing = measure();
    ASSERT_GT(standing.z, standing.x) << "nothing to measure";
    LayDown();
    const glm::ivec4 fallen = measure();
    ASSERT_GT(fallen.z, fallen.x) << "nothing to measure";
    const int standingW = standing.z - standing.x, standingH = standing.w - standing.y;
    const int fallenW = fallen.z - fallen.x, fallenH = fallen.w - fallen.y;
    if (pass == Pass::Shadow) {
      // Lying along z, it casts a short shade along x and a long one along z.
      EXPECT_LT(fallenW, standingW * 2 / 3) << standingW << " then " << fallenW;
      EXPECT_GT(fallenH, standingH) << standingH << " then " << fallenH;
    } else {
      EXPECT_LT(fallenH, standingH * 2 / 3) << standingH << " then " << fallenH;
      EXPECT_GT(fallenW, standingW) << standingW << " then " << fallenW;
    }
  }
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
