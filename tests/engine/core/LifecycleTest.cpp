/*
 * Drives objects through loading, activation, destruction and unloading, and checks which
 * lifecycle callbacks run and in what order. Recorder behaviours append "label.Event" strings to
 * one shared journal, which the tests read after stepping frames, either by position or by count.
 * Because a Recorder journals only its first Update, tests that need the number of updates read
 * its counter instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/CoreFixture.h"
#include "engine/core/Scene.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

class Lifecycle : public TestSupport::CoreFixture {};

// Gives the position of the first matching entry, so later repeats don't affect an order check. A
// missing entry fails the test here but still returns the journal's size, which lets the caller's
// comparison go on.
size_t IndexOf(const std::string& entry) {
  auto& j = Journal();
  auto it = std::find(j.begin(), j.end(), entry);
  EXPECT_NE(it, j.end()) << entry << " never happened";
  return static_cast<size_t>(it - j.begin());
}

TEST_F(Lifecycle, SceneLoadRunsAwakeAndEnableBeforeStartAndStartBeforeUpdate) {
  ASSERT_TRUE(SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single));
  // Nothing starts inside the load itself.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.Start"), 0);
  Frames(2);
  for (const char* who : {"A", "B"}) {
    const std::string w = who;
    EXPECT_LT(IndexOf(w + ".Awake"), IndexOf(w + ".OnEnable"));
    EXPECT_LT(IndexOf(w + ".OnEnable"), IndexOf(w + ".Start"));
    EXPECT_LT(IndexOf(w + ".Start"), IndexOf(w + ".Update"));
  }
  // Every object of the file awakes before anything starts.
  EXPECT_LT(IndexOf("B.OnEnable"), IndexOf("A.Start"));
  // The inactive child never wakes.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.Awake"), 0);
}

TEST_F(Lifecycle, UnloadDisablesThenDestroysEveryAwakeBehaviour) {
  Scene* s = SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  Frames(1);
  // Drops the entries of the load, so that the positions compared below come from the unload
  // alone.
  Journal().clear();
  // No frame is stepped between this call and the checks, so the unload itself has to deliver
  // OnDisable and OnDestroy before it returns.
  ASSERT_TRUE(SceneManager::UnloadScene(s));
  EXPECT_LT(IndexOf("A.OnDisable"), IndexOf("A.OnDestroy"));
  EXPECT_LT(IndexOf("B.OnDisable"), IndexOf("B.OnDestroy"));
  // The never-awoken child gets neither.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.OnDestroy"), 0);
}

TEST_F(Lifecycle, ActivatingAChildWakesItOnceAndDeactivatingDisablesIt) {
  SceneManager::LoadScene("Scenes/Two", LoadSceneMode::Single);
  Frames(1);
  GameObject* a = GameObject::Find("A");
  GameObject* hidden = a->transform()->Find("Hidden")->gameObject();
  // On, off and on again within one frame: OnEnable runs twice and OnDisable once, at once with
  // each switch, while Awake is spent on the first activation. Start waits for the next frame and
  // so runs once, however often the object was switched.
  hidden->SetActive(true);
  hidden->SetActive(false);
  hidden->SetActive(true);
  Frames(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.Awake"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.OnEnable"), 2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.OnDisable"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.Start"), 1);
  // Deactivating the parent makes the child inactive in the hierarchy only.
  a->SetActive(false);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(hidden->activeInHierarchy());
  // Goes from 1 to 2: losing activity through the parent calls OnDisable just as the child's own
  // switch did.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hidden.OnDisable"), 2);
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButNeitherStartsNorUpdates) {
  GameObject* go = GameObject::Create("Solo");
  auto* r = go->AddComponent<Recorder>();
  r->label = "Solo";
  r->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(r->updates, 0);
  EXPECT_FALSE(r->HasStarted());
  // Start is put off while the behaviour is disabled, not lost. The next frame runs it and then
  // one Update, which is why a single frame is enough for both checks.
  r->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(r->HasStarted());
  EXPECT_EQ(r->updates, 1);
}

// A behaviour that destroys others (and itself) while the loop walks the list.
class Wrecker : public Behaviour {
 public:
  std::vector<GameObject*> victims;
  // Destroy only schedules, so the victims' pointers and this object itself stay valid until the
  // frame is over.
  void Update() override {
    for (GameObject* v : victims) Destroy(v);
    Destroy(gameObject());
  }
};

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  // The wrecker is created before its victims because the test relies on its Update coming before
  // theirs. That is how R4 gets its Start in this frame but never an Update.
  GameObject* w = GameObject::Create("Wrecker");
  auto* wrecker = w->AddComponent<Wrecker>();
  // Weak references, because raw pointers to the recorders would dangle once the frame has freed
  // them.
  std::vector<WeakRef<Recorder>> recs;
  for (int i = 0; i < 5; ++i) {
    auto* r = GameObject::Create("R" + std::to_string(i))->AddComponent<Recorder>();
    r->label = "R" + std::to_string(i);
    wrecker->victims.push_back(r->gameObject());
    recs.push_back(r);
  }
  Frames(1);  // Start runs, then the wrecker's Update destroys the rest
  for (auto& r : recs) EXPECT_FALSE(r) << "destroyed objects are gone after the frame";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R4.Start"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R4.Update"), 0)
      << "an object already scheduled for destruction gets no more updates";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R4.OnDestroy"), 1);
  Frames(2);  // and nothing runs on freed objects afterwards
}

TEST_F(Lifecycle, WeakReferencesTurnNullOnlyWhenTheObjectIsReallyGone) {
  GameObject* go = GameObject::Create("Target");
  auto* r = go->AddComponent<Recorder>();
  WeakRef<GameObject> refGo = go;
  WeakRef<Recorder> refComp = r;
  Destroy(go);
  EXPECT_TRUE(refGo) << "still usable until the end of the frame";
  EXPECT_TRUE(go->IsDestroying());
  Frames(1);
  EXPECT_FALSE(refGo);
  EXPECT_FALSE(refComp);
  EXPECT_EQ(refComp.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("Host");
  auto* r = go->AddComponent<Recorder>();
  r->label = "Host";
  WeakRef<Recorder> ref = r;
  Frames(1);
  // Passing the component instead of its object limits the destruction to the component. It still
  // takes until the end of a frame, after which the lookup by type gives null while the object is
  // found at the same address.
  Destroy(r);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("Host"), go);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Host.OnDestroy"), 1);
}

}  // namespace
