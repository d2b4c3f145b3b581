/*
 * Adds scenes next to the current one through SceneLoader and checks what the loader remembers of
 * them. A successful load passes a SceneLoadHandle to the callback and keeps an entry in Handles,
 * while a failed one is only logged. UnloadAll works through the kept entries and calls back once
 * when they are gone.
 */
#include <gtest/gtest.h>

#include "framework/runtime/SceneLoader.h"
#include "support/RuntimeContentFixture.h"

namespace {

using MyLib::Utility::SceneLoader;
using MyLib::Utility::SceneLoadHandle;

using SceneLoading = TestSupport::RuntimeContentFixture;

TEST_F(SceneLoading, AddedScenesAreRememberedAndUnloadedTogether) {
  // Made without the loader, so UnloadAll must leave it alone: 1 + 2 scenes while loaded, 1
  // afterwards.
  Engine::SceneManager::CreateScene("Main");
  SceneLoader loader;
  std::vector<std::string> loaded;
  for (const char* address : {"Scenes/StageA", "Scenes/StageB"})
    loader.LoadSceneAdditive(address, [&](const SceneLoadHandle& h) {
      // A failed ASSERT leaves only this lambda. The address is then not recorded, and the wait
      // below fails in turn.
      ASSERT_NE(h.Scene(), nullptr);
      loaded.push_back(h.address);
    });
  ASSERT_TRUE(runtime->RunUntil([&] { return loaded.size() == 2; }, 30));
  EXPECT_EQ(Engine::SceneManager::sceneCount(), 3);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Main");

  int calls = 0;
  loader.UnloadAll([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(runtime->RunUntil([&] { return calls > 0; }, 30));
  // Extra frames give a wrong second callback, such as one per scene, time to show up.
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
  EXPECT_TRUE(loader.Handles().empty());
}

TEST_F(SceneLoading, UnloadAllWithNothingAddedCallsBackAtOnce) {
  SceneLoader loader;
  bool done = false;
  loader.UnloadAll([&] { done = true; });
  EXPECT_TRUE(done);
}

TEST_F(SceneLoading, FailedLoadsAreLoggedAndNeverCallBack) {
  for (const char* address : {"Scenes/Missing", "Scenes/Broken"}) {
    SCOPED_TRACE(address);
    Engine::Log::ClearCaptured();
    SceneLoader loader;
    bool called = false;
    loader.LoadSceneAdditive(address, [&](const SceneLoadHandle&) { called = true; });
    // There is no callback to wait for, so a fixed number of frames lets the failure come through.
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(loader.Handles().empty());
    const auto& errors = Engine::Log::Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        std::string("シーンの読み込みに失敗しました : ") + address),
              errors.end());
  }
}

TEST_F(SceneLoading, SceneUnloadedElsewhereStopsUnloadAll) {
  SceneLoader loader;
  SceneLoadHandle handle;
  loader.LoadSceneAdditive("Scenes/StageA", [&](const SceneLoadHandle& h) { handle = h; });
  // Works because a default handle holds a negative number until the callback copies the real one
  // in.
  ASSERT_TRUE(runtime->RunUntil([&] { return handle.handle >= 0; }, 30));
  // Goes past the loader, which still keeps its entry for this scene. That entry no longer
  // resolves to a scene, so UnloadAll neither calls back nor removes it.
  Engine::SceneManager::UnloadScene(handle.Scene());
  EXPECT_EQ(handle.Scene(), nullptr);
  bool done = false;
  loader.UnloadAll([&] { done = true; });
  Frames(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(loader.Handles().size(), 1u);
}

}  // namespace
