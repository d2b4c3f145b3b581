// Fields are set through the base the loader holds (Component, DataAsset), cast to the real
// type, so an engine base that is not a type's first still loads; a file that fails part way
// frees what it had set aside for later (the leak check of the sanitizer build sees it).
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Log.h"

using namespace Engine;
using TestSupport::Recorder;
using TestSupport::StampedRecorder;

namespace {

class FieldBases : public TestSupport::CoreFixture {};

TEST_F(FieldBases, ABehaviourThatIsNotTheFirstBaseLoadsFromASceneFile) {
  ASSERT_NE(SceneManager::LoadScene("Scenes/SecondBase", LoadSceneMode::Single), nullptr);
  Frames(1);
  auto* target = GameObject::Find("Target")->GetComponent<Recorder>();
  GameObject* go = GameObject::Find("Stamped");
  ASSERT_NE(go, nullptr);
  auto* stamped = go->GetComponent<StampedRecorder>();
  ASSERT_NE(stamped, nullptr);
  EXPECT_EQ(stamped->count, 7);
  EXPECT_EQ(stamped->peer, target);
  EXPECT_EQ(stamped->watched.Get(), target);
  EXPECT_EQ(stamped->stamp, "unset") << "the first base is left as it was built";
  ASSERT_NE(stamped->data, nullptr) << "a data asset whose DataAsset base comes second";
  EXPECT_EQ(stamped->data->count, 3);
  EXPECT_EQ(stamped->data->stamp, "unset");
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(FieldBases, AFileThatFailsAfterLateReferencesLeavesNothing) {
  const struct {
    const char* scene;
    const char* mention;
  } cases[] = {
      {"Scenes/LateFailure", "'Broken'"},             // a later object fails before any is linked
      {"Scenes/DanglingWeak", "dangling reference"},  // the linking itself fails
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Log::ClearCaptured();
    EXPECT_EQ(SceneManager::LoadScene(c.scene, LoadSceneMode::Single), nullptr);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find(c.mention), std::string::npos) << Log::Errors()[0];
    EXPECT_EQ(GameObject::Find("Stamped"), nullptr);
    Frames(1);
  }
}

}  // namespace
