// Clip events with arguments, parameters of every kind, state behaviours and
// the timeline director, driven by frames or by the animator's own steps.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationTargets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A looping one-second state with two events, and a one-shot with one.
constexpr const char* EventController = R"({
  "defaultState": "Loop",
  "states": [
    {"name": "Loop", "loop": true, "clip": {"length": 1, "loop": true, "events": [
      {"time": 0.6, "name": "B"},
      {"time": 0.2, "name": "A", "string": "s", "int": 7, "float": 0.5,
       "object": "Animations/GateThrough.anim"}]}},
    {"name": "Once", "clip": {"length": 0.5, "events": [{"time": 0, "name": "Start"}]}}
  ]})";

// Records the events it has a method for (all but "Other").
class EventRecorder : public Behaviour, public IAnimatorListener {
 public:
  std::vector<std::string> heard;
  // Returning false for "Other" leaves that event unhandled, which the warning test relies on. For
  // "A" every argument is folded into one string: "s", 7, 0.5 and a resolved object give
  // "A:s70.5+obj", where substr(0, 3) cuts "0.500000" to "0.5". Other events are recorded by name
  // alone.
  bool OnAnimationEvent(const ClipEvent& e) override {
    if (e.name == "Other") return false;
    heard.push_back(e.name + (e.name == "A"
                                  ? ":" + e.stringParameter + std::to_string(e.intParameter) +
                                        std::to_string(e.floatParameter).substr(0, 3) +
                                        (e.objectReferenceParameter ? "+obj" : "-obj")
                                  : ""));
    return true;
  }
};

// Load hands back a base-class pointer, so ownership is released and taken up again under the real
// type; the static_cast checks nothing and fits only because the file is a controller. A failed
// load records a test failure with the message and returns null rather than stopping the test.
std::unique_ptr<AnimatorController> LoadController(const std::string& text) {
  std::string error;
  auto asset = AnimatorController::Load("Test.controller", text, error);
  EXPECT_TRUE(asset) << error;
  return std::unique_ptr<AnimatorController>(static_cast<AnimatorController*>(asset.release()));
}

// Appends to one log what the state behaviours of a controller hear.
std::vector<std::string>& BehaviourLog() {
  // One list for the whole process, because the animator creates the behaviours itself and a test
  // has no chance to pass them a log. It keeps its entries between tests, so a test must clear it
  // before it starts.
  static std::vector<std::string> log;
  return log;
}

class LoggingBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator* a, const AnimatorStateInfo& s, int) override { Log(a, s, "enter"); }
  // Updates are counted per copy and kept out of the log, so the log comparisons do not depend on
  // how many steps were taken.
  void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator* a, const AnimatorStateInfo& s, int) override { Log(a, s, "exit"); }
  int updates = 0;

 private:
  // Any state not called "A" is logged as B, so this suits only controllers with those two states.
  static void Log(Animator*, const AnimatorStateInfo& s, const char* what) {
    BehaviourLog().push_back(std::string(what) + (s.IsName("A") ? " A" : " B"));
  }
};

class AnimatorFeaturesTest : public TestSupport::EngineFixture {
 protected:
  // The animator is given a raw pointer, so the fixture keeps every controller in a list and a
  // test may build several animators. Growing the list moves the unique_ptrs, not the controllers
  // they point to.
  Animator* Make(const std::string& text) {
    controllers.push_back(LoadController(text));
    GameObject* go = GameObject::Create("Animated");
    auto* a = go->AddComponent<Animator>();
    a->SetController(controllers.back().get());
    return a;
  }
  std::vector<std::unique_ptr<AnimatorController>> controllers;
};

// Each crossing fires once, in time order, with its arguments: small steps, one long
// step over several loops, and a fresh state's event at its start time.
TEST_F(AnimatorFeaturesTest, EventsFireOncePerCrossingWithTheirArguments) {
  const std::string a = "A:s70.5+obj";
  // The ten small steps pass 0.2 and 0.6 once each. The single step of 2.5 passes 0.2, 0.6, 1.2,
  // 1.6 and 2.2 but stops short of 2.6, hence three of A and two of B. The last case lands exactly
  // on both event times and follows each with a zero step, which must not fire the same event
  // again.
  struct Case {
    std::vector<float> steps;
    std::vector<std::string> expected;
  } cases[] = {
      {std::vector<float>(10, 0.1f), {a, "B"}},
      {{2.5f}, {a, "B", a, "B", a}},
      {{0.2f, 0.0f, 0.4f, 0.0f}, {a, "B"}},
  };
  for (const Case& c : cases) {
    Animator* anim = Make(EventController);
    auto* rec = anim->gameObject()->AddComponent<EventRecorder>();
    for (float dt : c.steps) anim->Advance(dt);
    EXPECT_EQ(rec->heard, c.expected);
    rec->heard.clear();
    // The explicit time 0 puts the state at its start, where its event also lies. The event must
    // fire on the first step even though playback never comes from before it.
    anim->Play("Once", 0, 0);
    anim->Advance(0.01f);
    EXPECT_EQ(rec->heard, std::vector<std::string>{"Start"});
  }
}

TEST_F(AnimatorFeaturesTest, AnEventNoComponentTakesIsWarnedAbout) {
  Animator* anim = Make(R"({"states": [{"name": "S", "clip": {"length": 1,
      "events": [{"time": 0.1, "name": "Other"}]}}]})");
  // A listener is present and is asked, but it turns "Other" down, so the warning depends on the
  // event being taken and not on a component merely existing.
  anim->gameObject()->AddComponent<EventRecorder>();
  anim->Advance(0.2f);
  ASSERT_FALSE(Log::Warnings().empty());
  EXPECT_NE(Log::Warnings().back().find("'Other'"), std::string::npos);
}

// int, float, bool and trigger conditions; a trigger is used up by the transition it fires.
TEST_F(AnimatorFeaturesTest, TransitionsOnEveryParameterKind) {
  // None of the transitions has a duration or an exit time, so one step is enough for the new
  // state to be the current one. Each condition starts out unmet: Count is 1 against "Greater 2"
  // and Speed is 2.5 against "Less 1". The states therefore advance one at a time, as the test
  // changes one parameter after another.
  Animator* anim = Make(R"({
    "parameters": [{"name": "Count", "type": "int", "default": 1},
                   {"name": "Speed", "type": "float", "default": 2.5},
                   {"name": "On", "type": "bool"},
                   {"name": "Go", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Many"}, {"name": "Slow"}, {"name": "Lit"}, {"name": "Jump"}],
    "transitions": [
      {"from": "Idle", "to": "Many", "conditions": [{"parameter": "Count", "mode": "Greater", "threshold": 2}]},
      {"from": "Many", "to": "Slow", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 1}]},
      {"from": "Slow", "to": "Lit", "conditions": [{"parameter": "On", "value": true}]},
      {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Go"}]},
      {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Count", "mode": "Equals", "threshold": 0}]}]})");
  EXPECT_EQ(anim->GetInteger("Count"), 1);
  EXPECT_EQ(anim->GetFloat("Speed"), 2.5f);
  auto step = [&] { anim->Advance(0.02f); };
  auto in = [&](const char* s) { return anim->GetCurrentAnimatorStateInfo(0).IsName(s); };
  step();
  EXPECT_TRUE(in("Idle"));
  // Parameters can be addressed by hash or by name; the test mixes both to show that they reach
  // the same value.
  anim->SetInteger(Animator::StringToHash("Count"), 3);
  step();
  EXPECT_TRUE(in("Many"));
  anim->SetFloat("Speed", 0.5f);
  step();
  EXPECT_TRUE(in("Slow"));
  anim->SetBool("On", true);
  step();
  EXPECT_TRUE(in("Lit"));
  anim->SetTrigger("Go");
  EXPECT_TRUE(anim->GetBool(Animator::StringToHash("Go")));  // a trigger reads as a bool
  step();
  EXPECT_TRUE(in("Jump"));
  step();
  EXPECT_TRUE(in("Jump"));  // the trigger was used up, so "Any" does not fire again
  // Count is still 3 from the first transition, which is what held the animator in Jump. At 0 it
  // meets "Equals 0", and back in Idle it does not meet "Greater 2", so the animator rests there.
  anim->SetInteger("Count", 0);
  step();
  EXPECT_TRUE(in("Idle"));
  // Resetting before the next step withdraws the trigger, so the "Any" transition never sees it.
  anim->SetTrigger("Go");
  anim->ResetTrigger("Go");
  step();
  EXPECT_TRUE(in("Idle"));
}

TEST_F(AnimatorFeaturesTest, AParameterOfAnotherKindIsWarnedAboutAndReadsZero) {
  Animator* anim = Make(R"({"parameters": [{"name": "N", "type": "int", "default": 4}],
                            "states": [{"name": "S"}]})");
  // The mismatched write is dropped: the int keeps its default 4. The mismatched read gives 0,
  // neither converting the 4 nor returning the 2 just passed in.
  anim->SetFloat("N", 2);
  EXPECT_EQ(anim->GetFloat("N"), 0);
  EXPECT_EQ(anim->GetInteger("N"), 4);
  EXPECT_FALSE(Log::Warnings().empty());
}

// Enter and exit in order: an immediate switch leaves first; a cross-fade enters the
// destination as it starts and leaves the source when it ends. Each animator has its own copies.
TEST_F(AnimatorFeaturesTest, StateBehavioursHearEnterUpdateAndExitInOrder) {
  // Registration has to come before the controllers are loaded, since Load looks behaviours up by
  // type name and fails on one it does not know.
  StateMachineBehaviour::Register<LoggingBehaviour>("LoggingBehaviour");
  const std::string text = R"({"defaultState": "A", "states": [
      {"name": "A", "behaviours": [{"type": "LoggingBehaviour"}]},
      {"name": "B", "behaviours": [{"type": "LoggingBehaviour"}]}]})";
  BehaviourLog().clear();
  Animator* anim = Make(text);
  Animator* other = Make(text);
  // Only the first animator is ever stepped. The single "enter A" in the log shows that behaviours
  // hear about the default state on a step, not when the controller is set; otherwise the second
  // animator would have added its own.
  anim->Advance(0.02f);
  anim->Play("B", 0, 0);
  anim->Advance(0.02f);
  EXPECT_EQ(BehaviourLog(), (std::vector<std::string>{"enter A", "exit A", "enter B"}));
  BehaviourLog().clear();
  anim->CrossFadeInFixedTime("A", 0.1f);
  // The fade lasts 0.1 s. At 0.05 s both states are active and only the entry has been heard; the
  // next 0.06 s brings it to 0.11 s, past the end, and B is left.
  anim->Advance(0.05f);
  EXPECT_EQ(BehaviourLog(), std::vector<std::string>{"enter A"});
  anim->Advance(0.06f);
  EXPECT_EQ(BehaviourLog(), (std::vector<std::string>{"enter A", "exit B"}));
  auto* mine = anim->GetBehaviour<LoggingBehaviour>();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine, other->GetBehaviour<LoggingBehaviour>());
  // Copies are separate per state as well as per animator: if A and B shared one, B's own updates
  // would raise this count.
  EXPECT_EQ(mine->updates, 3);  // A's copy: one update before the switch, two while fading in
  EXPECT_EQ(other->GetBehaviour<LoggingBehaviour>()->updates, 0);
}

TEST_F(AnimatorFeaturesTest, AnUnknownStateBehaviourFailsTheController) {
  std::string error;
  // A single unknown behaviour type refuses the whole controller, and the message has to name that
  // type.
  EXPECT_FALSE(AnimatorController::Load(
      "Bad.controller", R"({"states": [{"name": "S", "behaviours": [{"type": "Nope"}]}]})", error));
  EXPECT_NE(error.find("Nope"), std::string::npos);
}

// Reports play and pause to a list it does not own, so the list must outlive every playable made
// from it.
class CountingPlayable : public PlayableBehaviour {
 public:
  explicit CountingPlayable(std::vector<std::string>* log) : _log(log) {}
  void OnBehaviourPlay() override { _log->push_back("play"); }
  void OnBehaviourPause() override { _log->push_back("pause"); }

 private:
  std::vector<std::string>* _log;
};

// Each playable it creates gets the same list, so calls from all of them appear in one sequence.
// The pointer must be set before CreatePlayable is called, as the playables write through it
// unchecked.
class CountingClip : public PlayableAsset {
 public:
  std::vector<std::string>* log = nullptr;
  std::unique_ptr<PlayableBehaviour> CreatePlayable() const override {
    return std::make_unique<CountingPlayable>(log);
  }
};

// Builds a one-second timeline with one track of each kind for the directors to play. The tracks
// hold raw pointers to the motion and the clip, so these live in the fixture beside the timeline.
class TimelineTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clip.log = &played;
    motion.curves.push_back({});
    ClipCurve& c = motion.curves.back();
    c.property = ClipProperty::LocalPosition;
    // Times and values pair up by index, so x runs from 0 to 10 over one second and is ten times
    // the director's time at any point.
    c.times = {0, 1};
    c.values = {glm::vec4(0), glm::vec4(10, 0, 0, 0)};
    motion.length = 1;
    // A clip is given as start and length: Flash is on from 0.5 to 0.75 and the sound runs from
    // 0.3 to 0.4.
    TimelineTrack activation{TimelineTrackType::Activation, "Flash", {{0.5f, 0.25f}}, {}};
    TimelineTrack animation{TimelineTrackType::Animation, "Mover", {{0, 1, &motion}}, {}};
    TimelineTrack playable{
        TimelineTrackType::Playable, "Sound", {{0.3f, 0.1f, nullptr, &clip}}, {}};
    TimelineTrack signal{TimelineTrackType::Signal, "Signals", {}, {{0, "start"}, {0.6f, "mid"}}};
    timeline.tracks = {activation, animation, playable, signal};
    timeline.duration = 1;
  }

  // Flash is a child bearing its track's name and needs no binding, while the mover lies outside
  // the hierarchy under another name and must be bound by hand. Binding a track the timeline lacks
  // returns false. Every call overwrites flash and mover, so a test with two directors must save
  // the first pair if it needs them.
  PlayableDirector* MakeDirector(DirectorUpdateMode mode) {
    GameObject* root = GameObject::Create("Director");
    flash = GameObject::Create("Flash", root->transform());
    mover = GameObject::Create("Elsewhere");
    auto* d = root->AddComponent<PlayableDirector>();
    d->playOnAwake = false;
    d->timeUpdateMode = mode;
    d->playableAsset = &timeline;
    d->onSignal.Add([this](const std::string& s) { signals.push_back(s); });
    EXPECT_TRUE(d->SetGenericBinding("Mover", mover));
    EXPECT_FALSE(d->SetGenericBinding("Missing", mover));
    return d;
  }

  TimelineAsset timeline;
  AnimationClip motion;
  CountingClip clip;
  std::vector<std::string> played, signals;
  GameObject* flash = nullptr;
  GameObject* mover = nullptr;
};

// Every track at its times, with the child of the track's name bound by default.
TEST_F(TimelineTest, TracksActAtTheirTimes) {
  PlayableDirector* d = MakeDirector(DirectorUpdateMode::GameTime);
  EXPECT_EQ(d->GetGenericBinding("Flash"), flash);
  d->Play();
  d->Advance(0.25f);
  EXPECT_EQ(signals, std::vector<std::string>{"start"});
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_NEAR(mover->transform()->localPosition().x, 2.5f, 1e-4f);
  d->Advance(0.3f);  // 0.55: the sound clip was crossed whole in one step
  EXPECT_EQ(played, (std::vector<std::string>{"play", "pause"}));
  EXPECT_TRUE(flash->activeSelf());
  d->Advance(0.25f);  // 0.8
  EXPECT_EQ(signals, (std::vector<std::string>{"start", "mid"}));
  EXPECT_FALSE(flash->activeSelf());
  int stops = 0;
  d->stopped.Add([&stops](PlayableDirector*) { ++stops; });
  // The step would reach 1.3, past the duration of 1. The director stops once and poses the mover
  // at time 1, which gives x = 10.
  d->Advance(0.5f);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(mover->transform()->localPosition().x, 10, 1e-4f);  // the end pose is applied
}

// At time scale 0 a game-time director stands still and an unscaled one runs on.
TEST_F(TimelineTest, TimeScaleZeroFreezesOnlyGameTime) {
  PlayableDirector* game = MakeDirector(DirectorUpdateMode::GameTime);
  // The second MakeDirector call replaces mover, so the first director's object is kept here.
  GameObject* gameMover = mover;
  PlayableDirector* real = MakeDirector(DirectorUpdateMode::UnscaledGameTime);
  game->Play();
  real->Play();
  Time::SetTimeScale(0);
  // Thirty frames of 1/60 s make 0.5 s of unscaled time, which puts the unscaled director's mover
  // at x = 5.
  Frames(30);
  Time::SetTimeScale(1);
  EXPECT_EQ(game->time(), 0);
  EXPECT_NEAR(real->time(), 0.5, 1e-3);
  EXPECT_EQ(gameMover->transform()->localPosition().x, 0);
  EXPECT_NEAR(mover->transform()->localPosition().x, 5, 0.01f);
}

TEST_F(TimelineTest, LoopingStartsOverAndSeesTheStartMarkerAgain) {
  PlayableDirector* d = MakeDirector(DirectorUpdateMode::GameTime);
  d->extrapolationMode = DirectorWrapMode::Loop;
  d->Play();
  // One step passes 0 and 0.6, wraps at 1 and passes 0 again on its way to 0.1. The signals of
  // both rounds must arrive in order, and the director keeps playing where it would otherwise
  // stop.
  d->Advance(1.1f);
  EXPECT_EQ(signals, (std::vector<std::string>{"start", "mid", "start"}));
  EXPECT_NEAR(d->time(), 0.1, 1e-4);
  EXPECT_EQ(d->state(), PlayState::Playing);
}

}  // namespace
