/*
 * Loads, combines and unloads scenes and checks which objects survive, which lookups find them and
 * what the scene file set on them. Additive loads put a scene beside the others, while single
 * loads replace them, except for objects moved to the separate surviving scene. Lookups by name
 * skip inactive objects, so the tests reach an inactive child through its parent's transform.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/CoreFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

class Scenes : public TestSupport::CoreFixture {};

TEST_F(Scenes, AdditiveLoadThenUnloadKeepsTheFirstSceneIntact) {
  Scene* first = SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  ASSERT_NE(first, nullptr);
  Frames(1);
  Scene* extra = SceneManager::LoadScene("Scenes/Extra", LoadSceneMode::Additive);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene(), first);
  Frames(1);
  ASSERT_TRUE(SceneManager::UnloadScene(extra));
  Frames(1);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Extra"), nullptr);
  GameObject* a = GameObject::Find("A");
  ASSERT_NE(a, nullptr);
  // One frame ran before the second scene came and two after, so a count above 1 shows that
  // updates went on past the first frame.
  EXPECT_GT(a->GetComponent<Recorder>()->updates, 1) << "the first scene kept running";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnDestroy"), 0);
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsObjectsMarkedToSurvive) {
  SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>()->label = "Keeper";
  // Moves the keeper out of the scene that the next single load replaces. Its new home is not
  // included in the scene count, which is why that is 1 below.
  SceneManager::DontDestroyOnLoad(keeper);
  Frames(1);
  SceneManager::LoadScene("Scenes/Extra", LoadSceneMode::Single);
  Frames(1);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(keeper->scene(), SceneManager::DontDestroyOnLoadScene());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Keeper.OnDestroy"), 0);
}

TEST_F(Scenes, InactiveObjectsAreFoundOnlyWhenAsked) {
  SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  GameObject* a = GameObject::Find("A");
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // By default only A's own recorder is found; with inactive objects included, the one on Hidden
  // makes it 2. The search over all scenes counts the same way: A and B give 2, and Hidden makes
  // 3.
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
  GameObject* hidden = a->transform()->Find("Hidden")->gameObject();
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>()->label, "A") << "inactive self is skipped";
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true)->label, "Hidden");
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 3u);
}

TEST_F(Scenes, TagsLayersAndReferencesComeFromTheFile) {
  SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  GameObject* a = GameObject::FindWithTag("Gate");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "A");
  EXPECT_EQ(a->layer, Layers::NameToLayer("Player"));
  // The number is checked as well as the name because the collision checks below use 8 and 9
  // directly.
  EXPECT_EQ(a->layer, 8);
  EXPECT_FALSE(Layers::Collide(8, 9));
  EXPECT_TRUE(Layers::Collide(8, 8));
  GameObject* b = GameObject::Find("B");
  EXPECT_EQ(a->GetComponent<Recorder>()->peer, b);
  // A refers to B as an object and B refers to A's component. With references in both directions,
  // neither order of creating the two could resolve both on the spot.
  EXPECT_EQ(b->GetComponent<Recorder>()->peerRecorder, a->GetComponent<Recorder>());
  EXPECT_NEAR(b->transform()->position().y, 2.0f, 1e-6);
  // Forward is the local z axis, so a value of 1 in x means that B is turned a quarter turn about
  // the vertical.
  EXPECT_NEAR(b->transform()->forward().x, 1.0f, 1e-6);
}

TEST_F(Scenes, ReparentingIntoAnotherSceneMovesTheObjectAlong) {
  SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  Scene* extra = SceneManager::LoadScene("Scenes/Extra", LoadSceneMode::Additive);
  GameObject* b = GameObject::Find("B");
  // The object takes on the scene of its new parent, so unloading that scene destroys B, although
  // B was loaded from the other file.
  b->transform()->SetParent(GameObject::Find("Extra")->transform());
  EXPECT_EQ(b->scene(), extra);
  SceneManager::UnloadScene(extra);
  Frames(1);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(Scenes, AsyncLoadCompletesInALaterFrameNeverInsideTheCall) {
  bool done = false;
  Scene* loaded = nullptr;
  // The callback writes to locals by reference, so the frame that delivers it has to run before
  // the test returns.
  SceneManager::LoadSceneAsync("Scenes/Extra", LoadSceneMode::Additive, [&](Scene* s) {
    done = true;
    loaded = s;
  });
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "Scenes/Extra");
}

}  // namespace
