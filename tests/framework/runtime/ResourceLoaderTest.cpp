/*
 * Runs small batches through ResourceLoader and watches both its cache and the asset system's
 * pending and reference counts. A batch starts its loads together and calls back once, after all
 * of them have succeeded. Results stay cached by address, and the loader's references keep the
 * assets loaded until Unload or UnloadAll. Look-ups check the kind of the cached asset, so a wrong
 * kind or a failed load reads as null.
 */
#include <gtest/gtest.h>

#include "framework/runtime/ResourceLoader.h"
#include "support/RuntimeContentFixture.h"

namespace {

using MyLib::Utility::LoadResourceInfo;
using MyLib::Utility::ResourceLoader;
using MyLib::Utility::ResourceType;
using Tovra::AssetLoading::AssetReference;

class ResourceLoading : public TestSupport::RuntimeContentFixture {
 protected:
  // Returns whether the batch called back. The wait also ends once nothing is pending, so a batch
  // with a failed load returns false promptly instead of using up the whole limit.
  bool LoadBatch(ResourceLoader& loader, const std::vector<LoadResourceInfo>& list) {
    bool done = false;
    loader.Load(list, [&] { done = true; });
    runtime->RunUntil([&] { return done || Engine::Assets::PendingCount() == 0; }, 60);
    return done;
  }
};

TEST_F(ResourceLoading, EmptyBatchCompletesAtOnce) {
  ResourceLoader loader;
  bool done = false;
  loader.Load({}, [&] { done = true; });
  // No frame is stepped in between, so the callback must have run inside Load itself.
  EXPECT_TRUE(done);
}

TEST_F(ResourceLoading, BatchLoadsInParallelAndReportsOnce) {
  ResourceLoader loader;
  int calls = 0;
  const LoadResourceInfo thing("Templates/Thing", ResourceType::Template);
  // World.txt is asked for as a Sprite yet is read back below as a TextAsset: the type given in a
  // batch does not restrict what gets cached.
  loader.Load({thing,
               thing,
               {"Text/Hello.txt", ResourceType::Texture},
               {AssetReference{"Text/World.txt"}, ResourceType::Sprite}},
              [&] { ++calls; });
  // Even small files do not call back inside Load; the first results need a frame.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Engine::Assets::PendingCount(), 3);  // the repeated entry loads once
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(loader.CachedCount(), 3);
  ASSERT_NE(loader.GetTemplate("Templates/Thing"), nullptr);
  EXPECT_EQ(loader.GetResource<Engine::TextAsset>(AssetReference{"Text/World.txt"})->text, "world");
  EXPECT_EQ(loader.GetTemplate("Text/Hello.txt"), nullptr);  // cached, but not a template
  EXPECT_EQ(loader.GetTemplate("Templates/Missing"), nullptr);
}

TEST_F(ResourceLoading, CachedTemplateIsHandedOverSynchronously) {
  ResourceLoader loader;
  ASSERT_TRUE(LoadBatch(loader, {{"Templates/Thing", ResourceType::Template}}));
  Engine::Prefab* got = nullptr;
  loader.LoadTemplate("Templates/Thing", [&](Engine::Prefab* p) { got = p; });
  // The pointer is set without stepping a frame, and the pending count of 0 shows that no second
  // load was started.
  EXPECT_NE(got, nullptr);
  EXPECT_EQ(Engine::Assets::PendingCount(), 0);
}

TEST_F(ResourceLoading, UnknownTypeLoadsNothing) {
  ResourceLoader loader;
  // The cast makes a value the loader does not handle. The result is an empty optional rather than
  // a faulted task, so callers must test it before using it.
  EXPECT_FALSE(loader.LoadAsync("Text/Hello.txt", static_cast<ResourceType>(5)).has_value());
  EXPECT_EQ(Engine::Assets::PendingCount(), 0);
}

TEST_F(ResourceLoading, FailedLoadNeverCompletesTheBatch) {
  ResourceLoader loader;
  EXPECT_FALSE(LoadBatch(loader, {{"Text/Hello.txt", ResourceType::Texture},
                                  {"Text/Missing.txt", ResourceType::Texture}}));
  // The failed result is cached too, and reads as nothing.
  EXPECT_EQ(loader.CachedCount(), 2);
  EXPECT_EQ(loader.GetResource<Engine::Asset>("Text/Missing.txt"), nullptr);
}

TEST_F(ResourceLoading, UnloadKeepsOnlyTheListedEntries) {
  ResourceLoader loader;
  const LoadResourceInfo keep("Text/Hello.txt", ResourceType::Texture);
  ASSERT_TRUE(LoadBatch(loader, {keep,
                                 {"Text/World.txt", ResourceType::Texture},
                                 {"Templates/Thing", ResourceType::Template}}));
  // The list names what stays, not what goes: the two entries missing from it lose their
  // references.
  loader.Unload({keep});
  EXPECT_EQ(loader.CachedCount(), 1);
  // The one reference left is the loader's own, which UnloadAll then drops.
  EXPECT_EQ(Engine::Assets::RefCount("Text/Hello.txt"), 1);
  EXPECT_EQ(Engine::Assets::RefCount("Text/World.txt"), 0);
  EXPECT_EQ(Engine::Assets::RefCount("Templates/Thing"), 0);
  loader.UnloadAll();
  EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

}  // namespace
