/*
 * Checks that the vibration switch blocks requests before they reach the platform, and that only a
 * saved switch outlives a restart. Requests go through VibrationManager to a desktop bridge held
 * by the engine's services, and the tests read what the bridge recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "support/EngineFixture.h"

namespace {

using Bridge = Engine::DesktopAndroidBridge;

class VibrationManagerTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Drops settings cached by an earlier test, so the manager reads this test's own data
    // directory.
    TovraStorageManager::Reset();
    InstallBridge();
  }
  void TearDown() override {
    TovraStorageManager::Reset();
    EngineFixture::TearDown();
  }
  void InstallBridge() {
    auto b = std::make_unique<Bridge>();
    // Services takes ownership in the next step, so the raw pointer is taken first. It's valid
    // only until the engine stops, which is why Restart installs a new bridge.
    bridge = b.get();
    Engine::Services::Provide(std::move(b));
  }
  VibrationManager* Make() {
    return Engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
  }
  // Stops the engine and starts it again on the same data directory.
  void Restart() {
    runtime.reset();
    // Without this the old values would be answered from memory, and the test wouldn't show what
    // the file holds.
    TovraStorageManager::Reset();
    StartRuntime();
    InstallBridge();
  }
  Bridge* bridge = nullptr;
};

TEST_F(VibrationManagerTest, SwitchedOffNothingReachesThePlatform) {
  VibrationManager* v = Make();
  EXPECT_TRUE(v->IsEnable);
  v->IsEnable = false;
  v->PlayVibrationOnce();
  v->PlayVibrationOnceStrong();
  v->PlayVibrationOnceWeak();
  v->PlayVibrationDoubleStrong();
  v->PlayVibrationDoubleWeak();
  v->PlayVibrationTriple();
  v->PlayVibration(VibrationType::Triple);
  EXPECT_TRUE(bridge->vibrations().empty());
  v->IsEnable = true;
  v->PlayVibrationTriple();
  v->PlayVibration(VibrationType::Once);
  // A triple vibration is recorded as one request, so the triple and the single one make two
  // entries.
  EXPECT_EQ(bridge->vibrations().size(), 2u);
}

TEST_F(VibrationManagerTest, SavedSwitchSurvivesARestartSetSwitchDoesNot) {
  Make()->SaveEnable(false);
  Restart();
  VibrationManager* v = Make();
  EXPECT_FALSE(v->IsEnable);
  // Setting the field leaves the file alone, so the false saved before the first restart is read
  // again after the second.
  v->IsEnable = true;  // not stored
  Restart();
  EXPECT_FALSE(Make()->IsEnable);
}

TEST_F(VibrationManagerTest, ADuplicateRemovesItself) {
  VibrationManager* first = Make();
  // The duplicate component goes within a frame, so its object is kept to ask whether the
  // component is still there.
  Engine::GameObject* second = Make()->gameObject();
  Frames(1);
  EXPECT_EQ(VibrationManager::Instance(), first);
  EXPECT_EQ(second->GetComponent<VibrationManager>(), nullptr);
}

}  // namespace
