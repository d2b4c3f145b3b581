// What the game scene's look-only pieces do in play, on the shipped content: the result
// emblem fades from an empty star into a full one through its two-texture material (whose shader
// the scene's ShaderResetter found by name), fireworks go up one after another on a clear and
// end themselves, the pond's facets heave, a passed gate's frame flashes through its clip, and a
// bar at the screen's edge shows how much of the aimed zombie group's Level is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "framework/components/ColorEffects.h"
#include "framework/components/Gauges.h"
#include "framework/components/MaterialEffects.h"
#include "framework/components/ParticleLifetime.h"
#include "framework/components/PolyWave.h"
#include "game/CombatFixture.h"
#include "game/scene/ClearFireworks.h"
#include "game/scene/GameSceneFixture.h"

namespace {

// Runs the shipped scene frame by frame and checks the looks through live objects: material
// values, object counts, mesh vertices and bar heights. The first group of tests boots the full
// game scene; the second loads a small scene with just the gate or zombie group it needs. Since
// most effects rise and fall, the tests keep the largest or smallest value seen over a run of
// frames and then check the state in which the effect comes to rest.
class SceneLooksTest : public GameSceneTesting::GameSceneFixture {
 protected:
  // The result screens are hidden until an attempt ends; only the clear's has an emblem.
  static Engine::Image* Emblem() {
    // Passing true includes inactive objects, needed while the result screens are hidden. Anything
    // but exactly one fade gives null, so a second emblem fails the test too.
    auto fades = Engine::FindObjectsOfType<CustomFadeMaterial>(true);
    return fades.size() == 1 ? fades[0]->gameObject()->GetComponent<Engine::Image>() : nullptr;
  }
  static int Shells() {
    int n = 0;
    for (auto* go : Engine::FindObjectsOfType<ParticleDestroyer>())
      n += go->gameObject()->name == "ClearFirework" ? 1 : 0;
    return n;
  }
};

TEST_F(SceneLooksTest, TheClearEmblemFadesFromAnEmptyStarIntoAFullOne) {
  Boot();
  EXPECT_TRUE(Engine::FindObjectsOfType<ShaderResetter>(true).empty()) << "gone once it has run";
  Engine::Image* emblem = Emblem();
  ASSERT_TRUE(emblem);
  EXPECT_EQ(emblem->material.shader, Engine::Shader::Find("TOVRALib/UI/TextureLerp"));
  EXPECT_EQ(emblem->sprite, "UI/Skin.atlas#StarHollow");
  std::vector<Engine::UiDrawList> drawn;
  // Keeps the latest frame's draw lists, for the check below that the canvas used this material.
  Engine::UI::SetDrawSink([&](const std::vector<Engine::UiDrawList>& lists) { drawn = lists; });
  Tap("PlayButton");
  Game()->GameOver(true);
  const int lerp = Engine::Shader::PropertyToID("_TexLerp");
  float largest = 0;
  for (int i = 0; i < 45; ++i) {
    Frames(1);
    // The x of _TexLerp is the weight of the second texture. It has to pass 0.5 on the way and end
    // at 0, where the main texture shows alone.
    largest = std::max(largest, emblem->material.GetVector(lerp).x);
  }
  EXPECT_GT(largest, 0.5f);
  EXPECT_FLOAT_EQ(emblem->material.GetVector(lerp).x, 0) << "the full star alone at the end";
  const Engine::Sprite star = Engine::UI::SpriteAt("UI/Skin.atlas#Star");
  EXPECT_EQ(emblem->material.mainTexture, star.texture);
  // Both stars are sprites of one atlas, so the texture alone may not tell them apart; the offset
  // does.
  EXPECT_EQ(emblem->material.mainTextureOffset, glm::vec2(star.UV().x, star.UV().y));
  bool throughMaterial = false;
  for (const auto& list : drawn)
    for (const auto& item : list.items)
      throughMaterial = throughMaterial || item.quad.material == &emblem->material;
  EXPECT_TRUE(throughMaterial) << "the canvas draws the emblem through its material";
  // The sink refers to the local list above, so it has to be taken off before the test returns.
  Engine::UI::SetDrawSink(nullptr);
}

TEST_F(SceneLooksTest, AClearSendsUpThreeShellsOneAfterAnotherThatEndThemselves) {
  Boot();
  auto* fireworks = Engine::FindObjectsOfType<Project::Game::Effect::ClearFireworks>()[0];
  Tap("PlayButton");
  Game()->GameOver(true);
  Frames(1);
  EXPECT_EQ(Shells(), 1);
  std::set<int> launchedWhileOneFlew;
  int most = 0;
  // Stops once three shells are launched and none is left, or after 720 frames, so a shell that
  // never ends fails the checks below instead of hanging.
  for (int i = 0; i < 60 * 12 && (fireworks->Launched() < 3 || Shells() > 0); ++i) {
    Frames(1);
    most = std::max(most, Shells());
    // Records the launch count while a single shell is up. The set {1, 2, 3} then proves that each
    // of the three was seen flying alone.
    if (Shells() == 1) launchedWhileOneFlew.insert(fireworks->Launched());
  }
  EXPECT_EQ(fireworks->Launched(), 3);
  EXPECT_EQ(most, 1) << "each shell waits for the one before to burn out";
  EXPECT_EQ(launchedWhileOneFlew, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Shells(), 0);
}

TEST_F(SceneLooksTest, AFailureSendsUpNoFireworks) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(false);
  Frames(60);
  EXPECT_EQ(Shells(), 0);
}

TEST_F(SceneLooksTest, ThePondBesideTheRoadHeaves) {
  // Drawn frames, as in the window (the wave is left alone where nothing is drawn).
  Engine::Graphics::Attach(*runtime, std::make_unique<Engine::NullBackend>(), {});
  Boot();
  PolyWave* pond = nullptr;
  for (PolyWave* w : Engine::FindObjectsOfType<PolyWave>())
    if (w->gameObject()->name == "Pond") pond = w;
  ASSERT_TRUE(pond);
  EXPECT_GT(std::abs(pond->transform()->position().x), 7.5f) << "off the road";
  const Engine::Mesh* mesh = pond->gameObject()->GetComponent<Engine::MeshFilter>()->mesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices.size(), mesh->indices.size()) << "a corner of its own per facet";
  const std::vector<Engine::Vertex> before = mesh->vertices;
  Frames(20);
  float moved = 0;
  for (size_t i = 0; i < before.size(); ++i)
    moved = std::max(moved, std::abs(mesh->vertices[i].position.y - before[i].position.y));
  EXPECT_GT(moved, 0.01f);
  EXPECT_LE(moved, 2 * pond->waveHeight);
}

class GateAndGaugeLooksTest : public TestSupport::CombatFixture {};

TEST_F(GateAndGaugeLooksTest, APassedGatesFrameFlashesWithItsKeysAndTurnsWhiteAgain) {
  LoadScene({{{"template", "Templates/GateSingle"}, {"position", {0, 0, 8}}}});
  auto* frame = Find<MaterialColorChanger>("Frame");
  ASSERT_TRUE(frame);
  // A reference to the live material, so its colour changes as frames run.
  Engine::Material& material =
      frame->gameObject()->GetComponent<Engine::MeshRenderer>()->material();
  EXPECT_EQ(material.color, glm::vec4(1));
  Tap("PlayButton");
  // The loop below must start on the flash's first keyed frame; 300 frames are the limit for the
  // vehicle to reach the gate.
  ASSERT_TRUE(runtime->RunUntil([&] { return frame->color1 != glm::vec4(1); }, 300))
      << "the clip keys the flash";
  float bluest = 1;
  for (int i = 0; i < 30; ++i) {
    // color1 holds what the clip sampled on the frame just run.
    EXPECT_EQ(material.color, frame->color1) << "frame " << i << " draws an older key";
    // Gold has little blue while white has it full, so the lowest blue shows how strong the flash
    // became.
    bluest = std::min(bluest, material.color.b);
    Frames(1);
  }
  EXPECT_LT(bluest, 0.5f) << "a gold flash";
  EXPECT_EQ(material.color, glm::vec4(1));
}

TEST_F(GateAndGaugeLooksTest, TheEdgeBarShowsTheAimedGroupsLevelGoingDown) {
  LoadScene({Group("group", 30, {{"_level", 40}, {"_areaLength", 6}, {"_number", 20}})});
  auto* gauge = Find<GaugeY>("Fill");
  ASSERT_TRUE(gauge);
  Engine::GameObject* bar = gauge->transform()->parent()->gameObject();
  ASSERT_EQ(bar->name, "EnemyGauge");
  auto groups = Engine::FindObjectsOfType<Project::Game::Enemy::ZombieGroup>();
  ASSERT_EQ(groups.size(), 1u);
  auto* group = groups[0];
  // Hidden until the guns aim at a group.
  EXPECT_FALSE(bar->activeSelf());
  const float full = gauge->GaugeSize();
  EXPECT_GT(full, 0);
  Tap("PlayButton");
  ASSERT_TRUE(runtime->RunUntil([&] { return bar->activeSelf(); }, 600)) << "shown as guns aim";
  ASSERT_TRUE(runtime->RunUntil([&] { return group->LevelCount < 40; }, 600));
  Frames(12);  // the bar's short drop
  const float height = gauge->gauge->sizeDelta.y;
  // With 30 of 40 Levels left the bar should stand at 0.75 of its full height, give or take 5% of
  // the full height.
  EXPECT_NEAR(height, full * static_cast<float>(group->LevelCount) / 40, full * 0.05f);
  // Needed beside the check above: at 39 of 40 the target is 0.975, so a bar that never moved
  // would still be within the 5%.
  EXPECT_LT(height, full);
}

}  // namespace
