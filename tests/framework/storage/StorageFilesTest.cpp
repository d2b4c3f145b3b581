// The storage files as a damaged or odd data directory presents them: copies of damaged files,
// temporary files left by interrupted writes, special and oversized files, wrongly typed
// settings, and the reason a failure is put in words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoredSettings.h"
#include "support/StorageFixture.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::Main;
using TestSupport::Settings;
using TestSupport::StorageFixture;
// JSON cut off inside a record, as an interrupted write would leave it, so it cannot parse.
constexpr const char* Torn = R"({"target":[{"tag":)";

// The tests often write the files behind the storage manager's back. Where it may already hold a
// file's content, Reset has to come first, or the change on disk would go unseen.
class StorageFiles : public StorageFixture {
 protected:
  // A temporary file as WriteFileAtomic names it, with the given age in seconds.
  fs::path Leftover(TovraStorageFilename file, const std::string& suffix, const std::string& text,
                    int ageSeconds) {
    // A dot, the file's name, .tovra. and a suffix, which is six letters or digits in these tests.
    const fs::path p = dataDir / ("." + TovraStorageManager::FileName(file) + ".tovra." + suffix);
    WriteText(p.string(), text);
    // The modification time is moved back because recovery goes by age.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    return p;
  }
  size_t LeftoverCount(TovraStorageFilename file) {
    return Engine::Files::LeftoverTemporaryFiles(PathOf(file)).size();
  }
  // A complete file text with a single GameData record, for leftovers that can be read back.
  static std::string ListWith(const std::string& value) {
    return TovraStorageManager::Serialize({DataSet::CreateInstance("GameData", value)});
  }
  // Makes the next write fail with the given errno and returns the words for it. If Save does not
  // throw, the text returned matches no expected reason, so the caller's check fails.
  std::string FailingSaveReason(int error) {
    Engine::Files::FailNextWrite(0, error);
    try {
      TovraStorageManager::Save(Main, "GameData", std::string("x"));
    } catch (...) {
      return TovraStorageManager::FailureReason(std::current_exception());
    }
    return "no failure";
  }
};

TEST_F(StorageFiles, ADamagedFileIsCopiedOnceWithTheTimeAndOnlyTheNewestCopiesStay) {
  // The loop variable is the last digit of the day, 00 to 06. With the copy of the torn file there
  // are eight; five stay, so 00, 01 and 02 go and 03 is the oldest left.
  for (int i = 0; i < 7; ++i)
    WriteText(PathOf(Main) + ".damaged-2020010" + std::to_string(i) + "T000000Z", "old");
  WriteText(PathOf(Main), Torn);
  // Even the question whether a record exists throws on a damaged file, so the caller cannot take
  // the damage for a record that was never saved.
  EXPECT_THROW(TovraStorageManager::Exists(Main, "GameData"), std::exception);
  TovraStorageManager::Save(Main, "GameData", std::string("x"));
  TovraStorageManager::Save(Main, "GameData", std::string("y"));  // the file is sound now

  const auto copies = TestSupport::DamagedCopies();
  ASSERT_EQ(copies.size(), TovraStorageManager::KeptDamagedCopies);
  EXPECT_EQ(ReadText(copies.back().string()), Torn);  // the newest, named by today's time
  EXPECT_EQ(copies.front().filename().string(), "Main_Data.tovra.damaged-20200103T000000Z");
}

TEST_F(StorageFiles, ARecordMarkedDamagedIsCopiedBeforeItIsReplaced) {
  TovraStorageManager::Save(Main, "GameData", std::string("undecipherable"));
  const std::string before = ReadText(PathOf(Main));
  // The file itself parses, so the storage cannot see that its value is useless; the caller has to
  // say so. The next save then copies the file before writing over it.
  TovraStorageManager::MarkDamaged(Main);
  TovraStorageManager::Save(Main, "GameData", std::string("repaired"));
  const auto copies = TestSupport::DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadText(copies[0].string()), before);
}

TEST_F(StorageFiles, LeftoverTemporaryFilesGoWhenTheFileReadsAndAfterEachWrite) {
  TovraStorageManager::Save(Main, "GameData", std::string("kept"));
  // Complete and newer than the file, yet it must lose: as long as the file itself reads, its own
  // value counts and the leftover is deleted.
  Leftover(Main, "aB3dE9", ListWith("newer"), 0);
  Leftover(Settings, "Qw12Er", "{", 0);
  // Makes the manager forget the list it holds, so that the load reads the file again and sweeps.
  TovraStorageManager::Reset();
  EXPECT_EQ(TovraStorageManager::Load<std::string>(Main, "GameData"), "kept");
  EXPECT_EQ(LeftoverCount(Main), 0u);
  EXPECT_EQ(LeftoverCount(Settings), 1u);  // not read yet
  TovraStorageManager::Save(Settings, "Vibration", true);
  EXPECT_EQ(LeftoverCount(Settings), 0u);
}

TEST_F(StorageFiles, ADamagedFileKeepsItsLeftoversForRecoveryNewestCompleteFirst) {
  WriteText(PathOf(Main), Torn);
  Leftover(Main, "old111", ListWith("older"), 30);
  Leftover(Main, "new222", ListWith("newer"), 20);
  // The ages are 30, 20 and 10 seconds. The newest does not parse and is left out, which gives
  // newer, then older.
  Leftover(Main, "torn33", Torn, 10);  // the newest, cut short by the kill
  // A failed read must leave the leftovers alone, since they may hold the only complete data. They
  // go once a good file has been written.
  EXPECT_THROW(TovraStorageManager::Exists(Main, "GameData"), std::exception);
  const auto lists = TovraStorageManager::LoadLeftoverLists(Main);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].at(0).Load<std::string>(), "newer");
  EXPECT_EQ(lists[1].at(0).Load<std::string>(), "older");
  TovraStorageManager::Save(Main, "GameData", std::string("repaired"));
  EXPECT_EQ(LeftoverCount(Main), 0u);
}

TEST_F(StorageFiles, StoredSettingsSweepTheirLeftoversWhenOpened) {
  WriteText((dataDir / ".prefs.json.Zx81Yy").string(), "{\"a\":");
  // Opening is enough for the sweep; no setting has to be read or written first.
  Engine::StoredSettings::Open(dataDir);
  EXPECT_TRUE(Engine::Files::LeftoverTemporaryFiles(dataDir / "prefs.json").empty());
}

TEST_F(StorageFiles, SpecialAndOversizedFilesAreRefusedBeforeReading) {
  ASSERT_EQ(mkfifo(PathOf(Main).c_str(), 0644), 0);  // would block a plain open
  EXPECT_THROW(TovraStorageManager::LoadList(Main), StorageError);
  fs::remove(PathOf(Main));
  fs::create_directory(PathOf(Main));
  EXPECT_THROW(TovraStorageManager::LoadList(Main), StorageError);
  fs::remove(PathOf(Main));
  // One byte over the limit.
  WriteText(PathOf(Main), std::string(TovraStorageManager::MaxFileBytes + 1, ' '));
  EXPECT_THROW(TovraStorageManager::LoadList(Main), StorageError);

  ASSERT_EQ(mkfifo(PathOf(Settings).c_str(), 0644), 0);
  // Where a list load throws, a setting falls back to the default given, so an unreadable settings
  // file does not stop its caller.
  EXPECT_TRUE(TovraStorageManager::LoadOrDefault(Settings, "Vibration", true));
}

TEST_F(StorageFiles, DeepNestingIsRefusedAtTheBound) {
  // Exactly at the size limit and not over it, so it is the nesting that gets refused. Without a
  // bound, a recursive parser could run out of stack on it.
  const std::string brackets(TovraStorageManager::MaxFileBytes, '[');
  WriteText(PathOf(Main), brackets);
  EXPECT_THROW(TovraStorageManager::LoadList(Main), std::exception);
  // The same inside a stored value.
  const std::string deepValue = std::string(1000, '[') + std::string(1000, ']');
  // The file around the value is sound and the brackets are balanced, so depth is the only thing
  // wrong.
  WriteText(PathOf(Settings), TovraStorageManager::Serialize({{"Vibration", deepValue}}));
  EXPECT_TRUE(TovraStorageManager::LoadOrDefault(Settings, "Vibration", true));
}

TEST_F(StorageFiles, EveryWronglyTypedSettingFallsBackToItsDefaultWithAWarning) {
  // Each setting the game stores, holding a value of another type.
  const struct {
    const char* tag;
    // The record's value as a JSON text of its own, kept as a string inside the file. Among the
    // cases, 1e300 is a proper number but too large for a float, and an empty list has no value to
    // read.
    const char* data;
  } cases[] = {
      {"Vibration", R"({"target":[1.5]})"},  {"EnabledBGM", R"({"target":["yes"]})"},
      {"EnabledSE", R"({"target":[]})"},     {"EnabledVoice", R"({"target":null})"},
      {"VolumeBGM", R"({"target":[true]})"}, {"VolumeSE", R"({"target":[1e300]})"},
      {"VolumeVoice", R"({"target":[{}]})"}, {"SavedRate", R"(not json)"},
  };
  TovraStorageManager::DataSetList list;
  // All bad records share one well-formed file, so each setting must fail alone without spoiling
  // the others.
  for (const auto& c : cases) list.push_back({c.tag, c.data});
  WriteText(PathOf(Settings), TovraStorageManager::Serialize(list));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string tag = c.tag;
    // The type of the default decides what the stored value must be: flags are read as bool,
    // volumes and the rate as float.
    const bool isFlag = tag == "Vibration" || tag.starts_with("Enabled");
    // Cleared for each setting, so the one warning counted below belongs to this tag.
    Engine::Log::ClearCaptured();
    if (isFlag) {
      EXPECT_TRUE(TovraStorageManager::LoadOrDefault(Settings, tag, true));
    } else {
      EXPECT_EQ(TovraStorageManager::LoadOrDefault(Settings, tag, 0.75f), 0.75f);
    }
    ASSERT_EQ(Engine::Log::Warnings().size(), 1u);
    EXPECT_NE(Engine::Log::Warnings()[0].find(tag), std::string::npos);
  }
}

TEST_F(StorageFiles, AFailureIsPutInPlainWords) {
  const struct {
    // The errno of the failed write. Several share one reason: a used-up quota, EDQUOT, reads as a
    // full disk, and a read-only file system, EROFS, as a lack of permission.
    int error;
    const char* reason;
  } cases[] = {
      {ENOSPC, "the disk is full"},
      {EDQUOT, "the disk is full"},
      {EACCES, "no permission"},
      {EROFS, "no permission"},
      {ENOTDIR, "the data folder is not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(FailingSaveReason(c.error), c.reason);
  }
  WriteText(PathOf(Main), Torn);
  // Drops whatever the saves above left in memory, so that the torn file is really read.
  TovraStorageManager::Reset();
  try {
    TovraStorageManager::LoadDataSet(Main, "GameData");
    ADD_FAILURE() << "a torn file read";
  } catch (...) {
    EXPECT_EQ(TovraStorageManager::FailureReason(std::current_exception()), "the file is damaged");
  }
}

}  // namespace
