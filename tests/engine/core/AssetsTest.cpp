/*
 * Loads assets by address in a headless engine and checks when callbacks arrive, how handles count
 * references and how unusable addresses fail. A request hands back its handle at once, and the
 * callback follows in a later frame step or during an explicit wait. Each handle stands for one
 * reference, so a test that wants a count of zero has to release every handle it took.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/CoreFixture.h"
#include "engine/platform/Log.h"

using namespace Engine;

namespace {

class AssetLoads : public TestSupport::CoreFixture {};

TEST_F(AssetLoads, CompletionNeverRunsInsideTheRequestingCall) {
  int calls = 0;
  LoadHandle seen;
  LoadHandle h = Assets::LoadAsync("project.json", [&](LoadHandle done) {
    ++calls;
    seen = done;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.IsDone());
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(seen == h);
  EXPECT_EQ(h.Status(), LoadStatus::Succeeded);
  ASSERT_NE(h.As<TextAsset>(), nullptr);
  EXPECT_NE(h.As<TextAsset>()->text.find("Player"), std::string::npos);
  // Already loaded: still delivered later, never inside the call.
  int again = 0;
  LoadHandle h2 = Assets::LoadAsync("project.json", [&](LoadHandle) { ++again; });
  EXPECT_EQ(again, 0);
  Frames(1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(h2.Result(), h.Result()) << "one shared asset per address";
  // Both handles are still held, so the shared asset counts 2. The two releases of h take off one,
  // leaving 1, and the release of h2 brings it to 0 and unloads the asset.
  EXPECT_EQ(Assets::RefCount("project.json"), 2);
  h.Release();
  h.Release();  // a second release of one handle changes nothing
  EXPECT_EQ(Assets::RefCount("project.json"), 1);
  h2.Release();
  EXPECT_EQ(Assets::RefCount("project.json"), 0);
  EXPECT_EQ(Assets::LoadedCount(), 0);
}

TEST_F(AssetLoads, MissingAndEscapingAddressesFailWithALoggedError) {
  for (const char* address : {"Nowhere/Nothing", "../core/project.json", "/etc/passwd", ""}) {
    Log::ClearCaptured();
    // Starts as None, so the Failed expected below can only have been written by the callback: a
    // failed load still reports back.
    LoadStatus status = LoadStatus::None;
    Assets::LoadAsync(address, [&](LoadHandle h) { status = h.Status(); });
    Frames(1);
    EXPECT_EQ(status, LoadStatus::Failed) << address;
    EXPECT_EQ(Log::Errors().size(), 1u) << address;
  }
}

TEST_F(AssetLoads, AddressesMayLeaveOutTheSuffix) {
  EXPECT_TRUE(Assets::Exists("Templates/Pair"));
  EXPECT_TRUE(Assets::Exists("Templates/Pair.prefab"));
  EXPECT_EQ(Assets::Resolve("Scenes/Two").extension(), ".scene");
  EXPECT_FALSE(Assets::Exists("Templates"));
}

TEST_F(AssetLoads, WaitForCompletionDeliversAtOnceAndOnlyOnce) {
  int calls = 0;
  LoadHandle h = Assets::LoadAsync("Templates/Pair", [&](LoadHandle) { ++calls; });
  h.WaitForCompletion();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h.Status(), LoadStatus::Succeeded);
  // Two more frames would expose a second delivery if the wait had left the callback queued.
  Frames(2);
  EXPECT_EQ(calls, 1);
  h.Release();
}

TEST_F(AssetLoads, ReleasingBeforeCompletionCancelsTheCallback) {
  int calls = 0;
  LoadHandle h = Assets::LoadAsync("Templates/Pair", [&](LoadHandle) { ++calls; });
  h.Release();
  Frames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Assets::RefCount("Templates/Pair"), 0);
}

}  // namespace
