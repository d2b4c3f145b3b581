// The adaptive resolution of the game scene, on injected frame times: a machine whose median
// frame is slower than 50 fps plays the next attempt at 0.8 of the resolution, the factor is
// stored in Settings_Data and applied at the next start, never below half the first-seen size;
// the first slow verdict also turns the shadow map and the fog off, as the low-quality switch,
// and so does a verdict whose 95th percentile frame is slower than 25 ms.
#include <filesystem>
#include <functional>
#include <vector>

#include "common/data/TemporaryData.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/components/QualitySwitch.h"
#include "framework/components/ResolutionAdjustment.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/scene/GameStartup.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

using Engine::Screen;
using MyLib::TemporaryData::LocalCacheManager;

class ResolutionAdjustmentTest : public GameSceneTesting::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ForgetProcess();
  }
  void TearDown() override {
    ForgetProcess();
    GameSceneFixture::TearDown();
  }

  // What a new process starts without: the first-seen size, the applied factor, a quality or
  // scale that the command line chose.
  static void ForgetProcess() {
    ResolutionAdjustment::isLoadedRate = false;
    Engine::Graphics::SetQuality({});
    Screen::SetFixedResolutionScale(0);
    LocalCacheManager::Remove(ResolutionAdjustment::DefaultScreenHalfHeightTag);
    LocalCacheManager::Remove(ResolutionAdjustment::DefaultScreenHalfWidthTag);
  }

  // The program started again on the same data directory.
  void NewProcess() {
    StartRuntime();
    TovraStorageManager::Reset();
    Engine::Services::Provide(std::make_unique<GameSceneTesting::RecordingAnalytics>(&events));
    ForgetProcess();
  }

  // The program's start: the stored switches applied, then the game scene.
  void StartGame() {
    std::string error;
    ASSERT_TRUE(Project::Game::StartGame(error)) << error;
    Boot();
  }

  static bool LowQuality() {
    const Engine::RenderQuality& q = Engine::Graphics::Quality();
    EXPECT_EQ(q.shadows, q.fog) << "the switch turns both";
    return !q.shadows;
  }
  static bool StoredLowQuality() {
    return TovraStorageManager::LoadOrDefault<bool>(TovraStorageFilename::Settings_Data,
                                                    MyLib::QualitySwitch::LowQualityKey, false);
  }

  // A first run on this machine: no settings stored.
  void FirstRun() {
    NewProcess();
    std::filesystem::remove(TovraStorageManager::ToPath(TovraStorageFilename::Settings_Data));
    TovraStorageManager::Reset();
  }

  ResolutionAdjustment* Adjustment() {
    Engine::GameObject* go = Engine::GameObject::Find("ResolutionAdjustment");
    return go ? go->GetComponent<ResolutionAdjustment>() : nullptr;
  }

  // Frames whose durations cycle through `times` until the measurement is over.
  void RunMeasured(const std::vector<float>& times) {
    ResolutionAdjustment* adjustment = Adjustment();
    ASSERT_TRUE(adjustment);
    ASSERT_TRUE(adjustment->measuring());
    for (size_t i = 0; i < 2000 && adjustment->measuring(); ++i)
      runtime->Frame(times[i % times.size()]);
    ASSERT_FALSE(adjustment->measuring());
  }

  // The attempt ends: the game scene loads again, as the result screen's button has it.
  void NextAttempt() {
    GameSceneManager::LoadScene();
    Frames(3);  // the old scene goes before the new one's play button shows
    ASSERT_TRUE(WaitForPlayButton());
  }

  static float SavedRate() {
    return TovraStorageManager::LoadOrDefault<float>(TovraStorageFilename::Settings_Data,
                                                     ResolutionAdjustment::SavedRateTag, -1.0f);
  }
  static void StoreRate(float rate) {
    TovraStorageManager::Save(TovraStorageFilename::Settings_Data,
                              ResolutionAdjustment::SavedRateTag, rate);
  }
};

TEST_F(ResolutionAdjustmentTest, TheMedianFrameDecidesWhetherTheMachineIsSlow) {
  struct Case {
    const char* name;
    std::vector<float> times;
    bool slow;
  };
  const Case cases[] = {
      {"exactly 50 fps", {0.02f}, false},
      {"just under 50 fps", {0.0201f}, true},
      {"fast", {1.0f / 60}, false},
      // Half fast, half slow: the upper median (index 45 of 90) is a slow frame.
      {"half slow", {0.01f, 0.03f}, true},
      {"a third slow", {0.01f, 0.01f, 0.03f}, false},
      {"a few very slow", {0.01f, 0.01f, 0.01f, 0.01f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstRun();
    StartGame();
    RunMeasured(c.times);
    EXPECT_EQ(Adjustment()->downResolution(), c.slow);
    NextAttempt();
    const glm::ivec2 expected = c.slow ? glm::ivec2(432, 768) : glm::ivec2(540, 960);
    EXPECT_EQ(Screen::resolution(), expected);
    EXPECT_EQ(Engine::Graphics::SceneSize(), expected) << "the 3D is drawn at that size";
    EXPECT_EQ(SavedRate(), c.slow ? 0.8f : -1.0f);
  }
}

TEST_F(ResolutionAdjustmentTest, TheStoredFactorIsAppliedAtTheNextStartDownToHalfTheSize) {
  struct Case {
    glm::ivec2 screen;
    float stored;
    glm::ivec2 resolution;
  };
  const Case cases[] = {
      {{1080, 2400}, 0.8f, {864, 1920}},
      {{1080, 2400}, 0.3f, {540, 1200}},  // each side at its half
      {{540, 960}, 0.64f, {345, 614}},
      {{540, 960}, 1e-30f, {270, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FirstRun();
    Screen::SetSize(c.screen.x, c.screen.y);
    StoreRate(c.stored);
    StartGame();
    EXPECT_EQ(Screen::resolution(), c.resolution);
    EXPECT_EQ(LocalCacheManager::Load<int>(ResolutionAdjustment::DefaultScreenHalfWidthTag),
              c.screen.x / 2);
    EXPECT_EQ(LocalCacheManager::Load<int>(ResolutionAdjustment::DefaultScreenHalfHeightTag),
              c.screen.y / 2);
    // Applied once per process: the next attempt keeps it.
    NextAttempt();
    EXPECT_EQ(Screen::resolution(), c.resolution);
  }
}

TEST_F(ResolutionAdjustmentTest, SlowVerdictsInTwoRunsMultiplyTheFactor) {
  StartGame();
  RunMeasured({0.03f});
  NextAttempt();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(432, 768)) << "lowered once, not again at start";
  EXPECT_EQ(SavedRate(), 0.8f);

  NewProcess();
  StartGame();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(432, 768));
  RunMeasured({0.03f});
  NextAttempt();
  EXPECT_FLOAT_EQ(SavedRate(), 0.64f);
  EXPECT_EQ(Screen::resolution(), glm::ivec2(345, 614));
}

TEST_F(ResolutionAdjustmentTest, NothingIsMeasuredAtHalfTheSize) {
  StoreRate(0.1f);
  StartGame();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(270, 480));
  EXPECT_FALSE(Adjustment()->measuring());
  for (int i = 0; i < 400; ++i) runtime->Frame(0.1f);
  EXPECT_FALSE(Adjustment()->downResolution());
}

TEST_F(ResolutionAdjustmentTest, TheFirstSlowVerdictAlsoTurnsTheShadowMapAndTheFogOff) {
  struct Case {
    const char* name;
    float frameTime;
    bool lowQualityFlag;    // --low-quality
    float renderScaleFlag;  // --render-scale (0: none)
    bool lowAfter, stored;
  };
  const Case cases[] = {
      {"fast", 1.0f / 60, false, 0, false, false},
      {"slow", 0.03f, false, 0, true, true},
      {"slow with --low-quality", 0.03f, true, 0, true, false},
      {"slow with --render-scale 1", 0.03f, false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstRun();
    if (c.renderScaleFlag > 0) Screen::SetFixedResolutionScale(c.renderScaleFlag);
    StartGame();
    if (c.lowQualityFlag) MyLib::QualitySwitch::Apply(true);  // as the program does after start
    EXPECT_EQ(LowQuality(), c.lowQualityFlag);
    RunMeasured({c.frameTime});
    EXPECT_EQ(LowQuality(), c.lowQualityFlag) << "the attempt ends as it began";
    NextAttempt();
    EXPECT_EQ(LowQuality(), c.lowAfter) << "the next attempt";
    EXPECT_EQ(StoredLowQuality(), c.stored);
    // The next process starts as stored.
    NewProcess();
    StartGame();
    EXPECT_EQ(LowQuality(), c.stored);
  }
}

TEST_F(ResolutionAdjustmentTest, AStutteringVerdictTurnsOnlyTheQualityDown) {
  // Fast medians; the 95th percentile (index 85 of the 90 sorted frames) decides.
  struct Case {
    const char* name;
    std::vector<float> times;
    bool lowAfter;
  };
  std::vector<float> tenthSlow(10, 0.01f), thirtiethSlow(30, 0.01f), tenthAtTheLimit(10, 0.01f);
  tenthSlow.back() = 0.03f;
  thirtiethSlow.back() = 0.1f;
  tenthAtTheLimit.back() = 0.025f;
  const Case cases[] = {
      {"one frame in ten at 30 ms", tenthSlow, true},
      {"one frame in thirty at 100 ms", thirtiethSlow, false},
      {"one frame in ten at exactly 25 ms", tenthAtTheLimit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstRun();
    StartGame();
    RunMeasured(c.times);
    EXPECT_FALSE(Adjustment()->downResolution());
    EXPECT_EQ(Adjustment()->downQuality(), c.lowAfter);
    EXPECT_FALSE(LowQuality()) << "the attempt ends as it began";
    NextAttempt();
    EXPECT_EQ(LowQuality(), c.lowAfter);
    EXPECT_EQ(StoredLowQuality(), c.lowAfter);
    EXPECT_EQ(Screen::resolution(), glm::ivec2(540, 960)) << "the resolution stays";
    EXPECT_EQ(SavedRate(), -1.0f);
  }
}

TEST_F(ResolutionAdjustmentTest, ALaterSlowVerdictLowersOnlyTheResolution) {
  StartGame();
  RunMeasured({0.03f});
  NextAttempt();
  ASSERT_TRUE(LowQuality());
  RunMeasured({0.03f});
  NextAttempt();
  EXPECT_TRUE(LowQuality());
  EXPECT_TRUE(StoredLowQuality());
  EXPECT_EQ(Screen::resolution(), glm::ivec2(345, 614));
  EXPECT_FLOAT_EQ(SavedRate(), 0.64f);
}

TEST_F(ResolutionAdjustmentTest, AFixedScaleFromTheCommandLineWins) {
  Screen::SetFixedResolutionScale(0.5f);
  StoreRate(0.8f);
  StartGame();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(270, 480));
  EXPECT_EQ(Engine::Graphics::SceneSize(), glm::ivec2(270, 480));
}

TEST_F(ResolutionAdjustmentTest, ALoadOnlyComponentAppliesTheStoredFactorOnlyIfNoneDid) {
  StoreRate(0.8f);
  auto* go = Engine::GameObject::Create("LoadOnly");
  auto* loadOnly = go->AddComponent<ResolutionAdjustment>();
  loadOnly->isLoadOnly = true;
  Frames(1);
  EXPECT_EQ(Screen::resolution(), glm::ivec2(540, 960)) << "load-only: nothing at start";
  Engine::Destroy(go);
  Frames(1);
  EXPECT_EQ(Screen::resolution(), glm::ivec2(432, 768));
  // The game scene's component finds the factor applied already.
  StartGame();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(432, 768));
}

TEST_F(ResolutionAdjustmentTest, AFailedWriteOfTheFactorIsLoggedNotThrown) {
  StartGame();
  RunMeasured({0.03f});
  // A directory where the settings file goes: every write of it fails.
  TovraStorageManager::Reset();
  std::filesystem::create_directories(
      TovraStorageManager::ToPath(TovraStorageFilename::Settings_Data));
  Engine::Log::ClearCaptured();
  NextAttempt();
  EXPECT_EQ(Screen::resolution(), glm::ivec2(432, 768));
  bool logged = false;
  for (const std::string& e : Engine::Log::Errors())
    logged = logged || e.find("Cannot store the resolution factor") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
