/*
 * Checks how long assets and instances last for each way of loading them, with the engine's
 * reference counts as the measure. A bound load keeps its asset until the owner is destroyed and a
 * frame has run, while an unbound one lasts as long as the returned holder. Component loads also
 * make an instance, placed under the bind target or, if unbound, at the scene root. Loads that
 * fail give null and must leave neither a count nor an object behind. Each test creates a scene
 * first, for its objects to live in.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/runtime/AssetLoading.h"
#include "support/RuntimeContentFixture.h"

namespace {

using namespace Tovra::AssetLoading;
using AssetLoadingTest = TestSupport::RuntimeContentFixture;

TEST_F(AssetLoadingTest, BoundLoadLivesAsLongAsItsObject) {
  Engine::SceneManager::CreateScene("Main");
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  const auto* text = ObjectAssetExtensions::LoadAsset<Engine::TextAsset>(owner, "Text/Hello.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "hello");
  BoundAssetLoader loader(owner);
  EXPECT_NE(loader.Load<Engine::TextAsset>(AssetReference{"Text/World.txt"}), nullptr);
  // The second load, made through another form, leaves the count of the first asset alone.
  EXPECT_EQ(Engine::Assets::RefCount("Text/Hello.txt"), 1);
  Engine::Destroy(owner);
  Frames(1);
  // Both assets go with the one owner, whichever form loaded them.
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(AssetLoadingTest, FailedOrMistypedLoadsGiveNull) {
  Engine::SceneManager::CreateScene("Main");
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  EXPECT_EQ(ObjectAssetExtensions::LoadAsset<Engine::TextAsset>(owner, "Text/Missing"), nullptr);
  // This file exists, as the test above shows, but is not a prefab. The check below makes sure
  // that the mistyped load was given back as well.
  EXPECT_EQ(ObjectAssetExtensions::LoadAsset<Engine::Prefab>(owner, "Text/Hello.txt"), nullptr);
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(AssetLoadingTest, UnboundLoadLastsWhileItsHolderLives) {
  Engine::SceneManager::CreateScene("Main");
  {
    auto thing = StaticAssetLoader::Load<Engine::Prefab>("Templates/Thing");
    ASSERT_TRUE(thing);
    // The clone takes no count of its own: it is 1 while the holder lives and 0 after the block,
    // though nothing has destroyed the clone.
    Engine::GameObject* clone = Engine::Instantiate(thing.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Engine::Assets::RefCount("Templates/Thing"), 1);
  }
  EXPECT_EQ(Engine::Assets::RefCount("Templates/Thing"), 0);
}

// Each bound form hands out the component of an instance under its bind
// target; the instance and the template go with the target.
TEST_F(AssetLoadingTest, BoundComponentLoadsLiveUnderTheirObject) {
  Engine::SceneManager::CreateScene("Main");
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  // Gives the component form something to be called on; its object is the owner, so all three
  // forms share one bind target.
  auto* holder = owner->AddComponent<BoundAssets>();
  BoundAssetLoader loader(owner);
  using Renderer = Engine::SpriteRenderer;
  Renderer* loaded[] = {
      loader.LoadComponent<Renderer>("Templates/Marked"),
      ComponentAssetExtensions::LoadComponent<Renderer>(holder, "Templates/Marked"),
      ObjectAssetExtensions::LoadComponent<Renderer>(owner, "Templates/Marked"),
  };
  for (Renderer* r : loaded) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->transform()->parent(), owner->transform());
  }
  EXPECT_NE(loaded[0], loaded[1]);
  EXPECT_EQ(owner->transform()->childCount(), 3);
  // Loads of the same template are not merged: three calls make three instances and hold three
  // counts.
  EXPECT_EQ(Engine::Assets::RefCount("Templates/Marked"), 3);
  Engine::Destroy(owner);
  Frames(1);
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(AssetLoadingTest, UnboundComponentLoadLeavesTheInstanceToTheCaller) {
  Engine::SceneManager::CreateScene("Main");
  auto* r = StaticAssetLoader::LoadComponent<Engine::SpriteRenderer>("Templates/Marked");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->transform()->parent(), nullptr);
  // The template is already released when the call returns, so the instance must not depend on it,
  // and destroying the instance is up to the caller.
  EXPECT_EQ(Engine::Assets::RefCount("Templates/Marked"), 0);
}

TEST_F(AssetLoadingTest, ComponentLoadsWithoutTheComponentGiveNull) {
  Engine::SceneManager::CreateScene("Main");
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  using Renderer = Engine::SpriteRenderer;
  EXPECT_EQ(ObjectAssetExtensions::LoadComponent<Renderer>(owner, "Templates/Thing"), nullptr);
  EXPECT_EQ(ObjectAssetExtensions::LoadComponent<Renderer>(owner, "Templates/Missing"), nullptr);
  EXPECT_EQ(StaticAssetLoader::LoadComponent<Renderer>("Text/Hello.txt"), nullptr);
  EXPECT_EQ(StaticAssetLoader::LoadComponent<Renderer>("Templates/Thing"), nullptr);
  // Lets pending destruction happen, so that an instance made while looking for the component
  // would be gone before the counts below.
  Frames(1);
  EXPECT_EQ(owner->transform()->childCount(), 0);
  // The one root is the owner; the failed unbound loads left nothing beside it.
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
}

TEST_F(AssetLoadingTest, BundleManagerLoadsBuiltInResources) {
  Engine::SceneManager::CreateScene("Main");
  auto* manager = Engine::GameObject::Create("Bundles")->AddComponent<AssetBundleManager>();
  EXPECT_EQ(AssetBundleManager::Instance(), manager);
  const Engine::TextAsset* note = nullptr;
  // The callback has run by the time the call returns, since the note is checked without a frame
  // in between.
  manager->LoadAsset("Group", [&](const AssetLoader& loader) {
    note = loader.LoadAsset<Engine::TextAsset>("Note.txt");
  });
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "bundled");
  // A name without an extension is kept as it is.
  EXPECT_EQ(AssetLoader::PathOf("Group", "Note"), "AssetBundle/Group/Note");
}

}  // namespace
