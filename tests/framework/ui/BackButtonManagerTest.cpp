// The back key (Escape) read once per frame by the manager.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/BackButtonManager.h"
#include "support/EngineFixture.h"

using namespace Engine;

// Gives each test its own manager whose actions write to log, so the order of the entries shows
// which action each press reached. The generic action is set for every test and shows when a press
// found no other action.
class BackButtonManagerTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterFrameworkTypes();
    manager = GameObject::Create("Back")->AddComponent<BackButtonManager>();
    manager->SetGenericAction([this] { log.push_back("generic"); });
    Frames(1);
  }
  void Back() {
    Input::InjectKeyPress(KeyCode::Escape);
    // After these frames the press is used up: one Back() runs one action at most, which the tests
    // rely on when they count presses.
    Frames(2);
  }

  BackButtonManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(BackButtonManagerTest, RunsTheLatestActionThenTheGenericOne) {
  manager->SetAction([this](bool key) { log.push_back(key ? "A by key" : "A"); });
  manager->SetAction([this] { log.push_back("B"); });
  Back();
  Back();
  // The first two presses each took an action off the stack, newest first, so this one finds it
  // empty and falls through to the generic action.
  Back();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A by key", "generic"}));
}

TEST_F(BackButtonManagerTest, DisabledIgnoresTheKeyWithoutQueueingIt) {
  manager->SetAction([this](bool) { log.push_back("A"); });
  manager->SetDisable();
  Back();
  manager->SetEnable();
  Frames(2);
  EXPECT_TRUE(log.empty());
  Back();
  EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(BackButtonManagerTest, PopOnAnEmptyStackAndAFailingActionAreSwallowed) {
  manager->PopAction();
  manager->SetAction([](bool) { throw std::runtime_error("broken"); });
  manager->PopAction(true);
  // The entry is gone although its action threw, so the next press reaches the generic action and
  // not the broken one again.
  EXPECT_EQ(manager->ActionCount(), 0);
  Back();
  EXPECT_EQ(log, std::vector<std::string>{"generic"});
}

TEST_F(BackButtonManagerTest, DestroyDropsActionsWithoutRunningThem) {
  manager->SetAction([this](bool) { log.push_back("A"); });
  manager->SetAction([this](bool) { log.push_back("B"); });
  // Takes the newest entry, B, and leaves A for the next press.
  manager->DestroyOneAction();
  Back();
  manager->SetAction([this](bool) { log.push_back("C"); });
  manager->DestroyAllAction();
  // The stack is already empty here, and the call has to be harmless.
  manager->DestroyOneAction();
  Back();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "generic"}));
}

TEST_F(BackButtonManagerTest, AnActionWhoseOwnerHasGoneIsDroppedUnrun) {
  GameObject* owner = GameObject::Create("Dialog");
  manager->SetAction([this](bool) { log.push_back("A"); });
  manager->SetAction(owner, [this](bool) { log.push_back("owned"); });
  EXPECT_EQ(manager->ActionCount(), 2);
  Destroy(owner);
  Frames(1);
  // The count drops without a key press, so an entry with a dead owner does not use up a press:
  // the next one goes straight to A.
  EXPECT_EQ(manager->ActionCount(), 1);
  Back();
  Back();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "generic"}));
}
