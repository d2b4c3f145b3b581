// The pack loader on built-in resources: a sprite onto images and sprite renderers, one clone
// of a template per parent with its callback, and nothing at all for missing names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/runtime/AssetBundleLoader.h"
#include "framework/runtime/AssetLoading.h"
#include "support/RuntimeContentFixture.h"

namespace {

using namespace Tovra::AssetLoading;
using Packs = AssetBundleLoader;

class AssetBundleLoaderTest : public TestSupport::RuntimeContentFixture {
 protected:
  // The scene comes first, since the objects are created in it, and the bundle manager is there
  // before a test wakes a loader.
  void SetUp() override {
    RuntimeContentFixture::SetUp();
    Engine::SceneManager::CreateScene("Main");
    Engine::GameObject::Create("Bundles")->AddComponent<AssetBundleManager>();
  }
  // Runs the loader's wake-up with the given groups.
  AssetBundleLoader* Run(std::vector<Packs::AssetBundleInfo> infos) {
    Engine::GameObject* go = Engine::GameObject::Create("Loader");
    // The loader wakes when its object becomes active. Added to an active object it would wake at
    // once with its default groups, before the given ones are set.
    go->SetActive(false);
    auto* loader = go->AddComponent<AssetBundleLoader>();
    loader->assetBundleInfos = std::move(infos);
    go->SetActive(true);
    return loader;
  }
};

TEST_F(AssetBundleLoaderTest, SpritesReachTheirTargetsAndTemplatesTheirParents) {
  auto* image = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
  auto* sprite = Engine::GameObject::Create("Board")->AddComponent<Engine::SpriteRenderer>();
  Engine::Transform* left = Engine::GameObject::Create("Left")->transform();
  Engine::Transform* right = Engine::GameObject::Create("Right")->transform();
  Packs::AssetBundleInfo info;
  info.assetBundlePath = "Group";
  // The same file goes to two kinds of target, and the type in each pack decides how it is
  // applied: the image gets a resource path as text, the renderer a loaded sprite.
  info.loadPacks = {{"Dot.png", {image->gameObject()}, Packs::TargetAssetType::Image},
                    {"Dot.png", {sprite->gameObject()}, Packs::TargetAssetType::SpriteRenderer}};
  info.templatePacks.resize(1);
  info.templatePacks[0].assetName = "Badge";
  info.templatePacks[0].parentPack.resize(2);
  info.templatePacks[0].parentPack[0].parent = left;
  info.templatePacks[0].parentPack[1].parent = right;
  std::vector<Engine::Transform*> announced;
  // The callbacks are added before Run, because the loading happens inside it: the checks follow
  // with no frame in between.
  for (auto& p : info.templatePacks[0].parentPack)
    p.callback.Add([&announced](Engine::Transform* t) { announced.push_back(t); });
  Run({info});
  // The path is made of the fixed folder, the group's path and the asset name with its extension.
  EXPECT_EQ(image->sprite, "AssetBundle/Group/Dot.png");
  ASSERT_NE(sprite->sprite, nullptr);
  ASSERT_EQ(announced.size(), 2u);
  // Clones are announced in the order of the parent packs, and each already hangs under its
  // parent.
  EXPECT_EQ(announced[0]->parent(), left);
  EXPECT_EQ(announced[1]->parent(), right);
  // The clone has the plain name of its template, with nothing appended.
  EXPECT_EQ(announced[0]->gameObject()->name, "Badge");
}

TEST_F(AssetBundleLoaderTest, MissingNamesSetAndCloneNothing) {
  auto* image = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
  Packs::AssetBundleInfo info;
  info.assetBundlePath = "Group";
  info.loadPacks = {{"Nope.png", {image->gameObject()}, Packs::TargetAssetType::Image}};
  info.templatePacks.resize(1);
  info.templatePacks[0].assetName = "NoTemplate";
  info.templatePacks[0].parentPack.resize(1);
  int announced = 0;
  // The counter ignores its argument, so even a call with a null transform would be noticed.
  info.templatePacks[0].parentPack[0].callback.Add(
      [&announced](Engine::Transform*) { ++announced; });
  Run({info});
  // The image keeps its empty sprite path rather than the path of a file that does not exist.
  EXPECT_TRUE(image->sprite.empty());
  EXPECT_EQ(announced, 0);
}

// A loader as it is made: one group with one sprite pack for one target, to fill in; as it
// stands it names nothing, so it loads nothing and says nothing.
TEST_F(AssetBundleLoaderTest, AFreshLoaderHasOneEmptyElementInEachArray) {
  // Cleared first, so the check for errors at the end covers just this loader's wake-up.
  Engine::Log::ClearCaptured();
  // The object is active, so the loader wakes here with its defaults and has to cope with empty
  // names.
  AssetBundleLoader* loader =
      Engine::GameObject::Create("Fresh")->AddComponent<AssetBundleLoader>();
  ASSERT_EQ(loader->assetBundleInfos.size(), 1u);
  const Packs::AssetBundleInfo& info = loader->assetBundleInfos[0];
  ASSERT_EQ(info.loadPacks.size(), 1u);
  // The one target is a null pointer, a slot to fill in, so code that walks the targets has to
  // expect null.
  EXPECT_EQ(info.loadPacks[0].targetObjects, std::vector<Engine::GameObject*>{nullptr});
  EXPECT_EQ(info.loadPacks[0].targetAssetType, Packs::TargetAssetType::Image);
  EXPECT_TRUE(info.templatePacks.empty());
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

}  // namespace
