// A strong vehicle ploughs through a dense crowd, shooting, hitting, killing and ramming
// many zombies a second: no fight sound ever has more than its three copies sounding at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "framework/sound/SoundManager.h"
#include "game/CombatFixture.h"
#include "game/player/PlayerManager.h"

namespace {

class FightSoundTest : public TestSupport::CombatFixture {};

TEST_F(FightSoundTest, ACrowdFightNeverStacksMoreThanThreeCopiesOfOneSound) {
  constexpr int MaxCount = 3;
  LoadScene({Group("group", 40, {{"_areaLength", 10}, {"_number", 120}, {"_level", 5}})});
  Tap("PlayButton");
  Game()->Player()->SetLevel(400);
  SoundManager* sound = SoundManager::Instance();
  std::map<std::string, int> most;
  auto* group = Find<Project::Game::Enemy::ZombieGroup>("ZombieGroup");
  ASSERT_TRUE(group);
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        std::map<std::string, int> now;
        for (auto* source : sound->gameObject()->GetComponents<Engine::AudioSource>())
          if (source != sound->BGMSource() && source->isPlaying() && source->clip)
            ++now[source->clip->name()];
        for (const auto& [name, count] : now) most[name] = std::max(most[name], count);
        return PlayerTransform()->position().z > group->EndPositionZ + 12;
      },
      60 * 30));
  for (const char* clip : {"Shot", "ZombieHit", "ZombieKill"}) {
    SCOPED_TRACE(clip);
    EXPECT_GE(most[clip], 1);  // heard
    EXPECT_LE(most[clip], MaxCount);
  }
}

}  // namespace
