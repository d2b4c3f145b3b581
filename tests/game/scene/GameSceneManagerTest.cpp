// One attempt through the real engine on the real content: waiting, the play button, the
// outcome, the result screen's OK and the reload that follows.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/storage/TovraStorageManager.h"
#include "framework/ui/ApplicationExitConfirmDialog.h"
#include "tests/game/scene/GameSceneFixture.h"

using Engine::ProgressionStatus;
using GameSceneTesting::GameSceneFixture;
using Project::Game::GameState;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

class GameSceneManagerTest : public GameSceneFixture {};

TEST_F(GameSceneManagerTest, PlayButtonStartsTheRunAndTheFirstOutcomeStands) {
  StoreStage(7);
  Boot();
  EXPECT_EQ(Game()->State, GameState::Wait);
  Game()->GameOver(true);  // before the play button: ignored
  EXPECT_EQ(Game()->State, GameState::Wait);

  Tap("PlayButton");
  EXPECT_EQ(Game()->State, GameState::Play);
  EXPECT_EQ(Engine::GameObject::Find("PlayButton"), nullptr);

  Game()->GameOver(false);
  Game()->GameOver(true);  // too late: the failure stands
  EXPECT_EQ(Game()->State, GameState::Result);
  EXPECT_NE(Engine::GameObject::Find("ResultFailure"), nullptr);
  EXPECT_EQ(Engine::GameObject::Find("ResultSuccess"), nullptr);
  const decltype(events) expected = {{ProgressionStatus::Start, "Level_007"},
                                     {ProgressionStatus::Fail, "Level_007"}};
  EXPECT_EQ(events, expected);
}

TEST_F(GameSceneManagerTest, StageLabelShowsTheSavedNumber) {
  StoreStage(1234);
  Boot();
  auto* label = Engine::GameObject::Find("StageLabel")->GetComponent<Engine::Text>();
  EXPECT_EQ(label->text, "阶段 1234");
  Tap("PlayButton");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().second, "Level_1234");
}

TEST_F(GameSceneManagerTest, FailureThenOkReplaysTheStageAndWritesNothing) {
  StoreStage(2);
  Boot();
  const auto file = TovraStorageManager::ToPath(TovraStorageFilename::Main_Data);
  const std::string stored = ReadFile(file);
  Tap("PlayButton");
  Game()->GameOver(false);
  ASSERT_TRUE(PressOkAndReload());
  EXPECT_EQ(SavedStage(), 2);
  EXPECT_EQ(ReadFile(file), stored);
  EXPECT_EQ(Project::Game::Director::Instance()->GameResources()->StageId, 2);
  EXPECT_EQ(Game()->State, GameState::Wait);
}

TEST_F(GameSceneManagerTest, SuccessThenOkAdvancesAndSaves) {
  const struct { int stored, next; } cases[] = {{1, 2}, {3, 4}, {99999, 99999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    StoreStage(c.stored);
    Boot();
    Tap("PlayButton");
    Game()->GameOver(true);
    ASSERT_TRUE(PressOkAndReload());
    EXPECT_EQ(SavedStage(), c.next);
    TovraStorageManager::Reset();
    auto reread =
        MyLib::SaveData::BaseSaveDataStore::LoadCore<Project::Common::SaveData::GameSaveData>(
            TovraStorageFilename::Main_Data, "GameData");
    EXPECT_EQ(reread->Stage, c.next);
  }
}

TEST_F(GameSceneManagerTest, ASecondNextStageIsIgnored) {
  StoreStage(1);
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  Game()->NextStage();
  Game()->NextStage();
  ASSERT_TRUE(
      runtime->RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; }, 240));
  EXPECT_EQ(SavedStage(), 2);
}

TEST_F(GameSceneManagerTest, BackKeyDoesNothingDuringFadeInOrOnTheResult) {
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return GameSceneManager::ExistsInstance() && Game()->UiEventSystem != nullptr; }, 60));
  const int scenes = Engine::SceneManager::sceneCount();
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);  // still fading in
  Frames(2);
  EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes);
  ASSERT_TRUE(WaitForPlayButton());
  Tap("PlayButton");
  Game()->GameOver(true);
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  Frames(5);
  EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

TEST_F(GameSceneManagerTest, NoDispatchBetweenLoadSceneAndInitialize) {
  StoreStage(1);
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  Tap("OkButton");
  // From the fade-out to the next Initialize the stage scene goes away and Main is rebuilt;
  // every frame in between must run without reaching a player or stage.
  bool sawGap = false;
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        if (!GameSceneManager::ExistsInstance() || Game()->State != GameState::Wait) sawGap = true;
        return sawGap && Engine::GameObject::Find("PlayButton") != nullptr;
      },
      240));
  EXPECT_TRUE(sawGap);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

TEST_F(GameSceneManagerTest, BackKeyWhileWaitingOpensTheExitDialogThatPausesTheGame) {
  Boot();
  const int scenes = Engine::SceneManager::sceneCount();
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 60));
  Frames(30);
  EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes + 1);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the dialog pauses the game through the Director";
  // The back key again closes the dialog, which gives the time back once its scene is gone.
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return !Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 120));
  Frames(2);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Engine::Application::QuitRequested());
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

TEST_F(GameSceneManagerTest, SettingsButtonOpensTheSettingsDialog) {
  Boot();
  Tap("SetupButton");
  ASSERT_TRUE(
      runtime->RunUntil([&] { return Engine::SceneManager::GetSceneByName("SetupDialog"); }, 60));
  Frames(30);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

// The result's OK reloads Main while an exit dialog, the fade-out and a back action are alive:
// the callbacks they hold into the old scene must find nothing, not freed memory.
TEST_F(GameSceneManagerTest, ReloadUnderADialogAFadeAndABackActionLeavesNothingDangling) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  Tap("OkButton");  // the fade-out, then the reload
  MyLib::UI::ApplicationExitConfirmDialog::OpenDialog(Game()->UiEventSystem);
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  Frames(2);
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  Engine::Time::SetTimeScale(1);
  ASSERT_TRUE(WaitForPlayButton());
  Frames(60);
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  Frames(30);
  EXPECT_FALSE(Engine::Application::QuitRequested());
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

// The exit dialog's close action stays on the back-key stack when a reload takes its scene: the
// first back key on the new Main must still open the exit dialog, not run the dead action.
TEST_F(GameSceneManagerTest, TheFirstBackKeyAfterAReloadUnderTheExitDialogOpensItAgain) {
  Boot();
  Tap("PlayButton");
  Game()->GameOver(true);
  GameSceneManager* before = Game();
  Tap("OkButton");  // the fade-out, then the reload
  MyLib::UI::ApplicationExitConfirmDialog::OpenDialog(Game()->UiEventSystem);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 60));
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        return GameSceneManager::ExistsInstance() && Game() != before &&
               Engine::GameObject::Find("PlayButton") != nullptr;
      },
      240));
  ASSERT_EQ(Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"), nullptr);
  Frames(60);  // the fade-in gives the back key back
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  EXPECT_TRUE(runtime->RunUntil(
      [&] { return Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 60));
  EXPECT_TRUE(Engine::Log::Errors().empty());
}
