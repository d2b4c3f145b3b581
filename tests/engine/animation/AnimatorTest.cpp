// Animators driven by frames: plays, cross-fades, bool transitions, clip
// events and the properties clips animate.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The player's body: a looping idle sway and a one-shot half-second evolution.
constexpr const char* BodyController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "clip": {"curves": [
      {"property": "localPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}},
    {"name": "Evolution", "clip": {
      "curves": [{"property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]}],
      "events": [{"time": 0.1, "name": "Swap"}]}}
  ]})";

// A dialog: "IsOpen" opens it through "Open" into "Wait" and closes it through "Close" into "None".
constexpr const char* DialogController = R"({
  "parameters": [{"name": "IsOpen", "type": "bool"}],
  "defaultState": "None",
  "states": [
    {"name": "None", "clip": {"curves": [{"property": "alpha", "keys": [[0, 0]]}]}},
    {"name": "Open", "clip": {"curves": [{"property": "alpha", "keys": [[0, 0], [0.25, 1]]},
                                         {"path": "Panel", "property": "color", "keys": [[0, 1, 0, 0, 1]]}]}},
    {"name": "Wait", "loop": true, "clip": {"curves": [{"property": "alpha", "keys": [[0, 1]]}]}},
    {"name": "Close", "clip": {"curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0]]}]}}
  ],
  "transitions": [
    {"from": "None", "to": "Open", "conditions": [{"parameter": "IsOpen", "value": true}]},
    {"from": "Open", "to": "Wait", "hasExitTime": true, "exitTime": 1},
    {"from": "Wait", "to": "Close", "conditions": [{"parameter": "IsOpen", "value": false}]},
    {"from": "Close", "to": "None", "hasExitTime": true, "exitTime": 1}
  ]})";

// The returned pointer owns the controller, while animators only borrow it, so the caller must
// keep it for as long as one uses it. After a failed load it is null and the test has already been
// marked as failed.
std::unique_ptr<AnimatorController> LoadController(const char* text) {
  std::string error;
  auto asset = AnimatorController::Load("Test.controller", text, error);
  EXPECT_TRUE(asset) << error;
  return std::unique_ptr<AnimatorController>(static_cast<AnimatorController*>(asset.release()));
}

}  // namespace

class AnimatorTest : public TestSupport::EngineFixture {
 protected:
  // The fixture holds one controller, and a second call destroys the one that an earlier animator
  // still points to. A test that needs two animators shares the controller instead, as the
  // unscaled test does.
  Animator* MakeAnimator(const char* controllerText) {
    controller = LoadController(controllerText);
    GameObject* go = GameObject::Create("Animated");
    auto* a = go->AddComponent<Animator>();
    a->SetController(controller.get());
    return a;
  }
  std::unique_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, NormalisedTimePassesOneAtTheClipsEnd) {
  Animator* a = MakeAnimator(BodyController);
  a->Play("Evolution");
  // The clip gives no length, so its last key at 0.5 s sets it. After 29 frames the normalised
  // time is about 0.97, and after 31 about 1.03: it runs on past 1 for a one-shot while the
  // animated value stays at its last key.
  Frames(29);  // 0.483 s of 0.5
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Evolution"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_LT(info.normalizedTime, 1);
  Frames(2);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
  EXPECT_EQ(a->transform()->localScale(), glm::vec3(2));  // a one-shot holds its last key
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeReachesTheNewState) {
  Animator* a = MakeAnimator(BodyController);
  // Half a second into the one-second sway from 0 to 1 gives x = 0.5.
  Frames(30);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(a->transform()->localPosition().x, 0.5f, 1e-4f);

  a->CrossFadeInFixedTime("Evolution", 0.1f);
  // The fade of 0.1 s takes six frames: three leave it halfway, and the four that follow carry it
  // past the end.
  Frames(3);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the source until the fade ends
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Evolution"));
  Frames(4);
  EXPECT_FALSE(a->IsInTransition(0));
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Evolution"));
  EXPECT_TRUE(info.IsName("Base Layer.Evolution"));
  // The destination's clock starts with the fade, not at its end, so all seven frames count: 7/60
  // s of a 0.5 s clip is about 0.233.
  EXPECT_NEAR(info.normalizedTime, 7 / 60.0f / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATime) {
  Animator* a = MakeAnimator(BodyController);
  a->Play("Evolution");
  // Six frames are 0.1 s, or 0.2 of the clip. A second Play without a time leaves that position
  // alone; an explicit 0 rewinds at once, without waiting for a frame.
  Frames(6);
  a->Play("Evolution");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  a->Play("Evolution", 0, 0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, ClipEventsAndStateEntersReachListeners) {
  Animator* a = MakeAnimator(BodyController);
  std::vector<std::string> heard;
  // The listeners are added after the controller was set and still hear about Idle, so that entry
  // is reported to them later and must come ahead of Evolution's.
  a->onStateEnter.Add([&heard](const std::string& s) { heard.push_back("enter " + s); });
  a->onClipEvent.Add([&heard](const std::string& s) { heard.push_back("event " + s); });
  a->Play("Evolution");
  Frames(30);
  // The default state was entered when the controller was set.
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Idle", "enter Evolution", "event Swap"}));
}

TEST_F(AnimatorTest, BoolParameterOpensAndClosesADialog) {
  Animator* a = MakeAnimator(DialogController);
  auto* group = a->gameObject()->AddComponent<CanvasGroup>();
  // The child must be called "Panel", as the Open clip finds its colour target by that path.
  auto* panel = GameObject::Create("Panel", a->transform())->AddComponent<Image>();
  Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("None"));

  a->SetBool("IsOpen", true);
  EXPECT_TRUE(a->GetBool(Animator::StringToHash("IsOpen")));
  Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  // With the frame before, about 0.13 to 0.15 s of the 0.25 s opening have played, so alpha lies
  // between half and two thirds. The wide bounds keep the test from depending on which frame
  // counts as the first.
  Frames(8);
  EXPECT_GT(group->alpha, 0.4f);
  EXPECT_LT(group->alpha, 1);
  EXPECT_EQ(panel->color, glm::vec4(1, 0, 0, 1));
  // Open leads to Wait by exit time alone: an exit time of 1 means the clip's end, with no
  // parameter involved.
  ASSERT_TRUE(
      runtime->RunUntil([&] { return a->GetCurrentAnimatorStateInfo(0).IsName("Wait"); }, 30));
  EXPECT_EQ(group->alpha, 1);

  // Clearing the parameter lets Wait go to Close, whose clip fades alpha back to 0 before its own
  // exit time leads on to None.
  a->SetBool("IsOpen", false);
  ASSERT_TRUE(
      runtime->RunUntil([&] { return a->GetCurrentAnimatorStateInfo(0).IsName("None"); }, 30));
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  Animator* paused = MakeAnimator(BodyController);
  auto* unscaled = GameObject::Create("Dialog")->AddComponent<Animator>();
  unscaled->SetController(controller.get());
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::SetTimeScale(0);
  paused->Play("Evolution");
  unscaled->Play("Evolution");
  // Fifteen frames are 0.25 s, half of the 0.5 s clip. The paused animator has switched to
  // Evolution too but stays at its first instant.
  Frames(15);
  EXPECT_EQ(paused->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingStartsOverFromTheDefaultState) {
  Animator* a = MakeAnimator(DialogController);
  a->SetBool("IsOpen", true);
  Frames(3);
  // Both the state and the parameters must be reset. If IsOpen stayed true, the dialog would leave
  // None for Open again on the next frame.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("None"));
  EXPECT_FALSE(a->GetBool("IsOpen"));
}

// The name also becomes the test's name suffix, so it must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
struct BadController {
  const char* name;
  const char* text;
};

class BadControllerTest : public TestSupport::EngineFixture,
                          public ::testing::WithParamInterface<BadController> {};

// Load must return null and name the offending file in its message, whatever the reason for
// refusing it.
TEST_P(BadControllerTest, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_EQ(AnimatorController::Load("Bad.controller", GetParam().text, error), nullptr);
  EXPECT_NE(error.find("Bad.controller"), std::string::npos) << error;
}

// Each text breaks one rule. NeverLeaves has a transition with neither a condition nor an exit
// time, and KeysOutOfOrder puts the key at 1 before the one at 0. UnknownParameter starts from
// "Any", which is a valid source, so only the undeclared X is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadController{"NotJson", "{"}, BadController{"NoStates", R"({"states": []})"},
        BadController{
            "UnknownTarget",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})"},
        BadController{
            "NeverLeaves",
            R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})"},
        BadController{
            "UnknownParameter",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "X"}]}]})"},
        BadController{
            "KeysOutOfOrder",
            R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "keys": [[1, 0], [0, 1]]}]}}]})"},
        BadController{
            "UnknownProperty",
            R"({"states": [{"name": "A", "clip": {"curves": [{"property": "size", "keys": [[0, 1]]}]}}]})"}),
    [](const auto& info) { return std::string(info.param.name); });
