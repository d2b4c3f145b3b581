// Material and sprite-atlas files loaded through the resource loader: typed
// look-ups, loads by type, and damaged files that load as none.
#include <gtest/gtest.h>

#include "framework/runtime/ResourceLoader.h"
#include "support/RuntimeContentFixture.h"

namespace {

using MyLib::Utility::LoadResourceInfo;
using MyLib::Utility::ResourceLoader;
using MyLib::Utility::ResourceType;

// Adds nothing to the content fixture; the empty subclass gives these tests their own suite name.
class MaterialAtlasLoaderTest : public TestSupport::RuntimeContentFixture {};

TEST_F(MaterialAtlasLoaderTest, MaterialFileHoldsItsFieldsAndTexture) {
  ResourceLoader loader;
  Engine::MaterialAsset* mat = nullptr;
  bool called = false;
  // The flag is kept apart from the pointer so that a callback delivering null still ends the
  // wait; the failure then shows at the null check below instead of as a timeout.
  loader.LoadMaterial("Materials/Tinted.mat",
                      [&](Engine::MaterialAsset* m) { mat = m, called = true; });
  ASSERT_TRUE(runtime->RunUntil([&] { return called; }, 60));
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->material.color, glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(mat->material.mainTextureScale, glm::vec2(2, 3));
  EXPECT_EQ(mat->material.mainTextureOffset, glm::vec2(0.5f, 0));
  ASSERT_NE(mat->material.mainTexture, nullptr);
  EXPECT_EQ(mat->material.mainTexture->width(), 2);
  // The look-up returns the very pointer the callback got. The two look-ups after it use the same
  // address but ask for other kinds, so they must give null although the entry is cached.
  EXPECT_EQ(loader.GetMaterial("Materials/Tinted.mat"), mat);
  EXPECT_EQ(loader.GetSpriteAtlas("Materials/Tinted.mat"), nullptr);
  EXPECT_EQ(loader.GetTexture("Materials/Tinted.mat"), nullptr);
  // The material keeps its texture loaded; both go with the cache.
  EXPECT_EQ(Engine::Assets::RefCount("AssetBundle/Group/Dot.png"), 1);
  // Unloading drops the cache's hold on the material, and the material's hold on its texture has
  // to go with it. A count of 0 proves both steps; a leaked texture reference would leave 1.
  loader.UnloadAll();
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

TEST_F(MaterialAtlasLoaderTest, AtlasFindsSpritesByName) {
  ResourceLoader loader;
  bool done = false;
  // The material rides along in the batch so that the last check can compare its texture with the
  // one the atlas uses.
  loader.Load({LoadResourceInfo("Atlases/Halves.atlas", ResourceType::SpriteAtlas),
               LoadResourceInfo("Materials/Tinted.mat", ResourceType::Material)},
              [&] { done = true; });
  ASSERT_TRUE(runtime->RunUntil([&] { return done; }, 60));
  Engine::SpriteAtlas* atlas = loader.GetSpriteAtlas("Atlases/Halves.atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_NE(loader.GetMaterial("Materials/Tinted.mat"), nullptr);
  EXPECT_EQ(atlas->spriteCount(), 2);
  const Engine::Sprite* right = atlas->GetSprite("Right");
  ASSERT_NE(right, nullptr);
  // The shared texture is 2 wide, as the first test reads through the material, so x 1 with width
  // 1 is its right half.
  EXPECT_EQ(right->rect, (Engine::Rect{1, 0, 1, 2}));
  EXPECT_EQ(right->texture, atlas->texture());
  // An unknown sprite name gives null and does not raise an error.
  EXPECT_EQ(atlas->GetSprite("Middle"), nullptr);
  // The atlas and the material share one texture.
  EXPECT_EQ(loader.GetMaterial("Materials/Tinted.mat")->material.mainTexture, atlas->texture());
}

TEST_F(MaterialAtlasLoaderTest, DamagedFilesLoadAsNone) {
  const std::pair<const char*, ResourceType> cases[] = {
      {"Materials/Cut.mat", ResourceType::Material},         // not JSON
      {"Materials/NoTexture.mat", ResourceType::Material},   // names a missing texture
      {"Materials/Misspelt.mat", ResourceType::Material},    // unknown field
      {"Materials/Nowhere.mat", ResourceType::Material},     // no file
      {"Atlases/Outside.atlas", ResourceType::SpriteAtlas},  // rect past the texture
      {"Atlases/NotATexture.atlas", ResourceType::SpriteAtlas},
      {"Atlases/ShortRect.atlas", ResourceType::SpriteAtlas},
  };
  for (const auto& [address, type] : cases) {
    SCOPED_TRACE(address);
    // A fresh loader for each case keeps a cached failure from one address out of the next.
    ResourceLoader loader;
    auto task = loader.LoadAsync(address, type);
    // A value here only says that the type is one the loader handles. The damage is found later,
    // while the task runs.
    ASSERT_TRUE(task.has_value());
    // A faulted task counts as completed too, so this wait ends for failures as well; IsFaulted
    // then tells the two apart.
    ASSERT_TRUE(runtime->RunUntil([&] { return task->IsCompleted(); }, 60));
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_EQ(loader.GetMaterial(address), nullptr);
    EXPECT_EQ(loader.GetSpriteAtlas(address), nullptr);
    loader.UnloadAll();
    // Zero also covers anything loaded on the way to the failure, such as a texture an atlas
    // refers to before its rect is found to be out of range.
    EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
  }
}

}  // namespace
