// The two-texture cross-fade and the shader look-up by name, through engine frames.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/components/MaterialEffects.h"
#include "support/EngineFixture.h"

namespace {

// Cross-fades two sprites on one material and assigns shaders found by name, then reads the
// materials back. A fade puts the new sprite in the second texture slot at once and raises the
// blend value frame by frame; at the end the sprite moves to the main slot, the blend returns to
// zero and the callback runs. The two atlas halves share a texture and differ in offset, so the
// offset tells which one is shown. The shader component does its work on activation, so its
// targets are filled in while its object is inactive.
const char* const LerpShader = "TOVRALib/UI/TextureLerp";

class CustomFadeMaterialTest : public TestSupport::EngineFixture {
 protected:
  // The base set-up comes first so that the engine is up before the property ids are asked for;
  // the tests then read materials through these ids.
  void SetUp() override {
    EngineFixture::SetUp();
    lerp = Engine::Shader::PropertyToID("_TexLerp");
    sub = Engine::Shader::PropertyToID("_SubTex");
    subST = Engine::Shader::PropertyToID("_SubTex_ST");
  }
  // An atlas of 200 x 100 with a sprite on each half.
  Engine::Sprite Half(int i) {
    Engine::Sprite s;
    s.texture = &atlas;
    // Half 1 starts at x 100 of 200, which becomes a texture scale of 0.5 and an offset of 0.5;
    // half 0 has the same scale and offset 0.
    s.rect = {100.0f * static_cast<float>(i), 0, 100, 100};
    return s;
  }
  float Lerp(const Engine::Material& m) const { return m.GetVector(lerp).x; }

  // Sprites and materials point at these textures, so they are fixture members and last for the
  // whole test.
  Engine::Texture atlas{200, 100};
  Engine::Texture other{8, 8};
  int lerp = 0, sub = 0, subST = 0;
};

TEST_F(CustomFadeMaterialTest, AFadeBlendsTowardsTheNewSpriteAndEndsShowingItAlone) {
  auto* go = Engine::GameObject::Create("Emblem");
  auto* image = go->AddComponent<Engine::Image>();
  image->material.shader = Engine::Shader::Find(LerpShader);
  auto* fade = go->AddComponent<CustomFadeMaterial>();
  // With no duration given the sprite goes straight to the main slot, with no frame needed.
  fade->Change(Half(0));
  EXPECT_EQ(image->material.mainTexture, &atlas);
  EXPECT_EQ(image->material.mainTextureScale, glm::vec2(0.5f, 1));
  int called = 0;
  fade->Change(Half(1), 0.5f, [&] { ++called; });
  EXPECT_EQ(image->material.GetTexture(sub), &atlas);
  // Scale comes first and offset second: 100 / 200 and 100 / 100, then 100 / 200 and 0 for the
  // right half.
  EXPECT_EQ(image->material.GetVector(subST), glm::vec4(0.5f, 1, 0.5f, 0));
  Frames(15);  // half way
  const float midway = Lerp(image->material);
  // The band is wide on purpose: it asks that the fade be under way, not that it follow an exact
  // curve.
  EXPECT_GT(midway, 0.2f);
  EXPECT_LT(midway, 0.8f);
  EXPECT_EQ(image->material.mainTextureOffset, glm::vec2(0, 0)) << "the old picture until the end";
  Frames(30);
  EXPECT_EQ(called, 1);
  // The main slot now holds the new sprite, so the blend has to be back at zero for the next fade
  // to start from it.
  EXPECT_FLOAT_EQ(Lerp(image->material), 0);
  EXPECT_EQ(image->material.mainTextureOffset, glm::vec2(0.5f, 0));
}

TEST_F(CustomFadeMaterialTest, OnAnInactiveObjectTheSpriteSwitchesAndCallsBackAtOnce) {
  auto* go = Engine::GameObject::Create("Picture");
  auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
  auto* fade = go->AddComponent<CustomFadeMaterial>();
  // An inactive object gets no frames, so a fade of 1 s could not end; the change has to be
  // complete when the call returns, and no frame is run before the checks.
  go->SetActive(false);
  int called = 0;
  fade->Change(Engine::Sprite::Whole(&other), 1.0f, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(renderer->sprite, &other);
  EXPECT_EQ(renderer->material.mainTexture, &other);
  EXPECT_EQ(renderer->material.GetTexture(sub), &other);
}

TEST_F(CustomFadeMaterialTest, TheSpriteRenderersMaterialWinsOverTheImages) {
  auto* go = Engine::GameObject::Create("Both");
  auto* image = go->AddComponent<Engine::Image>();
  auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
  go->AddComponent<CustomFadeMaterial>()->Change(Engine::Sprite::Whole(&other));
  EXPECT_EQ(renderer->material.mainTexture, &other);
  // The image has a material too, but with a sprite renderer on the same object it is not written
  // at all.
  EXPECT_EQ(image->material.mainTexture, nullptr);
}

TEST_F(CustomFadeMaterialTest, DisablingMidFadeCompletesTheChangeOnce) {
  auto* go = Engine::GameObject::Create("Picture");
  auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
  auto* fade = go->AddComponent<CustomFadeMaterial>();
  int called = 0;
  fade->Change(Engine::Sprite::Whole(&other), 1.0f, [&] { ++called; });
  Frames(10);
  EXPECT_GT(Lerp(renderer->material), 0);
  // Only 10 of the 60 frames have passed. Disabling has to do the rest itself: sprite, blend value
  // and callback, all before the call returns.
  fade->SetEnabled(false);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(renderer->sprite, &other);
  EXPECT_FLOAT_EQ(Lerp(renderer->material), 0);
  // A second round of enabling and disabling shows that the finished fade is no longer pending;
  // the 70 frames then pass its original end without another callback.
  fade->SetEnabled(true);
  fade->SetEnabled(false);
  Frames(70);
  EXPECT_EQ(called, 1);
}

TEST_F(CustomFadeMaterialTest, ChangeImmidiateStopsAFadeWhilePlainChangeLetsItRun) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "ChangeImmidiate" : "Change");
    auto* go = Engine::GameObject::Create("Picture");
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    auto* fade = go->AddComponent<CustomFadeMaterial>();
    int called = 0;
    // Five frames are about 0.08 s of 0.5 s, so the second change arrives mid-fade, and the 40
    // frames after it go past the end.
    fade->Change(Half(1), 0.5f, [&] { ++called; });
    Frames(5);
    if (immediate)
      fade->ChangeImmidiate(Half(0));
    else
      fade->Change(Half(0));
    Frames(40);
    // A fade that ran on shows its own sprite at the end; a stopped one leaves the new one,
    // and disabling later does not finish the stopped one after all.
    fade->SetEnabled(false);
    // The callback belongs to the fade to half 1. It runs once if that fade was left alone, ending
    // at offset 0.5, and not at all if it was stopped, leaving half 0 at offset 0.
    EXPECT_EQ(called, immediate ? 0 : 1);
    EXPECT_EQ(renderer->material.mainTextureOffset, glm::vec2(immediate ? 0 : 0.5f, 0));
    Engine::DestroyImmediate(go);
  }
}

class ShaderResetterTest : public TestSupport::EngineFixture {};

TEST_F(ShaderResetterTest, EachTargetGetsItsShaderAndAMissingOneIsWarnedOf) {
  auto* go = Engine::GameObject::Create("Targets");
  auto* mesh = go->AddComponent<Engine::MeshRenderer>();
  auto* sprite = Engine::GameObject::Create("Sprite")->AddComponent<Engine::SpriteRenderer>();
  auto* image = Engine::GameObject::Create("Image")->AddComponent<Engine::Image>();
  auto* missed = Engine::GameObject::Create("Missed")->AddComponent<Engine::Image>();
  // Emptied just before the reset, so the one warning counted below can only come from it.
  Engine::Log::ClearCaptured();
  auto* holder = Engine::GameObject::Create("Resetter");
  holder->SetActive(false);  // filled in first, as a scene's fields are
  auto* resetter = holder->AddComponent<ShaderResetter>();
  // The unknown shader stands first to show that a failed look-up does not keep later entries from
  // being handled. The null among the renderers must be passed over.
  resetter->resetTargets = {
      {"No/Such/Shader", {}, {missed}},
      {LerpShader, {mesh, sprite, nullptr}, {image}},
  };
  // The reset happens inside this call, so the materials are read before any frame has run.
  holder->SetActive(true);
  const Engine::Shader* shader = Engine::Shader::Find(LerpShader);
  EXPECT_EQ(mesh->material().shader, shader);
  EXPECT_EQ(sprite->material.shader, shader);
  EXPECT_EQ(image->material.shader, shader);
  EXPECT_EQ(missed->material.shader, nullptr);
  ASSERT_EQ(Engine::Log::Warnings().size(), 1u);
  EXPECT_EQ(Engine::Log::Warnings()[0], "No/Such/Shader not exists shader.");
  EXPECT_TRUE(Engine::Log::Errors().empty());
  EXPECT_TRUE(resetter->reseted);
  // The component is still readable right after the reset and is gone only once a frame has
  // passed, so its flag has to be checked before this.
  Frames(1);
  EXPECT_EQ(holder->GetComponent<ShaderResetter>(), nullptr) << "it removes itself";
}

TEST_F(ShaderResetterTest, OneThatHasAlreadyResetLeavesTheMaterialsAlone) {
  auto* image = Engine::GameObject::Create("Image")->AddComponent<Engine::Image>();
  auto* holder = Engine::GameObject::Create("Resetter");
  holder->SetActive(false);
  auto* resetter = holder->AddComponent<ShaderResetter>();
  resetter->resetTargets = {{LerpShader, {}, {image}}};
  // The flag is set before activation, so the reset is skipped and the image keeps its null shader
  // though the entry is valid.
  resetter->reseted = true;
  holder->SetActive(true);
  EXPECT_EQ(image->material.shader, nullptr);
}

}  // namespace
