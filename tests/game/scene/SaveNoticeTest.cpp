// The saved progress and the settings through the real game when the data directory is
// damaged, odd or failing: what the game goes back to, what it keeps, and what it tells the
// player on the notice line.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/GameTypes.h"
#include "support/StorageFixture.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;
using GameSceneTesting::GameSceneFixture;
using MyLib::SaveData::BaseSaveDataStore;
using Project::Common::SaveData::GameSaveData;
using TestSupport::Main;
// The text stops inside a string, with its quote and brackets never closed, so it cannot parse as
// JSON. The tests write it over the save, the settings or the backup alike, and compare the copy
// kept aside with it byte for byte.
constexpr const char* Torn = "{\"target\":[{\"tag\":\"GameData\",\"data\":\"not enciphered";

// Binary mode returns the bytes unchanged; a file that cannot be opened gives an empty string, so
// a comparison fails instead of the read throwing.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveNoticeTest : public GameSceneFixture {
 protected:
  // The notice line's text while it is shown, else empty.
  static std::string Notice() {
    if (!Engine::GameObject::Find("Notice")) return "";
    return Engine::GameObject::Find("NoticeText")->GetComponent<Engine::Text>()->text;
  }
  // Every notice shown within `frames`, in order.
  std::vector<std::string> NoticesWithin(int frames) {
    // The notice is sampled before each frame runs, and a text is added only when it differs from
    // the last one added. A, blank, A therefore gives {A}, while A, B, A gives all three.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      const std::string text = Notice();
      if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
      Frames(1);
    }
    return seen;
  }
  // Counts lines, not occurrences: a line that holds `part` twice still adds 1.
  static size_t LogLinesWith(const std::vector<std::string>& lines, const std::string& part) {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  void DamageSave() {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Reset
    // makes storage forget what it had loaded. The backup is left as it was.
    std::ofstream(TovraStorageManager::ToPath(Main)) << Torn;
    TovraStorageManager::Reset();
  }
  // The stage that storage holds now, read the way a fresh start reads it.
  static int StoredStage() {
    // Expects the game's record to be first in the list; an empty list makes at(0) throw, which
    // fails the test.
    const auto list = TovraStorageManager::LoadList(Main);
    GameSaveData data;
    data.FromJson(BaseSaveDataStore::ParseRecord(list.at(0).Load<std::string>()));
    return data.Stage;
  }
  // The backup holds the one record by itself, not a list, so its text goes straight to
  // ParseRecord.
  static int BackupStage() {
    GameSaveData data;
    data.FromJson(
        BaseSaveDataStore::ParseRecord(TovraStorageManager::LoadBackup(Main, "GameData")));
    return data.Stage;
  }
  // Needs a booted scene that still shows the play button. It stops on the result screen with OK
  // untouched, so callers can see what was saved before that tap.
  void ClearStage() {
    Tap("PlayButton");
    Game()->GameOver(true);
    Frames(1);
  }
  // The program closed and started again on `dir`, as a player would.
  void RestartOn(const fs::path& dir) {
    // The order matters: the old engine ends while dataDir still names its directory, then storage
    // forgets its state, and only then does the next engine start on `dir`. Types must be
    // registered before the caller's Boot loads the scene. `events` is not cleared, so it goes on
    // collecting over the restart.
    runtime.reset();
    TovraStorageManager::Reset();
    dataDir = dir;
    StartRuntime();
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
    Engine::Services::Provide(std::make_unique<GameSceneTesting::RecordingAnalytics>(&events));
  }
};

TEST_F(SaveNoticeTest, ADamagedSaveGoesBackToTheLastSavedStageAndSaysSo) {
  StoreStage(5);
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 5);
  EXPECT_EQ(Notice(), "The save was damaged.\nIt went back to stage 5 (from its backup).");
  EXPECT_EQ(StoredStage(), 5);  // repaired on disk at once
  const auto copies = TestSupport::DamagedCopies();
  ASSERT_EQ(copies.size(), 1u) << "one copy, by one owner";
  EXPECT_EQ(ReadText(copies[0]), Torn);
}

TEST_F(SaveNoticeTest, ADamagedSaveWithoutBackupStartsAgainAndSaysSo) {
  // No stage was stored first, so there is no backup to go back to.
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  EXPECT_EQ(Notice(), "The save was damaged.\nPlay starts again from stage 1.");
}

TEST_F(SaveNoticeTest, AnUnfinishedSaveNewerThanTheBackupIsRecoveredFirst) {
  StoreStage(5);
  GameSaveData newer;
  // 7 against the backup's 5 shows which source was used: a recovery that tried the backup first
  // would end at stage 5.
  newer.Stage = 7;
  OrderedJson j = OrderedJson::object();
  newer.ToJson(j);
  const std::string list = TovraStorageManager::Serialize(
      {DataSet::CreateInstance("GameData", Tovra::Utilities::TovraCipher::Encrypt(j.dump()))});
  // Two leftovers of a save in progress: one whole, one cut after 30 characters. Recovery has to
  // pass over the cut one, take stage 7 from the whole one, and leave neither behind.
  std::ofstream(dataDir / ".Main_Data.tovra.k1ll3d") << list;
  std::ofstream(dataDir / ".Main_Data.tovra.t0rn00") << list.substr(0, 30);
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 7);
  EXPECT_EQ(Notice(), "The save was damaged.\nIt went back to stage 7 (from an unfinished save).");
  EXPECT_TRUE(Engine::Files::LeftoverTemporaryFiles(TovraStorageManager::ToPath(Main)).empty());
}

TEST_F(SaveNoticeTest, AClearIsSavedWhenTheResultShowsAndOkOnlyMovesOn) {
  StoreStage(3);
  Boot();
  ClearStage();
  // Clearing stage 3 has already put 4 in both the file and the backup, before OK is tapped.
  EXPECT_EQ(StoredStage(), 4);
  EXPECT_EQ(BackupStage(), 4);
  EXPECT_EQ(events.back().second, "Level_003");  // the stage just played
  ASSERT_TRUE(PressOkAndReload());
  // Still 4: a second advance on OK would show here as 5.
  EXPECT_EQ(SavedStage(), 4);
  EXPECT_EQ(StoredStage(), 4);

  ClearStage();
  RestartOn(dataDir);  // closed on the result screen
  Boot();
  EXPECT_EQ(SavedStage(), 5);
}

TEST_F(SaveNoticeTest, AFailingSaveIsToldOnceWithItsReason) {
  const struct {
    int error;
    const char* notice;
  } cases[] = {
      {ENOSPC, "Progress cannot be saved:\nthe disk is full."},
      {EACCES, "Progress cannot be saved:\nno permission."},
      {EROFS, "Progress cannot be saved:\nno permission."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    // Run by hand so each case starts on a fresh fixture; the pair stays balanced with the SetUp
    // before the test and the TearDown after it.
    TearDown();
    SetUp();
    StoreStage(2);
    Boot();
    Engine::Files::FailNextWrite(0, c.error);
    ClearStage();
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(SavedStage(), 3);  // play goes on from memory
    ASSERT_TRUE(PressOkAndReload());
    // Armed again because the first clear used up the first failure. Two failed saves then give
    // two error lines, but the player's notice is logged only once.
    Engine::Files::FailNextWrite(0, c.error);
    ClearStage();
    std::string logged = c.notice;  // the log has it on one line
    std::replace(logged.begin(), logged.end(), '\n', ' ');
    EXPECT_EQ(LogLinesWith(Engine::Log::Warnings(), logged), 1u);
    EXPECT_EQ(LogLinesWith(Engine::Log::Errors(), "could not be written"), 2u);
  }
}

TEST_F(SaveNoticeTest, ADataFolderThatIsNotADirectoryPlaysOnAndSaysProgressCannotBeSaved) {
  const fs::path file = dataDir.string() + "-file";
  std::ofstream(file) << "not a folder";
  // Removed here because RestartOn makes dataDir name the plain file, and the fixture's own
  // clean-up would no longer reach this directory.
  fs::remove_all(dataDir);
  RestartOn(file);
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  EXPECT_EQ(Notice(), "Progress cannot be saved:\nthe data folder is not a directory.");
  EXPECT_EQ(LogLinesWith(Engine::Log::Errors(), "cannot be read"), 0u);
}

TEST_F(SaveNoticeTest, ASaveThatIsNotAFileIsRefusedWithoutStallingAndSaysWhy) {
  // Opening a named pipe for reading blocks until something opens it for writing. Loading must
  // therefore look at the file's type first, or this test would hang in Boot.
  ASSERT_EQ(mkfifo(TovraStorageManager::ToPath(Main).c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(TovraStorageManager::ToPath(TovraStorageFilename::Settings_Data).c_str(), 0644),
            0);
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  EXPECT_EQ(Notice(),
            "The save could not be read: the file is not a regular file.\n"
            "Play starts again from stage 1.");
  EXPECT_TRUE(fs::is_regular_file(TovraStorageManager::ToPath(Main)));  // replaced
}

TEST_F(SaveNoticeTest, ASaveLinkThatCannotBeFollowedGoesBackToItsBackupAndSaysSo) {
  const struct {
    const char* name;
    // The looping target points back at the save through the link made below, so following it
    // never ends; the dangling one names a folder that does not exist.
    const char* target;
  } cases[] = {{"looping", "Main_Data.tovra.loop"}, {"dangling", "gone/Main_Data.tovra"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StoreStage(10);
    const fs::path save = TovraStorageManager::ToPath(Main);
    fs::remove(save);
    fs::create_symlink(c.target, save);
    fs::create_symlink("Main_Data.tovra", dataDir / "Main_Data.tovra.loop");
    Boot();
    EXPECT_EQ(SavedStage(), 10);
    EXPECT_EQ(Notice(),
              "The save could not be read: the file is a link that cannot be followed.\n"
              "It went back to stage 10 (from its backup).");
    // symlink_status does not follow links, so a link left in place would fail here even if it led
    // to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));  // repaired on disk at once
    EXPECT_EQ(StoredStage(), 10);
    EXPECT_EQ(BackupStage(), 10);
    const auto copies = TestSupport::DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::read_symlink(copies[0]), c.target);  // the link itself is kept aside
  }
}

TEST_F(SaveNoticeTest, DamagedSettingsAndADamagedBackupAreToldOnceAndPlayKeepsTheStage) {
  const struct {
    fs::path file;
    const char* notice;
  } cases[] = {
      {TovraStorageManager::ToPath(TovraStorageFilename::Settings_Data),
       "The settings could not be read and were reset"},
      {"prefs.json", "The save's backup was damaged; the next save writes it again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    TearDown();
    SetUp();
    StoreStage(3);
    // Only the file name is taken from the case: its full path was built before the loop, when
    // dataDir could be another directory than the one this round's SetUp made.
    std::ofstream(dataDir / c.file.filename()) << Torn;
    RestartOn(dataDir);
    Boot();
    EXPECT_EQ(SavedStage(), 3);
    EXPECT_EQ(NoticesWithin(600), std::vector<std::string>{c.notice});
    ClearStage();
    EXPECT_EQ(BackupStage(), 4);  // the next save wrote the backup again
    ASSERT_TRUE(PressOkAndReload());
    // Gives the reloaded scene time to tell the notice again; the count below must stay at 1.
    Frames(300);
    EXPECT_EQ(LogLinesWith(Engine::Log::Warnings(), c.notice), 1u);
  }
}

TEST_F(SaveNoticeTest, AnUnreadableSaveThatCannotBeReplacedSaysBoth) {
  // A directory stands where the save belongs, so both reading and writing fail, and the two
  // notices must come one after the other in this order.
  fs::create_directory(TovraStorageManager::ToPath(Main));
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  EXPECT_EQ(NoticesWithin(600), (std::vector<std::string>{
                                    "The save could not be read: the file is not a regular file.\n"
                                    "Play starts again from stage 1.",
                                    "Progress cannot be saved:\nthe file is not a regular file."}));
}

TEST_F(SaveNoticeTest, WronglyTypedSettingsStartTheGameWithTheirDefaults) {
  // Each record is valid JSON whose value has the wrong type, such as the text "loud" for a
  // volume. Each one falls back by itself and gives its own warning.
  TovraStorageManager::SaveList(TovraStorageFilename::Settings_Data,
                                {{"Vibration", R"({"target":[1.5]})"},
                                 {"VolumeBGM", R"({"target":["loud"]})"},
                                 {"EnabledSE", R"({"target":[0]})"}});
  TovraStorageManager::Reset();
  Boot();
  EXPECT_TRUE(VibrationManager::Instance()->IsEnable);
  EXPECT_EQ(LogLinesWith(Engine::Log::Warnings(), "'Vibration' cannot be read"), 1u);
  EXPECT_EQ(LogLinesWith(Engine::Log::Warnings(), "'VolumeBGM' cannot be read"), 1u);
  EXPECT_EQ(LogLinesWith(Engine::Log::Warnings(), "'EnabledSE' cannot be read"), 1u);
}

TEST_F(SaveNoticeTest, ASettingsWriteFailingOnCloseClosesTheDialogResumesAndSaysSo) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    TearDown();
    SetUp();
    Boot();
    Tap("SetupButton");
    ASSERT_TRUE(
        runtime->RunUntil([] { return Engine::GameObject::Find("CloseButton") != nullptr; }, 60));
    Frames(30);
    Tap("VibrationToggle");  // off
    // Armed after the toggle is tapped and just before closing, so the write that fails is the one
    // closing makes.
    Engine::Files::FailNextWrite(0, ENOSPC);
    if (byBackKey) {
      Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
      Frames(2);
    } else {
      Tap("CloseButton");
    }
    ASSERT_TRUE(runtime->RunUntil(
        [] { return !Engine::SceneManager::GetSceneByName("SetupDialog"); }, 120));
    Frames(2);
    // The failed write must not leave the game paused behind the closed dialog.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Notice(), "The settings could not be saved:\nthe disk is full.");
    EXPECT_FALSE(VibrationManager::Instance()->IsEnable);  // holds for this run
  }
}

// A copy of the real content whose stage table gained a final newline in an editor.
class EditedTableTest : public GameSceneFixture {
 protected:
  fs::path ContentDir() const override { return content; }
  void SetUp() override {
    content = TestSupport::MakeTempDir("content");
    // A real copy, not links, because the next line appends to the table and must not change the
    // shipped content.
    fs::copy(GATERUNNER_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "MasterData/StageData.txt", std::ios::app) << "\r\n";
    // Comes last: the base SetUp may ask ContentDir for the path, so the copy has to be ready by
    // then.
    GameSceneFixture::SetUp();
  }
  void TearDown() override {
    // The engine ends before the content it runs on is deleted.
    GameSceneFixture::TearDown();
    fs::remove_all(content);
  }
  fs::path content;
};

TEST_F(EditedTableTest, ATrailingNewlineInTheStageTableStillLoadsTheStage) {
  StoreStage(2);
  Boot();
  EXPECT_EQ(Project::Game::Director::Instance()->GameResources()->StageId, 2);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

}  // namespace
