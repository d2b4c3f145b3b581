// ResumeAnimator across a deactivation, drawing order keyed by a clip, the deferred
// one-off action, finding a state behaviour and binding a timeline track by name.
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "framework/FrameworkTypes.h"
#include "framework/components/AnimationUtilities.h"
#include "support/EngineFixture.h"

namespace {

// Checks the animation helpers against a controller, a parameter list and a panel prefab written
// to a temporary folder once for the suite. The fixture starts the engine on that folder for each
// test and registers the framework types that the files name. The tests then drive objects by
// whole frames and read back state, order, callbacks or bindings. Idle is the default state and
// carries the receiver, while Walk is a looping clip of two seconds, so leaving Idle shows as an
// exit event and Walk as a playback time.
constexpr const char* Controller = R"({
  "parameters": [{"name": "B", "type": "bool"}, {"name": "I", "type": "int"},
                 {"name": "F", "type": "float"}, {"name": "T", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "behaviours": [{"type": "SMBEventReceiver"}]},
             {"name": "Walk", "loop": true, "clip": {"length": 2, "loop": true}}]})";

// The controller, a parameter list naming every kind, and a panel whose child animates.
class AnimationUtilitiesTest : public TestSupport::EngineFixture {
 protected:
  // gtest calls this before the first test's SetUp, so the files are there when the engine asks
  // for ContentDir. Each ofstream is a temporary that closes at the end of its statement, which
  // leaves the file complete on disk.
  static void SetUpTestSuite() {
    content = TestSupport::MakeTempDir("animation-content");
    std::ofstream(content / "Test.controller") << Controller;
    std::ofstream(content / "Param.asset") << R"({"type": "AnimatorParameter", "fields": {
      "animatorController": "Test.controller", "parameterInfos": [
        {"type": 1, "name": "B"}, {"type": 3, "name": "I"}, {"type": 2, "name": "F"},
        {"type": 4, "name": "T"}, {"type": 0, "name": ""}]}})";
    std::ofstream(content / "Panel.prefab") << R"({"root": {"name": "Panel", "children": [
      {"name": "Animated", "components": [
        {"type": "Animator", "fields": {"_controller": "Test.controller"}},
        {"type": "ResumeAnimator", "fields": {"parameter": "Param.asset"}}]}]}})";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(content); }
  std::filesystem::path ContentDir() const override { return content; }

  void SetUp() override {
    EngineFixture::SetUp();
    RegisterFrameworkTypes();
  }
  // The handle is a fixture member and would otherwise live until the fixture's destructor, after
  // the engine has been torn down.
  void TearDown() override {
    prefab.Release();
    EngineFixture::TearDown();
  }
  // The handle stays in the fixture because the prefab pointer given to Instantiate is taken from
  // it.
  Engine::GameObject* SpawnPanel() {
    prefab = Engine::Assets::LoadSync("Panel");
    EXPECT_TRUE(prefab.As<Engine::Prefab>()) << prefab.error();
    return Engine::Instantiate(prefab.As<Engine::Prefab>());
  }

  static inline std::filesystem::path content;
  Engine::LoadHandle prefab;
};

// Every kind of parameter and the state with its time come back after the ancestor is shown
// again; without the save the animator starts over with its defaults.
TEST_F(AnimationUtilitiesTest, ResumeAnimatorKeepsStateAndParametersAcrossADeactivation) {
  // The second pass repeats the same steps without the save, which shows that the values survive
  // through RestoreAnimator and not by themselves.
  for (bool save : {true, false}) {
    Engine::GameObject* panel = SpawnPanel();
    auto* anim =
        panel->transform()->Find("Animated")->gameObject()->GetComponent<Engine::Animator>();
    anim->SetBool("B", true);
    anim->SetInteger("I", 7);
    anim->SetFloat("F", 1.5f);
    anim->SetTrigger("T");
    anim->Play("Walk", 0, 0);
    Frames(30);
    // The save has to come before the deactivation. It is given the panel although the animator
    // sits on the child "Animated", so the call must reach down the hierarchy.
    if (save) ResumeAnimator::RestoreAnimator(panel);
    panel->SetActive(false);
    panel->SetActive(true);
    const Engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.IsName("Walk"), save);
    // Thirty frames of 1/60 s are 0.5 s, a quarter of the two-second clip. The tolerance of 0.01
    // is 0.02 s of the clip, a little over one frame.
    EXPECT_NEAR(info.normalizedTime, save ? 0.25f : 0, 0.01f);
    EXPECT_EQ(anim->GetBool("B"), save);
    EXPECT_EQ(anim->GetInteger("I"), save ? 7 : 0);
    EXPECT_EQ(anim->GetFloat("F"), save ? 1.5f : 0);
    Engine::DestroyImmediate(panel);
  }
}

// The callback receives the receiver found on Idle and hooks its exit event, so playing Walk must
// raise the count to one within a frame. A null animator has to give false.
TEST_F(AnimationUtilitiesTest, FindBehaviourHandsOverTheStatesReceiver) {
  Engine::GameObject* panel = SpawnPanel();
  auto* anim = panel->transform()->Find("Animated")->gameObject()->GetComponent<Engine::Animator>();
  int exits = 0;
  EXPECT_TRUE(AnimatorExtensions::FindBehaviour<SMBEventReceiver>(
      anim, [&exits](SMBEventReceiver* r) { r->onStateExit.Add([&exits] { ++exits; }); }));
  EXPECT_FALSE(AnimatorExtensions::FindBehaviour<Engine::StateMachineBehaviour>(nullptr, {}));
  anim->Play("Walk", 0, 0);
  Frames(1);
  EXPECT_EQ(exits, 1);
}

// Halves round to the even neighbour: 1.5 to 2, 0.5 to 0, 2.5 to 2.
TEST_F(AnimationUtilitiesTest, AKeyedSiblingOrderMovesTheObject) {
  auto* parent = Engine::GameObject::Create("List");
  for (int i = 0; i < 4; ++i)
    Engine::GameObject::Create("Item" + std::to_string(i), parent->transform());
  auto* order =
      parent->transform()->GetChild(1)->gameObject()->AddComponent<AnimateHierarchyOrder>();
  EXPECT_EQ(order->siblingOrder, 1);
  // The cases run on one object, each starting from the index the last one left. 3.5 rounds to 4
  // and 9 is far past the end, but with four children both stop at index 3, and siblingOrder
  // reports that index, not the keyed value.
  const std::pair<float, int> cases[] = {{1.5f, 2}, {0.5f, 0}, {2.5f, 2}, {3.5f, 3}, {9, 3}};
  for (auto [keyed, index] : cases) {
    order->SetAnimatedSiblingOrder(keyed);
    EXPECT_EQ(order->transform()->GetSiblingIndex(), index) << keyed;
    EXPECT_EQ(order->siblingOrder, index) << keyed;
  }
}

TEST_F(AnimationUtilitiesTest, OneActionRunsOnTheNextFrameAndIsGone) {
  auto* one = Engine::GameObject::Create("Once")->AddComponent<OneActionComponent>();
  // The object is expected to be destroyed along with its component, so a weak reference is kept
  // to ask about it afterwards.
  Engine::WeakRef<Engine::GameObject> go = one->gameObject();
  int runs = 0;
  one->SetAction([&runs] { ++runs; });
  EXPECT_EQ(runs, 0);
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(2);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(go);
}

TEST_F(AnimationUtilitiesTest, BindNameBindsTheTrackOfTheComponentsName) {
  Engine::TimelineAsset timeline;
  timeline.tracks.push_back({Engine::TimelineTrackType::Activation, "Door", {{0, 1}}, {}});
  auto* director = Engine::GameObject::Create("Director")->AddComponent<Engine::PlayableDirector>();
  director->playableAsset = &timeline;
  auto* door = Engine::GameObject::Create("Door")->AddComponent<OneActionComponent>();
  PlayableDirectorExtensions::BindName(director, door);
  EXPECT_EQ(director->GetGenericBinding("Door"), door->gameObject());
  // Clearing the captured log makes the count below cover only the Bind to "Window", a name no
  // track has.
  Engine::Log::ClearCaptured();
  PlayableDirectorExtensions::Bind(director, "Window", door);
  EXPECT_EQ(Engine::Log::Errors().size(), 1u);
}

}  // namespace
