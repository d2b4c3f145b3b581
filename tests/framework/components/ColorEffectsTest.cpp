// Sprite and material recolouring and the polygon wave, through engine frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/components/ColorEffects.h"
#include "framework/components/PolyWave.h"
#include "support/EngineFixture.h"

namespace {

// Drives sprite fades, material recolouring and the polygon wave by whole engine frames, then
// reads colours off the renderers and positions off the mesh. The colour tests use the plain
// fixture. The wave tests attach a backend first, because the wave touches its mesh only while
// graphics are attached, and one of them detaches it again to show that.
class ColorEffectsTest : public TestSupport::EngineFixture {};

// The one-second fade is cut at half way, when alpha has gone from 1 to about 0.5. A later fade on
// the same changer must still finish and call back once, so an interruption may not leave it
// stuck.
TEST_F(ColorEffectsTest, FadeInterruptedBySetColourStopsWithoutItsCallback) {
  auto* root = Engine::GameObject::Create("Label");
  auto* own = root->AddComponent<Engine::SpriteRenderer>();
  auto* frame = Engine::GameObject::Create("Frame");
  frame->transform()->SetParent(root->transform(), false);
  auto* sprite = frame->AddComponent<Engine::SpriteRenderer>();
  sprite->color = {1, 0, 0, 1};
  auto* changer = root->AddComponent<SpriteColorChanger>();
  int called = 0;
  changer->ChangeColorFade({1, 0, 0, 0}, 1.0f, [&] { ++called; });
  Frames(30);  // half way
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  changer->ChangeColor({0, 1, 0, 1});
  EXPECT_EQ(sprite->color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(own->color, glm::vec4(1)) << "the object's own renderer is left alone";
  // Sixty more frames run past the moment the first fade would have ended, so a fade still alive
  // would show in the colour or the count.
  Frames(60);
  EXPECT_EQ(sprite->color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(called, 0);
  changer->ChangeColorFade({0, 0, 1, 1}, 0.5f, [&] { ++called; });
  Frames(40);
  EXPECT_EQ(sprite->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(called, 1);
}

TEST_F(ColorEffectsTest, MaterialColoursAreWrittenOnlyWhenTheyChange) {
  auto* go = Engine::GameObject::Create("Body");
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->materials = {Engine::Material{}, Engine::Material{}};
  auto* changer = go->AddComponent<MaterialColorChanger>();
  // Lets the changer settle on its starting colours, so the write that follows is an outside
  // change and not its first frame.
  Frames(2);
  // Keyed colours that stay as they were write nothing over another change.
  renderer->materials[0].color = {0.2f, 0.2f, 0.2f, 1};
  Frames(2);
  EXPECT_EQ(renderer->materials[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
  changer->color2 = {0, 0, 1, 1};
  Frames(1);
  EXPECT_EQ(renderer->materials[1].color, glm::vec4(0, 0, 1, 1));
  renderer->materials[1].color = {1, 1, 0, 1};  // someone else's change stays
  Frames(1);
  EXPECT_EQ(renderer->materials[1].color, glm::vec4(1, 1, 0, 1));
}

// Frames drawn as in the window, by the backend that draws nothing.
class PolyWaveTest : public TestSupport::EngineFixture {
 protected:
  // Attach needs the runtime, which exists only after the base SetUp.
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Graphics::Attach(*runtime, std::make_unique<Engine::NullBackend>(), {});
  }

  // The object is inactive while the wave is added, so its length and origin are set before
  // activation starts it. The returned pointer is the filter's live mesh, so a test must copy
  // whatever it wants to compare later.
  const Engine::Mesh* MakeWave(float waveLength) {
    go = Engine::GameObject::Create("Sea");
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    filter->SetPrimitive(Engine::PrimitiveType::Plane);
    go->AddComponent<Engine::MeshRenderer>();
    go->SetActive(false);
    auto* wave = go->AddComponent<PolyWave>();
    wave->waveLength = waveLength;
    wave->waveOriginPosition = {5, 0, 5};  // a corner of the plane
    go->SetActive(true);
    return filter->mesh();
  }
  Engine::GameObject* go = nullptr;
};

TEST_F(PolyWaveTest, FacetsAreFlatAndTheOriginHeavesAtTheWaveFrequency) {
  const Engine::Mesh* mesh = MakeWave(0.75f);
  Frames(10);
  // As many vertices as indices means no triangle shares a corner, which flat facets need in order
  // to have a normal of their own.
  ASSERT_EQ(mesh->indices.size(), mesh->vertices.size());
  const auto t = static_cast<float>(Engine::Time::time());
  bool sawOrigin = false;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const glm::vec3 v = mesh->vertices[i].position;
    EXPECT_TRUE(std::isfinite(v.y));
    if (v.x == 5 && v.z == 5) {
      sawOrigin = true;
      // At the origin the distance is zero, leaving only the time term: amplitude 0.5 at half a
      // cycle a second. At t = 1/6 s the sine is 0.5 and the height 0.25.
      EXPECT_NEAR(v.y, 0.5f * std::sin(t * 6.2831855f * 0.5f), 1e-4f);
    }
    if (i % 3 == 2) {
      EXPECT_EQ(mesh->vertices[i].normal, mesh->vertices[i - 1].normal) << "one normal a facet";
    }
  }
  EXPECT_TRUE(sawOrigin);
}

TEST_F(PolyWaveTest, ZeroWaveLengthLeavesTheMeshAsItIs) {
  const Engine::Mesh* mesh = MakeWave(0);
  // Heights are copied before the frames run, since the mesh pointer would show any change on both
  // sides.
  std::vector<float> before;
  for (const auto& v : mesh->vertices) before.push_back(v.position.y);
  Frames(10);
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    EXPECT_TRUE(std::isfinite(mesh->vertices[i].position.y));
    EXPECT_EQ(mesh->vertices[i].position.y, before[i]);
  }
}

TEST_F(PolyWaveTest, WithNothingDrawnTheMeshIsLeftAlone) {
  // Undoes the Attach from SetUp before the wave is made, so it never runs with a backend.
  Engine::Graphics::Detach();  // headless
  const Engine::Mesh* mesh = MakeWave(0.75f);
  const std::vector<Engine::Vertex> before = mesh->vertices;
  Frames(10);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(mesh->vertices[i].position, before[i].position);
}

}  // namespace
