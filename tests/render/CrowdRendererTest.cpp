/*
 * Checks the crowd from two sides: the frame's counters show how much was submitted, and captured
 * pixels show what is visible. Walkers are added to a CrowdRenderer, which returns handles for
 * later removal, and a frame has to run before the counters or the picture reflect a change. The
 * later tests cover handing an object's drawing to the crowd and back, and the choice of mesh by
 * distance and view.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CrowdRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "render/RenderFixture.h"

namespace {

using namespace Engine;
using TestSupport::IsLit;

glm::mat4 At(glm::vec3 p) {
  return glm::translate(glm::mat4(1), p);
}

class CrowdRendererTest : public TestSupport::RenderFixture {};

TEST_F(CrowdRendererTest, AThousandInstancesCostOneDrawCall) {
  MakeCamera({0, 10, -30})->transform()->SetEulerAngles({15, 0, 0});
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  std::vector<CrowdHandle> handles;
  // Forty columns from x -20 to 19 and 25 rows from z 0 to 24, all inside the raised camera's
  // view, since walkers out of view would lower the count. The second argument differs for each
  // walker and must not split the batch.
  for (int i = 0; i < 1000; ++i)
    handles.push_back(crowd->Add(At({(i % 40 - 20) * 1.0f, 0, (i / 40) * 1.0f}), i * 0.01f));
  Frames(1);
  EXPECT_EQ(Graphics::FrameStats().drawCalls, 1);
  EXPECT_EQ(Graphics::FrameStats().instances, 1000);

  crowd->Remove(handles[10]);
  crowd->Remove(handles[10]);  // a stale handle is ignored
  EXPECT_FALSE(crowd->Contains(handles[10]));
  // Removing one walker must leave the others' handles valid, including the last one added.
  EXPECT_TRUE(crowd->Contains(handles[999]));
  Frames(1);
  EXPECT_EQ(Graphics::FrameStats().drawCalls, 1);
  EXPECT_EQ(Graphics::FrameStats().instances, 999);
}

TEST_F(CrowdRendererTest, RemovedInstanceIsNoLongerDrawn) {
  Camera* cam = MakeCamera({0, 1, -6});
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  const CrowdHandle left = crowd->Add(At({-1.5f, 0, 0}));
  const CrowdHandle right = crowd->Add(At({1.5f, 0, 0}));
  // The sample points are projected through the same camera that draws the frame, so they follow
  // the walkers at any screen size.
  const glm::vec3 leftPx = cam->WorldToScreenPoint({-1.5f, 1.15f, 0});
  const glm::vec3 rightPx = cam->WorldToScreenPoint({1.5f, 1.15f, 0});
  auto lit = [](const PixelImage& img, glm::vec3 p) {
    return IsLit(img.At(static_cast<int>(p.x), static_cast<int>(p.y)));
  };
  PixelImage both = Shot();
  ASSERT_FALSE(both.Empty());
  EXPECT_TRUE(lit(both, leftPx));
  EXPECT_TRUE(lit(both, rightPx));

  crowd->Remove(left);
  const PixelImage& one = Shot();
  EXPECT_FALSE(lit(one, leftPx)) << "the removed walker still shows";
  EXPECT_TRUE(lit(one, rightPx)) << "the other walker went with it";
  EXPECT_TRUE(crowd->Contains(right));
  // A new instance may reuse the slot; the old handle stays dead.
  const CrowdHandle again = crowd->Add(At({0, 0, 0}));
  EXPECT_TRUE(crowd->Contains(again));
  EXPECT_FALSE(crowd->Contains(left));
}

TEST_F(CrowdRendererTest, InstanceComponentHandsDrawingBackToItsRenderers) {
  MakeCamera();
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  auto* zombie = GameObject::Create("Zombie");
  MeshRenderer* own = AddPrimitive(zombie, PrimitiveType::Capsule);
  auto* instance = zombie->AddComponent<CrowdInstance>();
  // Registering adds one walker to the crowd and switches the object's own renderer off, so it is
  // not drawn twice; disabling the component undoes both.
  instance->Register(crowd, 0.25f);
  EXPECT_EQ(crowd->Count(), 1);
  EXPECT_FALSE(own->enabled());
  zombie->transform()->SetPosition({3, 0, 0});
  Frames(1);
  EXPECT_EQ(Graphics::FrameStats().drawCalls, 1) << "only the crowd draws";
  instance->SetEnabled(false);
  EXPECT_EQ(crowd->Count(), 0);
  EXPECT_TRUE(own->enabled());
}

}  // namespace

namespace {

using namespace Engine;

class CrowdDetailTest : public TestSupport::RenderFixture {};

// Triangles drawn for 100 walkers ten units in front of the camera.
int Triangles(CrowdDetailTest& t, float lodDistance, float cameraYaw, bool cull) {
  // Both objects are looked up by name, so the test must have created them before calling this.
  auto* cam = GameObject::Find("Camera");
  cam->transform()->SetEulerAngles({0, cameraYaw, 0});
  auto* crowd = GameObject::Find("Crowd")->GetComponent<CrowdRenderer>();
  crowd->lodDistance = lodDistance;
  // The first flag turns view culling on or off. The cuts are set for this one frame and put back
  // to their defaults afterwards, because they are global and would reach other tests.
  Graphics::SetCuts({cull, true, true});
  (void)t;
  Engine::Runtime::Current().RunFrames(1);
  Graphics::SetCuts({});
  return Graphics::FrameStats().triangles;
}

TEST_F(CrowdDetailTest, FarWalkersTakeTheSimplerMeshAndUnseenBatchesAreLeftOut) {
  MakeCamera({0, 1, -10});
  auto* crowd = GameObject::Create("Crowd")->AddComponent<CrowdRenderer>();
  for (int i = 0; i < 100; ++i)
    crowd->Add(glm::translate(glm::mat4(1), glm::vec3((i % 10 - 5) * 0.8f, 0, (i / 10) * 0.8f)));
  const int near = static_cast<int>(Primitives::Get(PrimitiveType::Humanoid).indices.size()) / 3;
  const int far = static_cast<int>(Primitives::Get(PrimitiveType::FarHumanoid).indices.size()) / 3;
  // If the meshes had equal counts, the cases below could not tell which one was drawn.
  ASSERT_LT(far, near);
  struct Case {
    float lodDistance, yaw;
    bool cull;
    int triangles;
  };
  // The walkers are roughly 10 to 18 units away: distance 1 makes them all far, 100 keeps them all
  // near, and 0 turns the far mesh off. At yaw 180 they are behind the camera, so culling leaves
  // no triangles, while without it all 100 are still submitted.
  for (const Case& c :
       {Case{0, 0, true, 100 * near}, Case{1, 0, true, 100 * far}, Case{100, 0, true, 100 * near},
        Case{0, 180, true, 0}, Case{0, 180, false, 100 * near}, Case{1, 180, true, 0},
        Case{1, 180, false, 100 * far}}) {
    SCOPED_TRACE(testing::Message() << "lod " << c.lodDistance << " yaw " << c.yaw);
    EXPECT_EQ(Triangles(*this, c.lodDistance, c.yaw, c.cull), c.triangles);
  }
}

}  // namespace
