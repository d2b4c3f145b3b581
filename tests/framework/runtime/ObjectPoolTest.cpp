/*
 * Rents, returns, clears and destroys pooled objects under integer keys. A rented object is
 * active; a returned one is inactive and waits in its key's queue until a later rental takes it,
 * oldest first. An object has to come back under the key it was rented with. The counts include
 * objects that are out as well as those waiting, so they show whether a rental cloned or reused.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "framework/runtime/ObjectPool.h"
#include "support/EngineFixture.h"

using namespace Engine;
using MyLib::Utility::ObjectPool;

namespace {

class Pool : public TestSupport::EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override {
    return std::filesystem::path(GATERUNNER_TEST_DATA) / "core";
  }
  void SetUp() override {
    EngineFixture::SetUp();
    token = Assets::LoadSync("Templates/Token");
    coin = Assets::LoadSync("Templates/Coin");
    host = GameObject::Create("PoolHost");
    // Away from the origin, so that local and world positions of the clones differ.
    host->transform()->SetPosition({5, 0, 0});
    pool = host->AddComponent<ObjectPool>();
  }
  // The handles are given back before the base class tears down the engine they came from.
  void TearDown() override {
    token.Release();
    coin.Release();
    EngineFixture::TearDown();
  }
  Prefab* Token() { return token.As<Prefab>(); }

  LoadHandle token, coin;
  GameObject* host = nullptr;
  ObjectPool* pool = nullptr;
};

TEST_F(Pool, FirstRentalClonesUnderThePoolItself) {
  GameObject* a = pool->Rental(Token(), 3, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->parent(), host->transform());
  // The template's local position is applied under the host: the 5 comes from the host, the 0.5 in
  // y from the template.
  EXPECT_NEAR(a->transform()->position().x, 5.0f, 1e-6) << "placed by its local position";
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-6);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool->GetCount(3), 1);
}

TEST_F(Pool, ReuseIsFirstInFirstOut) {
  GameObject* a = pool->Rental(Token(), 0, nullptr);
  GameObject* b = pool->Rental(Token(), 0, nullptr);
  pool->Return(a, 0);
  pool->Return(b, 0);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->Rental(Token(), 0, nullptr), a);
  EXPECT_EQ(pool->Rental(Token(), 0, nullptr), b);
  EXPECT_EQ(pool->GetCount(0), 2) << "the pool only grows to the most objects out at once";
  // A different template for a key with pooled objects still hands out the pooled one.
  pool->Return(a, 0);
  // The key alone picks the queue; the template matters only when a new clone has to be made.
  EXPECT_EQ(pool->Rental(coin.As<Prefab>(), 0, nullptr), a);
}

TEST_F(Pool, ForeignObjectsAndWrongKeysAreDestroyedNotPooled) {
  GameObject* a = pool->Rental(Token(), 1, nullptr);
  GameObject* stray = GameObject::Create("Stray");
  // Weak references, because the raw pointers could not be tested once the objects are destroyed.
  WeakRef<GameObject> strayRef = stray, aRef = a;
  pool->Return(stray, 1);
  pool->Return(a, 2);  // rented under 1, returned under 2
  Frames(1);
  EXPECT_FALSE(strayRef);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(pool->GetCount(1), 1) << "the counts do not change";
}

TEST_F(Pool, ASecondReturnIsAnErrorAndLeavesThePoolIntact) {
  GameObject* a = pool->Rental(Token(), 6, nullptr);
  WeakRef<GameObject> aRef = a;
  pool->Return(a, 6);
  // The proper return is behind us, so the two errors counted below belong to the two repeated
  // ones.
  Log::ClearCaptured();
  pool->Return(a, 6);  // the same rental again
  pool->Return(a, 8);  // and under another key
  Frames(1);
  ASSERT_EQ(Log::Errors().size(), 2u);
  EXPECT_NE(Log::Errors().front().find("already back in the pool"), std::string::npos);
  ASSERT_TRUE(aRef) << "the pooled object is not destroyed";
  EXPECT_EQ(pool->GetCount(6), 1);
  EXPECT_EQ(pool->Rental(Token(), 6, nullptr), a);
  // With a queued twice, this rental would give it to a second user; the queue is empty instead,
  // so a new clone is made.
  EXPECT_NE(pool->Rental(Token(), 6, nullptr), a) << "handed out once, not twice";
}

TEST_F(Pool, ClearTakesEverythingBackAndDestroyForgetsTheKey) {
  pool->Clear(9);  // a key never rented: nothing happens
  GameObject* a = pool->Rental(Token(), 4, nullptr);
  GameObject* b = pool->Rental(Token(), 4, nullptr);
  pool->Rental(Token(), 5, nullptr);
  // Neither object was returned, so the pool itself has to keep track of what is out.
  pool->Clear(4);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool->GetCount(4), 2);
  // Two under key 4 and one under key 5: clearing keeps the objects, whereas Destroy below drops
  // its key's two and leaves 1.
  EXPECT_EQ(pool->GetAllCount(), 3);
  WeakRef<GameObject> aRef = a;
  pool->Destroy(4);
  Frames(1);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(pool->GetAllCount(), 1);
  pool->DestroyAll();
  EXPECT_EQ(pool->GetAllCount(), 0);
}

TEST_F(Pool, TenRoundsReuseTheSameObjects) {
  std::vector<GameObject*> first;
  for (int round = 0; round < 10; ++round) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 20; ++i) out.push_back(pool->Rental(Token(), 7, nullptr));
    if (round == 0) first = out;
    for (GameObject* go : out) pool->Return(go, 7);
    // Returning in rental order makes the queue repeat that order, so whole lists can be compared:
    // 200 rentals, 20 objects.
    EXPECT_EQ(out, first) << "round " << round;
    Frames(1);
  }
  EXPECT_EQ(pool->GetCount(7), 20);
}

}  // namespace
