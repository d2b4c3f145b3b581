#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Scene.h"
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
  EXPECT_EQ(Engine::Assets::RefCount("Text/Hello.txt"), 1);
  Engine::Destroy(owner);
  Frames(1);
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(AssetLoadingTest, FailedOrMistypedLoadsGiveNull) {
  Engine::SceneManager::CreateScene("Main");
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  EXPECT_EQ(ObjectAssetExtensions::LoadAsset<Engine::TextAsset>(owner, "Text/Missing"), nullptr);
  EXPECT_EQ(ObjectAssetExtensions::LoadAsset<Engine::Prefab>(owner, "Text/Hello.txt"), nullptr);
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(AssetLoadingTest, UnboundLoadLastsWhileItsHolderLives) {
  Engine::SceneManager::CreateScene("Main");
  {
    auto thing = StaticAssetLoader::Load<Engine::Prefab>("Templates/Thing");
    ASSERT_TRUE(thing);
    Engine::GameObject* clone = Engine::Instantiate(thing.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Engine::Assets::RefCount("Templates/Thing"), 1);
  }
  EXPECT_EQ(Engine::Assets::RefCount("Templates/Thing"), 0);
}

TEST_F(AssetLoadingTest, BundleManagerLoadsBuiltInResources) {
  Engine::SceneManager::CreateScene("Main");
  auto* manager = Engine::GameObject::Create("Bundles")->AddComponent<AssetBundleManager>();
  EXPECT_EQ(AssetBundleManager::Instance(), manager);
  const Engine::TextAsset* note = nullptr;
  manager->LoadAsset("Group", [&](const AssetLoader& loader) {
    note = loader.LoadAsset<Engine::TextAsset>("Note.txt");
  });
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "bundled");
  EXPECT_EQ(AssetLoader::PathOf("Group", "Note"), "AssetBundle/Group/Note");
}

}  // namespace
