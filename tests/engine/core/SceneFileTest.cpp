/*
 * Loads scene files and templates from the core test content and checks both outcomes: a bad file
 * gives one precise error and leaves nothing behind, a good one gives objects with their overrides
 * and references in place. Failures are read from the captured log, which is cleared before the
 * load under test so that its errors can be counted. The template tests also follow reference
 * counts, to show who keeps an asset loaded: the handle, or the instance built from it.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Log.h"

using namespace Engine;
using TestSupport::Recorder;

namespace {

class SceneFiles : public TestSupport::CoreFixture {};

TEST_F(SceneFiles, BadFilesFailWithOneErrorNamingFileObjectAndField) {
  // The mentions are pieces the single error must contain, so the wording around them may change
  // freely.
  struct Case {
    const char* scene;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"Scenes/Malformed", {"Scenes/Malformed.scene", "not valid JSON"}},
      {"Scenes/UnknownType", {"Scenes/UnknownType.scene", "'Ghost'", "NoSuchThing"}},
      {"Scenes/WrongField",
       {"Scenes/WrongField.scene", "'Bad'", "'Recorder'", "'label'", "string"}},
      {"Scenes/UnknownField", {"'Bad'", "unknown field 'lable'"}},
      {"Scenes/Dangling", {"'Lonely'", "'peer'", "dangling reference 'nobody'"}},
      {"Scenes/BadTemplate", {"Templates/Missing"}},
      {"Scenes/NoSuchScene", {"Scenes/NoSuchScene"}},
      // Wrongly typed values of the file's own keys, not only of component fields.
      {"Scenes/BadName", {"Scenes/BadName.scene", "\"name\" must be a string"}},
      {"Scenes/BadTemplateAddress",
       {"Scenes/BadTemplateAddress.scene", "'Copy'", "\"template\" must be an address"}},
      {"Scenes/BadAdd", {"Scenes/BadAdd.scene", "'Twice'", "'Recorder'", "\"add\""}},
      {"Scenes/BadPath", {"Scenes/BadPath.scene", "'Pointer'", "'peer'", "\"path\""}},
      {"Scenes/BadRect", {"Scenes/BadRect.scene", "'Eye'", "'Camera'", "'rect'"}},
      // Templates that include themselves, directly or through another.
      {"Scenes/TemplateSelf", {"Templates/Self", "includes itself"}},
      {"Scenes/TemplateLoop",
       {"Templates/LoopA", "includes itself",
        "Scenes/TemplateLoop.scene > Templates/LoopA > Templates/LoopB > Templates/LoopA"}},
  };
  // A good scene stays open throughout. The bad ones are loaded additively beside it, so a scene
  // count other than 1 means that a failed load left its scene behind or took this one away.
  SceneManager::LoadScene("Scenes/Extra", LoadSceneMode::Single);
  for (const Case& c : cases) {
    Log::ClearCaptured();
    EXPECT_EQ(SceneManager::LoadScene(c.scene, LoadSceneMode::Additive), nullptr) << c.scene;
    // Must be fatal, since the first error is indexed right after; an empty list would be read out
    // of bounds.
    ASSERT_EQ(Log::Errors().size(), 1u) << c.scene;
    for (const auto& m : c.mentions)
      EXPECT_NE(Log::Errors()[0].find(m), std::string::npos) << Log::Errors()[0] << " lacks " << m;
    // Nothing of the failed file is left behind.
    EXPECT_EQ(SceneManager::sceneCount(), 1) << c.scene;
    EXPECT_EQ(GameObject::Find("Keep"), nullptr);
  }
  // Lets a frame run over whatever the failures might have left, then checks that the good scene
  // survived them all.
  Frames(1);
  EXPECT_NE(GameObject::Find("Extra"), nullptr);
}

TEST_F(SceneFiles, NestingPastTheLimitIsAnErrorNotAStackOverflow) {
  // Deep enough to overflow the stack if each level recursed into the builder.
  std::string text = R"({"objects": [)";
  constexpr int Levels = 100000;
  for (int i = 0; i < Levels; ++i) text += R"({"name": "Deep", "children": [)";
  // Each "]}" closes one level's children and object; the one added after the loop closes the
  // outer list and document.
  for (int i = 0; i < Levels; ++i) text += "]}";
  text += "]}";
  nlohmann::json doc;
  // The text is well-formed JSON, so parsing has to succeed and the refusal has to come from
  // Build.
  ASSERT_TRUE(SceneFile::Parse("Scenes/Deep", text, doc));
  // Build fills a scene that the caller made, so after the failure the scene itself remains and
  // must be empty.
  Scene* scene = SceneManager::CreateScene("Deep");
  Log::ClearCaptured();
  EXPECT_FALSE(SceneFile::Build("Scenes/Deep", doc, scene));
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_NE(Log::Errors()[0].find("Scenes/Deep.scene"), std::string::npos) << Log::Errors()[0];
  EXPECT_NE(Log::Errors()[0].find("nest deeper than"), std::string::npos) << Log::Errors()[0];
  EXPECT_TRUE(scene->GetRootGameObjects().empty()) << "nothing of the failed file is left";
}

TEST_F(SceneFiles, TemplateInstancesTakeTheSceneOverrides) {
  ASSERT_NE(SceneManager::LoadScene("Scenes/WithTemplate", LoadSceneMode::Single), nullptr);
  GameObject* copy = GameObject::Find("PairCopy");
  ASSERT_NE(copy, nullptr);
  auto* rec = copy->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "Overridden");
  EXPECT_EQ(copy->GetComponents<Recorder>().size(), 1u) << "override, not a second component";
  GameObject* child = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(rec->peer, child) << "references inside the template resolve to the copy";
  EXPECT_NEAR(child->transform()->position().y, 1.0f, 1e-6);
  EXPECT_NEAR(child->transform()->position().z, 5.0f, 1e-6);
  // The reference also works from outside: another object in the scene points at the child within
  // the copy.
  EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Recorder>()->peer, child);
}

TEST_F(SceneFiles, InstantiateBuildsFreshCopiesThatWakeAtOnce) {
  LoadHandle h = Assets::LoadSync("Templates/Pair");
  ASSERT_EQ(h.Status(), LoadStatus::Succeeded);
  GameObject* one = Instantiate(h.As<Prefab>());
  GameObject* two = Instantiate(h.As<Prefab>(), {1, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  // Each copy's peer is its own child; equal pointers would mean that the copies share an object.
  EXPECT_NE(one->GetComponent<Recorder>()->peer, two->GetComponent<Recorder>()->peer);
  // No frame has run since the two calls, so both Awakes happened inside Instantiate. The fixture
  // empties the journal before each test.
  EXPECT_EQ(
      std::count(TestSupport::Journal().begin(), TestSupport::Journal().end(), "PairRoot.Awake"),
      2);
  EXPECT_NEAR(two->transform()->position().x, 1.0f, 1e-6);
  // Two live copies add nothing to the template's count: the 1 is the handle's, and releasing it
  // gives 0 while both copies still exist.
  EXPECT_EQ(Assets::RefCount("Templates/Pair"), 1);
  h.Release();
  EXPECT_EQ(Assets::RefCount("Templates/Pair"), 0);
}

}  // namespace

namespace {

TEST_F(SceneFiles, InstancesKeepTheirAssetsAfterTheTemplateIsReleased) {
  LoadHandle h = Assets::LoadSync("Templates/UsesData");
  ASSERT_EQ(h.Status(), LoadStatus::Succeeded);
  GameObject* go = Instantiate(h.As<Prefab>());
  ASSERT_NE(go, nullptr);
  // From here on the instance alone must keep the note loaded, because the template that brought
  // it in is no longer held.
  h.Release();
  EXPECT_EQ(Assets::RefCount("Templates/UsesData"), 0);
  EXPECT_EQ(Assets::RefCount("Data/Note.txt"), 1) << "held by the instance";
  Destroy(go);
  // The count is read after a frame, so the test does not ask Destroy to free the asset on the
  // spot.
  Frames(1);
  EXPECT_EQ(Assets::RefCount("Data/Note.txt"), 0);
}

}  // namespace
