// The shipped sound cues heard in a real attempt: the click of every button and the
// chime of a coin the vehicle drives through, each with its short vibration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/sound/SoundManager.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/StageManager.h"

namespace {

using Kind = Engine::DesktopAndroidBridge::VibrationRequest::Kind;

class GameSoundTest : public CourseTesting::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    auto b = std::make_unique<Engine::DesktopAndroidBridge>();
    bridge = b.get();
    bridge->apiLevel = 27;  // every pattern is a one-shot of its length here
    Engine::Services::Provide(std::move(b));
  }

  Engine::DesktopAndroidBridge* bridge = nullptr;
};

// The plain play button clicks through its ButtonEventReceiver, the animated ones through the
// common click action; each click comes with the short vibration.
TEST_F(GameSoundTest, EveryButtonClicks) {
  Boot();
  Tap("PlayButton");
  EXPECT_EQ(Playing(), std::vector<std::string>{"ButtonClick"});
  ASSERT_EQ(bridge->vibrations().size(), 1u);
  ASSERT_TRUE(runtime->RunUntil([] { return Playing().empty(); }, 60));
  Tap("SetupButton");
  EXPECT_EQ(Playing(), std::vector<std::string>{"ButtonClick"});
  ASSERT_EQ(bridge->vibrations().size(), 2u);
  for (const auto& v : bridge->vibrations()) {
    EXPECT_EQ(v.kind, Kind::OneShot);
    EXPECT_EQ(v.msec, 20);
  }
}

TEST_F(GameSoundTest, ACoinChimesWhenTheVehicleDrivesThroughIt) {
  Boot();
  Tap("PlayButton");
  ASSERT_TRUE(runtime->RunUntil([] { return Playing().empty(); }, 60));  // the click has ended
  const size_t vibrations = bridge->vibrations().size();

  glm::vec3 ahead = PlayerPosition() + glm::vec3(0, 0, 6);
  ahead.y = 0;
  Engine::GameObject* coin = Place("Templates/ItemCoin", "ItemBase", {}, ahead);
  ASSERT_TRUE(coin);
  ASSERT_TRUE(runtime->RunUntil([&] { return !coin->activeSelf(); }, 120));
  EXPECT_EQ(Playing(), std::vector<std::string>{"GetCoin"});
  ASSERT_EQ(bridge->vibrations().size(), vibrations + 1);
  EXPECT_EQ(bridge->vibrations().back().msec, 20);  // the single click, not a longer pattern
}

}  // namespace

namespace {

// The music follows the attempt on its one looping source: the waiting track on the title, the
// run's from PLAY, the boss's just before the goal; the music volume governs each, down to silence.
TEST_F(GameSoundTest, TheMusicMovesWithTheAttemptAtTheMusicVolume) {
  Boot();
  SoundManager* sound = SoundManager::Instance();
  Engine::AudioSource* music = sound->BGMSource();
  ASSERT_TRUE(music && music->clip);
  EXPECT_EQ(music->clip->name(), "Waiting");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GE(music->clip->length(), 60.0);
  sound->ChangeVolumeBGM(0.25f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);

  Tap("PlayButton");
  Frames(30);
  ASSERT_EQ(sound->BGMSource(), music);
  EXPECT_EQ(music->clip->name(), "Run");
  EXPECT_TRUE(music->isPlaying() && music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);

  const float goalZ = Game()->Stage->GoalPoint->transform()->position().z;
  Player()->transform()->SetPosition({0, 0, goalZ - 40});
  Frames(2);
  EXPECT_EQ(music->clip->name(), "Run");  // still out of the boss's sight
  Player()->transform()->SetPosition({0, 0, goalZ - 20});
  Frames(2);
  EXPECT_EQ(music->clip->name(), "Boss");
  EXPECT_TRUE(music->isPlaying() && music->loop);
  sound->ChangeVolumeBGM(0);
  EXPECT_TRUE(music->mute);
}

}  // namespace

#include "game/stage/GateSingle.h"

namespace {

using Project::Game::Stage::GateSingle;
using Project::Game::Stage::GateType;

// Gates that raise the Level sound bright, those that lower it dull, each with the short buzz.
TEST_F(GameSoundTest, AGateSoundsBrightWhenItRaisesTheLevelAndDullWhenItLowers) {
  const std::pair<GateType, const char*> cases[] = {{GateType::Plus, "GatePlus"},
                                                    {GateType::Multiple, "GatePlus"},
                                                    {GateType::Minus, "GateMinus"},
                                                    {GateType::Divide, "GateMinus"}};
  Boot();
  Tap("PlayButton");
  for (const auto& [type, clip] : cases) {
    SCOPED_TRACE(clip);
    ASSERT_TRUE(runtime->RunUntil([] { return Playing().empty(); }, 60));
    const size_t vibrations = bridge->vibrations().size();
    auto* gate =
        PlaceInitialised<GateSingle>("Templates/GateSingle", "GateSingle",
                                     {{"_gateType", static_cast<int>(type)}, {"_calcValue", 1}},
                                     PlayerPosition() + glm::vec3(0, 0, 40));
    ASSERT_TRUE(gate);
    DriveInto(gate->gameObject());
    EXPECT_EQ(Playing(), std::vector<std::string>{clip});
    ASSERT_EQ(bridge->vibrations().size(), vibrations + 1);
    EXPECT_EQ(bridge->vibrations().back().msec, 20);
  }
}

}  // namespace
