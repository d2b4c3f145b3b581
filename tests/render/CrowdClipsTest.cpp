// The crowd drawing the shipped zombie with its baked clips: the bake's rows and its refusals,
// one draw call per batch, the far model beyond the detail distance, and the pixels of a walker
// that falls.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/render/CrowdRenderer.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

const std::vector<CrowdClipEntry> ZombieClips = {
    {"Walk", true, ""}, {"Hit", false, "Walk"}, {"Die", false, ""}};

class CrowdClipsTest : public TestSupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    nearHandle = Assets::LoadSync("Models/Zombie.glb");
    farHandle = Assets::LoadSync("Models/ZombieFar.glb");
    ASSERT_TRUE(nearHandle.As<Model>() && farHandle.As<Model>());
  }
  void TearDown() override {
    nearHandle.Release();
    farHandle.Release();
    RenderFixture::TearDown();
  }
  const Model& Near() { return *nearHandle.As<Model>(); }
  const Model& Far() { return *farHandle.As<Model>(); }
  CrowdRenderer* MakeCrowd() {
    auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
    std::string error;
    EXPECT_TRUE(crowd->UseModel(&Near(), &Far(), ZombieClips, error)) << error;
    return crowd;
  }
  LoadHandle nearHandle, farHandle;
};

TEST_F(CrowdClipsTest, EveryFrameOfEveryClipIsARowOfJointMatrices) {
  BakedCrowdClips baked;
  std::string error;
  ASSERT_TRUE(baked.Bake(Near(), ZombieClips, error)) << error;
  ASSERT_EQ(baked.clips.size(), 3u);
  const BakedCrowdClip& walk = baked.clips[0];
  const BakedCrowdClip& die = baked.clips[2];
  EXPECT_NEAR(walk.length, 0.9f, 1e-4f);
  EXPECT_EQ(walk.frames, 28);  // 0.9 s at 30 frames a second, both ends
  EXPECT_EQ(baked.clips[1].firstRow, 28);
  EXPECT_EQ(baked.clips[1].next, 0);
  EXPECT_EQ(die.next, -1);
  EXPECT_EQ(die.Row(0), die.firstRow);
  EXPECT_EQ(die.Row(100), die.firstRow + die.frames - 1);  // held at its end
  EXPECT_EQ(baked.texture->width(), static_cast<int>(Near().skin.joints.size()) * 3);
  EXPECT_EQ(baked.texture->height(), die.firstRow + die.frames);
  // The walk's first frame is the rest pose: every joint matrix is the identity.
  const float* row = reinterpret_cast<const float*>(baked.texture->pixels().data());
  for (size_t j = 0; j < Near().skin.joints.size(); ++j)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(row[j * 12 + static_cast<size_t>(r * 4 + c)], r == c ? 1 : 0, 1e-4f);
}

TEST_F(CrowdClipsTest, AMissingClipOrFollowerOrSkeletonIsRefused) {
  const struct {
    const char* what;
    std::vector<CrowdClipEntry> clips;
    bool farIsNear;
    const char* says;
  } cases[] = {
      {"no clips", {}, false, "the crowd names no clips"},
      {"unknown clip", {{"Run", true, ""}}, false, "has no clip 'Run'"},
      {"unknown follower", {{"Hit", false, "Run"}}, false, "goes on into 'Run'"},
  };
  for (const auto& c : cases) {
    auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
    std::string error;
    EXPECT_FALSE(crowd->UseModel(&Near(), &Far(), c.clips, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  LoadHandle coin = Assets::LoadSync("Models/Coin.glb");
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  std::string error;
  EXPECT_FALSE(crowd->UseModel(coin.As<Model>(), nullptr, ZombieClips, error));
  EXPECT_NE(error.find("has no skin"), std::string::npos) << error;
  coin.Release();
}

TEST_F(CrowdClipsTest, AThousandWalkersAreOneDrawAndTheFarOnesTakeTheFarModel) {
  MakeCamera({0, 10, -30})->transform()->SetEulerAngles({15, 0, 0});
  CrowdRenderer* crowd = MakeCrowd();
  for (int i = 0; i < 1000; ++i)
    crowd->Add(glm::translate(glm::mat4(1), glm::vec3((i % 40 - 20) * 1.0f, 0, (i / 40) * 1.0f)),
               i * 0.01f);
  Frames(1);
  EXPECT_EQ(Graphics::FrameStats().drawCalls, 1);
  EXPECT_EQ(Graphics::FrameStats().instances, 1000);
  const int nearTriangles = static_cast<int>(Near().mesh->indices.size()) / 3;
  EXPECT_EQ(Graphics::FrameStats().triangles, 1000 * nearTriangles);

  crowd->lodDistance = 1;  // every walker is far, and those out of view are left out
  Frames(1);
  const int seen = Graphics::FrameStats().instances;
  EXPECT_GT(seen, 500);
  EXPECT_EQ(Graphics::FrameStats().triangles,
            seen * static_cast<int>(Far().mesh->indices.size()) / 3);
}

// A walker seen from the side stands taller than it is wide; once its Die clip has played it
// lies along the road, wider than it is tall, and a Hit goes back to walking by itself.
TEST_F(CrowdClipsTest, AFallenWalkerLiesDownOnScreen) {
  MakeCamera({-6, 1, 0})->transform()->SetEulerAngles({0, 90, 0});
  CrowdRenderer* crowd = MakeCrowd();
  const CrowdHandle h = crowd->Add(glm::mat4(1));
  const glm::ivec4 standing = Box(Shot(), IsLit);
  ASSERT_GT(standing.w - standing.y, standing.z - standing.x);

  crowd->Play(h, crowd->FindClip("Die"), 0);
  Frames(40);
  const glm::ivec4 fallen = Box(Shot(), IsLit);
  EXPECT_LT(fallen.w - fallen.y, (standing.w - standing.y) / 2);
  EXPECT_GT(fallen.z - fallen.x, fallen.w - fallen.y);

  crowd->Play(h, crowd->FindClip("Hit"), 0);
  Frames(30);
  EXPECT_EQ(crowd->PlayingClip(h), crowd->FindClip("Walk"));
}

}  // namespace
