/*
 * Exercises two singleton bases: one for components living in the scene, one for plain objects
 * made on demand. The component kind keeps its first instance, and later ones remove themselves
 * through CheckInstance in Awake. The plain kind is built by the first Instance call, but after a
 * release it comes back only through SetInstance.
 */
#include <gtest/gtest.h>

#include "framework/runtime/SingletonBase.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace TestManagers {

// Stores what CheckInstance returned, true meaning that another instance was there first. The
// named namespace matters, since it is part of the logged text compared below.
class Manager : public MyLib::SingletonBehaviour<Manager> {
 public:
  bool duplicate = false;
  void Awake() override { duplicate = CheckInstance(); }
};

struct Counter : MyLib::SingletonBase<Counter> {
  int value = 0;
};

}  // namespace TestManagers

namespace {

using TestManagers::Manager;

class Singletons : public TestSupport::EngineFixture {};

TEST_F(Singletons, TheFirstManagerStaysAndLaterDuplicatesRemoveThemselves) {
  auto* first = GameObject::Create("First")->AddComponent<Manager>();
  EXPECT_FALSE(first->duplicate);
  EXPECT_EQ(Manager::Instance(), first);
  GameObject* second = GameObject::Create("Second");
  auto* dup = second->AddComponent<Manager>();
  EXPECT_TRUE(dup->duplicate);
  WeakRef<Manager> dupRef = dup;
  Frames(1);
  EXPECT_FALSE(dupRef) << "the duplicate component is destroyed";
  EXPECT_EQ(GameObject::Find("Second"), second) << "but not its object";
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(Singletons, AfterTheInstanceDiesExistsIsQuietAndInstanceLogs) {
  auto* m = GameObject::Create("M")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), m);
  Destroy(m->gameObject());
  Frames(1);
  // Asked before Instance, because Instance logs an error when there is none and would spoil the
  // check for an empty log.
  EXPECT_FALSE(Manager::ExistsInstance());
  EXPECT_TRUE(Log::Errors().empty());
  EXPECT_EQ(Manager::Instance(), nullptr);
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_EQ(Log::Errors()[0], "TestManagers.Manager is nothing.");
}

TEST_F(Singletons, PlainSingletonIsMadeOnFirstUseAndStaysGoneAfterRelease) {
  using TestManagers::Counter;
  ASSERT_NE(Counter::Instance(), nullptr);
  Counter::Instance()->value = 3;
  EXPECT_EQ(Counter::Instance()->value, 3);
  Counter::Instance()->ReleaseInstance();
  // Released is not the same as never made: Instance does not build a new one here.
  EXPECT_EQ(Counter::Instance(), nullptr);
  Counter::SetInstance(std::make_unique<Counter>());
  // A value of 0 instead of 3 shows that this is the new object.
  EXPECT_EQ(Counter::Instance()->value, 0);
}

}  // namespace
