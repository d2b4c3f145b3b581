// The typed loads and look-ups of the resource loader on the shipped content: each hands out
// its kind only, and a missing address completes with none instead of failing the caller.
#include <gtest/gtest.h>

#include "framework/runtime/ResourceLoader.h"
#include "support/EngineFixture.h"

namespace {

using MyLib::Utility::ResourceLoader;

class TypedResourceLoaderTest : public TestSupport::EngineFixture {};

TEST_F(TypedResourceLoaderTest, EachTypedLoadHandsOutItsKindOnly) {
  ResourceLoader loader;
  Engine::Texture* sprite = nullptr;
  Engine::AudioClip* clip = nullptr;
  Engine::Prefab* boss = nullptr;
  int calls = 0;
  loader.LoadSprite("Textures/LevelFrame.png", [&](Engine::Texture* t) { sprite = t, ++calls; });
  loader.LoadAudioClip("Sounds/Roar.wav", [&](Engine::AudioClip* c) { clip = c, ++calls; });
  loader.LoadTemplate("Templates/Boss", [&](Engine::Prefab* p) { boss = p, ++calls; });
  ASSERT_TRUE(runtime->RunUntil([&] { return calls == 3; }, 60));
  ASSERT_TRUE(sprite && clip && boss);
  EXPECT_EQ(loader.GetSprite("Textures/LevelFrame.png"), sprite);
  EXPECT_EQ(loader.GetTexture("Textures/LevelFrame.png"), sprite);  // a sprite is a texture here
  EXPECT_EQ(loader.GetAudioClip("Sounds/Roar.wav"), clip);
  EXPECT_EQ(loader.GetAudioClip("Textures/LevelFrame.png"), nullptr);
  EXPECT_EQ(loader.GetTemplate("Sounds/Roar.wav"), nullptr);
  // Cached: the callback comes at once with the cached asset.
  Engine::Texture* again = nullptr;
  loader.LoadTexture("Textures/LevelFrame.png", [&](Engine::Texture* t) { again = t; });
  EXPECT_EQ(again, sprite);
}

TEST_F(TypedResourceLoaderTest, AMissingAddressCompletesWithNone) {
  ResourceLoader loader;
  bool called = false;
  Engine::AudioClip* clip = reinterpret_cast<Engine::AudioClip*>(1);
  loader.LoadAudioClip("Sounds/NoSuchSound.wav",
                       [&](Engine::AudioClip* c) { clip = c, called = true; });
  ASSERT_TRUE(runtime->RunUntil([&] { return called; }, 60));
  EXPECT_EQ(clip, nullptr);
  EXPECT_EQ(loader.GetAudioClip("Sounds/NoSuchSound.wav"), nullptr);
  EXPECT_EQ(loader.CachedCount(), 1);  // the failed load is cached like any other
}

}  // namespace
