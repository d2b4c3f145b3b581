// The sound event components through the real sound and vibration managers:
// a button's three sounds and vibration, clip events with their arguments and
// bad indexes, and PlaySE's delays, intervals and restarts.
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "framework/sound/AnimationEventReceiver.h"
#include "framework/sound/ControlEventReceivers.h"
#include "framework/sound/PlaySE.h"
#include "framework/sound/SoundFixture.h"

namespace {

// Each test gets a fresh engine with SoundRoot already built, and reads back what a component did
// from three places: the live sources on the manager's object, the vibrations recorded by the
// bridge, and the captured log.
class SoundEventComponentsTest : public TestSupport::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Must come after the base SetUp, which creates the bridge; until then the pointer is null.
    bridge->apiLevel = 27;
    root = Spawn();
    sound = root->GetComponent<SoundManager>();
  }
  // Clip names of the live sources, in the order they were added, so the tests can compare them
  // with the order of play. Sources without a clip, such as stopped music, are skipped.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto* s : LiveSources(sound))
      if (s->clip) names.push_back(s->clip->name());
    return names;
  }
  Engine::GameObject* root = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundEventComponentsTest, AButtonPlaysTwoEffectsAndAVoiceThenVibrates) {
  auto* go = Engine::GameObject::Create("Button");
  auto* button = go->AddComponent<Engine::Button>();
  auto* r = go->AddComponent<ButtonEventReceiver>();
  // A list of one makes the random choice certain, so the expected names can be fixed.
  r->randomPlaySEFilenames = {"Sounds/Hit.wav"};
  r->randomPlayVoiceFilenames = {"Sounds/Engine.wav"};
  r->onClickPlaySEFilename = "Sounds/Click.wav";
  r->vibrationType = VibrationType::OnceStrong;
  button->onClick.Invoke();
  // No frame runs between the click and this check, so even the 0.25 s clips are still on the
  // object.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Hit", "Engine", "Click"}));
  ASSERT_EQ(bridge->vibrations().size(), 1u);
}

TEST_F(SoundEventComponentsTest, AToggleSoundsOnlyWhenItTurnsOn) {
  auto* go = Engine::GameObject::Create("Toggle");
  auto* toggle = go->AddComponent<Engine::Toggle>();
  auto* r = go->AddComponent<ToggleEventReceiver>();
  r->onClickPlaySEFilename = "Sounds/Click.wav";
  r->vibrationType = VibrationType::Once;
  // The event is raised by hand with the new value. Turning off must add neither a source nor a
  // vibration; the single vibration counted at the end is the total of both calls.
  toggle->onValueChanged.Invoke(false);
  EXPECT_TRUE(Names().empty());
  toggle->onValueChanged.Invoke(true);
  EXPECT_EQ(Names(), std::vector<std::string>{"Click"});
  EXPECT_EQ(bridge->vibrations().size(), 1u);
}

// A slider clicks on every change of its value, as a drag goes, and never vibrates.
TEST_F(SoundEventComponentsTest, ASliderClicksOnEveryValueChange) {
  auto* go = Engine::GameObject::Create("Slider");
  auto* slider = go->AddComponent<Engine::Slider>();
  auto* r = go->AddComponent<SliderEventReceiver>();
  r->onClickPlaySEFilename = "Sounds/Click.wav";
  // Four calls give two clicks: 0.25 and 0.5 are changes, while the repeated 0.5 and the silent
  // set raise no event.
  slider->SetValue(0.25f);
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);  // no change
  slider->SetValueWithoutNotify(0.75f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Click", "Click"}));
  EXPECT_TRUE(bridge->vibrations().empty());
}

// One long step crosses every event of the clip: each method runs once with its
// arguments; indexes outside the arrays are logged, not used.
TEST_F(SoundEventComponentsTest, ClipEventsCallTheReceiverByName) {
  std::string error;
  // RandomInt is declared as a parameter because OnRandomInt stores its result there, where the
  // test reads it back.
  auto asset = Engine::AnimatorController::Load("Receiver.controller", R"({
    "parameters": [{"name": "RandomInt", "type": "int"}],
    "states": [{"name": "S", "clip": {"length": 1, "events": [
      {"time": 0.1, "name": "OnPlaySEVolume", "string": "Sounds/Click.wav", "float": 0.5},
      {"time": 0.2, "name": "OnPlayRandomSE", "int": 0},
      {"time": 0.3, "name": "OnPlayRandomSE", "int": 1},
      {"time": 0.3, "name": "OnPlayRandomVoice", "int": -1},
      {"time": 0.4, "name": "OnEventArray", "int": 9},
      {"time": 0.4, "name": "OnEventArray", "int": 0},
      {"time": 0.5, "name": "OnRandomInt"},
      {"time": 0.6, "name": "OnPlayVibrationOnceStrong"}]}}]})",
                                                error);
  ASSERT_TRUE(asset) << error;
  auto* go = Engine::GameObject::Create("Boss");
  auto* anim = go->AddComponent<Engine::Animator>();
  anim->SetController(static_cast<Engine::AnimatorController*>(asset.get()));
  auto* r = go->AddComponent<AnimationEventReceiver>();
  // One entry with one filename: index 0 gives Hit for certain and index 1 is past the end. The
  // voice list stays empty.
  r->randomPlaySEFilenames = {{{"Sounds/Hit.wav"}}};
  // The upper bound is exclusive, so 5 to 6 leaves 5 as the only possible result.
  r->randomIntMin = 5;
  r->randomIntMax = 6;
  int raised = 0;
  r->eventArray.resize(1);
  r->eventArray[0].Add([&raised] { ++raised; });
  anim->Advance(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Click", "Hit"}));
  // The first source is the click, and its volume is the float argument of the clip event.
  EXPECT_FLOAT_EQ(LiveSources(sound)[0]->volume, 0.5f);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(anim->GetInteger("RandomInt"), 5);
  EXPECT_EQ(bridge->vibrations().size(), 1u);
  ASSERT_EQ(Engine::Log::Errors().size(), 3u);  // random SE 1, random voice -1, event 9
  // The message names the game object, so a bad index in a clip can be traced to the object that
  // played it.
  EXPECT_NE(Engine::Log::Errors()[0].find("Boss"), std::string::npos);
}

TEST_F(SoundEventComponentsTest, AnIndexErrorInOnEvent1NamesTheObjectsPath) {
  auto* parent = Engine::GameObject::Create("Stage");
  auto* go = Engine::GameObject::Create("Boss", parent->transform());
  auto* r = go->AddComponent<AnimationEventReceiver>();
  // The listener's exception is caught and thrown on with the same type, its text now led by the
  // path from the root object down, then a space and the first message.
  r->onEvent1.Add([] { throw std::out_of_range("index 3"); });
  try {
    r->OnEvent1();
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "Stage/Boss index 3");
  }
}

// delay 1, time 3, interval 1: plays at 2, 3 and 4 s, and again after a reactivation.
TEST_F(SoundEventComponentsTest, PlaySEWaitsRepeatsAndStartsOverOnEveryActivation) {
  // Written to the suite's content folder so that it loads by the address Spawner. The root is
  // inactive, which keeps the delay from starting at Instantiate; SetActive starts it.
  std::ofstream(content / "Spawner.prefab") << R"({"root": {"name": "Spawner", "active": false,
    "components": [{"type": "PlaySE", "fields": {"seInfoArray": [
      {"delay": 1, "time": 3, "interval": 1, "filename": "Sounds/Click.wav", "maxCount": 0}]}}]}})";
  Engine::LoadHandle prefab = Engine::Assets::LoadSync("Spawner");
  ASSERT_TRUE(prefab.As<Engine::Prefab>()) << prefab.error();
  Engine::GameObject* go = Engine::Instantiate(prefab.As<Engine::Prefab>());
  ASSERT_EQ(go->GetComponent<PlaySE>()->seInfoArray.size(), 1u);
  // Runs the given number of frames and returns when the number of live sources grew, in whole
  // seconds from the call. Rounding absorbs the frame or so between a due time and the frame that
  // shows it. A play is seen only as a rise, which works because the 0.25 s clip is gone before
  // the next play a second later.
  auto playTimes = [&](int frames) {
    std::vector<int> at;
    const double start = Engine::Time::time();
    size_t before = LiveSources(sound).size();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const size_t now = LiveSources(sound).size();
      if (now > before) at.push_back(static_cast<int>(std::lround(Engine::Time::time() - start)));
      before = now;
    }
    return at;
  };
  go->SetActive(true);
  // 300 frames are 5 s, one more than needed to show that the plays stop. The first comes at delay
  // 1 plus interval 1, the last at delay 1 plus time 3.
  EXPECT_EQ(playTimes(300), (std::vector<int>{2, 3, 4}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(playTimes(150), (std::vector<int>{2}));  // started over from the new activation
  go->SetActive(false);
  // 200 frames are over 3 s, long enough for the plays at 2 and 3 s to show if the wait went on
  // while inactive.
  EXPECT_TRUE(playTimes(200).empty());
  // Held until the last check, so the template stays loaded while its instance is in use.
  prefab.Release();
}

TEST_F(SoundEventComponentsTest, ATimelineSoundClipPlaysOnEachEntry) {
  PlaySETimelineClip clip;
  clip.playSEFilename = "Sounds/Hit.wav";
  auto b = clip.CreatePlayable();
  b->OnBehaviourPlay();
  b->ProcessFrame(0.1f);
  // Pausing does not cut the sound already started, and ProcessFrame starts none, so two entries
  // leave two sources.
  b->OnBehaviourPause();
  b->OnBehaviourPlay();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Hit", "Hit"}));
}

}  // namespace
