// The bot on the shipped content, attached in-process to a headless Runtime: the report it
// keeps, the saved stage it leaves, its determinism, and the idle mode that never steers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "app/autoplay/Bot.h"
#include "common/CommonDefine.h"
#include "engine/platform/Screen.h"
#include "framework/extras/PersonalNameList.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Autoplay::AttemptRecord;
using Autoplay::Bot;
using Autoplay::Mode;

// That is 7200 frames for one attempt. Play hands RunHeadless this number times the attempts,
// 21600 for three, and the idle test counts frames against it in its own loop, so a stuck game
// ends in a failure and not in an endless run.
constexpr long FramesPerAttempt = 60L * 120;  // far more than a stage of the shipped content takes

// Everything but the wall-clock time, which no two runs share.
auto Comparable(const AttemptRecord& r) {
  // The numbers are compared exactly, simulatedSeconds included, so a drift in the last bit
  // already counts as a difference. A field added to AttemptRecord is compared only once it is
  // listed here.
  return std::tuple(r.stage, r.success, r.level, r.gatesPassed, r.zombiesKilled,
                    r.simulatedSeconds);
}

// Each test stores the stage to start from and then plays. A test that plays twice calls TearDown
// and SetUp in between, then stores the stage again.
class AutoplayTest : public GameSceneTesting::GameSceneFixture {
 protected:
  // Starts the game the program's way and lets the bot play `attempts` attempts.
  std::vector<AttemptRecord> Play(Mode mode, int attempts) {
    InitializeEngineSettings::Initialize();
    EXPECT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
    Bot bot(mode, attempts);
    std::vector<AttemptRecord> records;
    EXPECT_TRUE(Autoplay::RunHeadless(*runtime, bot, FramesPerAttempt * attempts,
                                      [&](int, const AttemptRecord& r) { records.push_back(r); }));
    // The bot ends with this call, so its startup figures are copied out here for the test that
    // writes them into a report.
    startup = bot.StartupMilliseconds();
    return records;
  }

  Autoplay::Startup startup;  // of the last Play
};

// The records are checked first on their own. They are then written through ReportFile, read back
// as JSON and held against the same records, so a fault in playing and one in writing show up
// apart.
TEST_F(AutoplayTest, ThreeAttemptsAreReportedAndTheSavedStageFollowsTheOutcomes) {
  StoreStage(1);
  // 0.75 has an exact binary form, which is why the report's renderScale can be compared with ==
  // further down.
  Engine::Screen::SetFixedResolutionScale(0.75f);  // as --render-scale 0.75 does
  const std::vector<AttemptRecord> records = Play(Mode::Steer, 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].stage, 1);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const AttemptRecord& r = records[i];
    EXPECT_GE(r.level, 0);
    EXPECT_LE(r.level, Project::Common::CommonDefine::MaxLevel);
    EXPECT_GT(r.gatesPassed, 0);
    EXPECT_GE(r.zombiesKilled, 0);
    EXPECT_GT(r.simulatedSeconds, 0);
    EXPECT_GE(r.wallMilliseconds, 0);
    if (i > 0) {
      // A success moves on by one and a failure repeats the stage: after a success on stage 1 the
      // next record says 2, after a failure it says 1 again.
      EXPECT_EQ(r.stage, records[i - 1].stage + (records[i - 1].success ? 1 : 0));
    }
  }
  EXPECT_EQ(SavedStage(), records.back().stage + (records.back().success ? 1 : 0));
  EXPECT_TRUE(Engine::Log::Errors().empty());

  Autoplay::ReportFile report;
  const std::filesystem::path path = dataDir / "report.json";
  ASSERT_TRUE(report.Open(path.string()));
  for (const AttemptRecord& r : records) report.Add(r);
  ASSERT_TRUE(report.Finish(startup));
  std::ifstream in(path);
  const auto json = nlohmann::json::parse(in);
  // The parsed document is const, and operator[] on a const object needs a key that exists. So
  // at(), which throws on a missing key, comes first here and for the figures below.
  ASSERT_TRUE(json.at("startupMilliseconds").is_number());
  EXPECT_GE(json["startupMilliseconds"].get<double>(), 0);
  ASSERT_EQ(json.at("attempts").size(), 3u);
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& a = json["attempts"][i];
    EXPECT_EQ(a.at("stage"), records[i].stage);
    EXPECT_EQ(a.at("outcome"), records[i].success ? "success" : "failure");
    EXPECT_EQ(a.at("level"), records[i].level);
    EXPECT_EQ(a.at("gatesPassed"), records[i].gatesPassed);
    EXPECT_EQ(a.at("zombiesKilled"), records[i].zombiesKilled);
    // This allows for a few units in the last place, unlike the exact comparisons around it.
    EXPECT_DOUBLE_EQ(a.at("simulatedSeconds").get<double>(), records[i].simulatedSeconds);
    EXPECT_TRUE(a.at("wallMilliseconds").is_number());
    const auto& frames = a.at("frames");
    EXPECT_GT(frames.at("count").get<int>(), 60) << "a stage lasts seconds";
    for (const char* figure : {"busyMilliseconds", "simulationMilliseconds", "physicsMilliseconds",
                               "animationMilliseconds", "renderMilliseconds", "presentMilliseconds",
                               "drawCalls", "triangles", "liveObjects"}) {
      SCOPED_TRACE(figure);
      const double median = frames.at(figure).at("median"), p95 = frames.at(figure).at("p95");
      EXPECT_GE(median, 0);
      EXPECT_LE(median, p95);
    }
    // Busy time is a frame's whole work in milliseconds: no less than any of its parts, and
    // the frames at or above its median fit into the attempt's wall clock.
    for (const char* part : {"simulationMilliseconds", "physicsMilliseconds",
                             "animationMilliseconds", "renderMilliseconds", "presentMilliseconds"})
      for (const char* rank : {"median", "p95"}) {
        SCOPED_TRACE(std::string(part) + " " + rank);
        // The two values may come from different frames. The comparison still holds, because if
        // busy time is at least the part's time in every frame, it is also at least as large at
        // every rank of the sorted values.
        EXPECT_GE(frames["busyMilliseconds"][rank].get<double>(), frames[part][rank].get<double>());
      }
    // With 1000 frames and a median of 4 ms, at least 500 frames took 4 ms or more, so the attempt
    // lasted at least 2000 ms. The product is a double, so halving an odd count loses nothing.
    EXPECT_LE(frames["busyMilliseconds"]["median"].get<double>() * frames["count"].get<int>() / 2,
              a["wallMilliseconds"].get<double>());
    EXPECT_GT(frames["liveObjects"]["median"].get<double>(), 100) << "the stage's objects";
    // The 95th percentile asks for physics time in only a small share of the frames; the median
    // would ask it of about half.
    EXPECT_GT(frames["physicsMilliseconds"]["p95"].get<double>(), 0) << "a stage steps physics";
    EXPECT_EQ(frames.at("renderScale").get<double>(), 0.75) << "the 3D scene's scale";
    // Each attempt is named after a driver from the name list.
    const std::string driver = a.at("driver").get<std::string>();
    EXPECT_EQ(driver, records[i].driver);
    EXPECT_TRUE(std::any_of(Tovra::Utilities::PersonalNameList::USNameList.begin(),
                            Tovra::Utilities::PersonalNameList::USNameList.end(),
                            [&](const char* n) { return driver == n; }))
        << driver;
  }
}

TEST_F(AutoplayTest, TheSameSeedGivesTheSameReport) {
  StoreStage(1);
  const std::vector<AttemptRecord> first = Play(Mode::Steer, 3);
  // Called by hand to give the second run its own fixture state within one test. The SetUp that
  // follows is matched by the TearDown the framework runs at the end.
  TearDown();
  SetUp();
  StoreStage(1);
  const std::vector<AttemptRecord> second = Play(Mode::Steer, 3);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Comparable(first[i]), Comparable(second[i]));
}

TEST_F(AutoplayTest, IdleModePressesTheButtonsButNeverSteers) {
  StoreStage(3);
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  Bot bot(Mode::Idle, 1);
  // The frames are run here and not through RunHeadless, so that the player's position can be
  // checked after every single one.
  for (long frame = 0; frame < FramesPerAttempt && !bot.Done(); ++frame) {
    bot.Tick();
    Frames(1);
    // Early frames may have no game scene yet, so Game() is asked for the player only once the
    // manager exists.
    if (!Project::Game::GameSceneManager::ExistsInstance()) continue;
    if (auto* player = Game()->Player()) {
      // The comparison is exact, so the slightest sideways move fails, and ASSERT stops at the
      // first such frame instead of repeating the failure for thousands.
      ASSERT_EQ(player->transform()->position().x, 0.0f);
    }
  }
  // The loop also ends when the frames run out, and only this tells the two endings apart. Last()
  // is read after it.
  ASSERT_TRUE(bot.Done());
  EXPECT_EQ(bot.Last().stage, 3);
}

TEST_F(AutoplayTest, SteeringFinishesHigherThanIdleOnTheSameStage) {
  StoreStage(3);
  // Play goes on after a failed expectation and may return no records; at(0) then throws, where
  // [0] would be undefined.
  const int steered = Play(Mode::Steer, 1).at(0).level;
  TearDown();
  SetUp();
  StoreStage(3);
  const int idle = Play(Mode::Idle, 1).at(0).level;
  EXPECT_GT(steered, idle);
}

}  // namespace
