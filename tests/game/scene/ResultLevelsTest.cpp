// The result screen's Level count and the lifetime total through the real game, headless.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/text/TextWithCountUp.h"
#include "game/player/PlayerManager.h"
#include "tests/game/scene/GameSceneFixture.h"

using GameSceneTesting::GameSceneFixture;
using Project::Common::SaveData::GameSaveData;

namespace {

// Plays whole attempts in the headless game scene and checks the result screen's texts and the
// total kept in storage. A test stores a save, boots on it and calls Finish, which sets the Level,
// ends the attempt and samples the count once per frame. PressOkAndReload has to come between two
// attempts, because Finish starts by tapping the play button again.
class ResultLevelsTest : public GameSceneFixture {
 protected:
  void StoreRecord(const std::string& json) {
    GameSaveData data;
    data.FromJson(OrderedJson::parse(json));
    MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", data);
    // Drops the storage manager's cached state, so that Boot reads the record just written.
    TovraStorageManager::Reset();
  }
  std::string Shown(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    return go ? go->GetComponent<Engine::Text>()->text : "(none)";
  }
  // Ends the attempt with `level` and returns the Level texts of the next `frames` frames.
  std::vector<std::string> Finish(bool success, int level, int frames) {
    Tap("PlayButton");
    Game()->Player()->SetLevel(level);
    Game()->GameOver(success);
    // Taken before any frame runs, so front() is the count's starting text and the list holds
    // frames + 1 entries.
    std::vector<std::string> seen = {Shown("LevelCount")};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      seen.push_back(Shown("LevelCount"));
    }
    return seen;
  }
  // Keeps the digits only: "LEVEL 1,234,567" gives 1234567. A text without digits, such as
  // "(none)", makes std::stol throw.
  static long Number(const std::string& text) {
    std::string digits;
    for (char c : text)
      if (c >= '0' && c <= '9') digits += c;
    return std::stol(digits);
  }
  InfiniteFloat SavedTotal() {
    TovraStorageManager::Reset();
    return MyLib::SaveData::BaseSaveDataStore::LoadCore<GameSaveData>(
               TovraStorageFilename::Main_Data, "GameData")
        ->TotalLevel;
  }
};

TEST_F(ResultLevelsTest, TheLevelCountsUpToTheFinalLevelWithDigitCommas) {
  StoreStage(1);
  Boot();
  const std::vector<std::string> seen = Finish(true, 1234567, 70);
  EXPECT_EQ(seen.front(), "LEVEL 0");
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_LE(Number(seen[i - 1]), Number(seen[i])) << seen[i - 1] << " then " << seen[i];
  EXPECT_GT(
      std::count_if(seen.begin(), seen.end(),
                    [](const std::string& s) { return s != "LEVEL 0" && s != "LEVEL 1,234,567"; }),
      30);  // it counts over about a second of frames, not at once
  EXPECT_EQ(seen.back(), "LEVEL 1,234,567");
  EXPECT_EQ(Shown("TotalLevel"), "TOTAL 1.2M");
  ASSERT_TRUE(PressOkAndReload());
  EXPECT_EQ(SavedTotal().ToULong(), 1234567u);
}

TEST_F(ResultLevelsTest, TheTotalGrowsWithClearedStagesOnlyAndOldSavesStartAtZero) {
  StoreRecord(R"({"_ver":"0.0.1","_stg":2})");  // written before the total existed
  Boot();
  EXPECT_EQ(Project::Game::Director::Instance()->SaveData()->Game().Data()->TotalLevel,
            InfiniteFloat::Zero());
  // The failed attempt's 500 must not reach the total, in this text or in the sums after it.
  Finish(false, 500, 70);
  EXPECT_EQ(Shown("TotalLevel"), "TOTAL 0");
  ASSERT_TRUE(PressOkAndReload());
  Finish(true, 12000000, 70);
  EXPECT_EQ(Shown("TotalLevel"), "TOTAL 12.0M");
  ASSERT_TRUE(PressOkAndReload());
  Finish(true, 999999999, 70);
  EXPECT_EQ(Shown("LevelCount"), "LEVEL 999,999,999");
  EXPECT_EQ(Shown("TotalLevel"), "TOTAL 1.0B");  // 1 011 999 999, cut to one decimal
  ASSERT_TRUE(PressOkAndReload());
  // Compared in thousands: 1,011,999,999 / 1000 gives 1,011,999, so the last three digits may
  // differ.
  EXPECT_EQ(SavedTotal().ToULong() / 1000, 1011999u);
}

TEST_F(ResultLevelsTest, ASaveFromANewerVersionIsLoggedOnLoad) {
  StoreRecord(R"({"_ver":"99.0.0","_stg":3})");
  // Emptied before Boot, so a warning found below comes from this load.
  Engine::Log::ClearCaptured();
  Boot();
  const auto& warnings = Engine::Log::Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.find("99.0.0") != std::string::npos && w.find("newer") != std::string::npos;
  }));
  EXPECT_EQ(SavedStage(), 3);
}

}  // namespace
