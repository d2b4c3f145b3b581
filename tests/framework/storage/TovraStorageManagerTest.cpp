/*
 * Exercises a store of tagged values held in JSON files, checking both the bytes on disk and what
 * is read back. Saves change a list in memory as well as the file, so the tests call Reset where
 * the next read has to come from disk. Damage is treated by file: Settings reads as empty, while
 * Main raises on the first access and counts as empty after that. Write failures are injected
 * through Engine::Files right before the call they are meant to hit.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/platform/Files.h"
#include "support/StorageFixture.h"

namespace {

using TestSupport::Main;
using TestSupport::Settings;
using TestSupport::StorageFixture;

// A value type of its own for Save and Load, which go through ToJson and FromJson. Both must use
// the same keys, and the order of the writes is the order in the stored text.
struct Record {
  int32_t _a = 0;
  std::string _b;
  void ToJson(OrderedJson& j) const {
    j["_a"] = _a;
    j["_b"] = _b;
  }
  void FromJson(const OrderedJson& j) {
    JsonFields::Read(j, "_a", _a);
    JsonFields::Read(j, "_b", _b);
  }
};

using Storage = StorageFixture;

// The value is encoded twice: first as {"target":[false]}, then that text as an escaped string in
// the entry's data field. The whole file is compared, so a changed key order or an added space
// fails here.
TEST_F(Storage, FirstSaveWritesOneCompactLine) {
  TovraStorageManager::Save(Settings, "EnabledBGM", false);
  EXPECT_EQ(ReadText(dataDir / "Settings_Data.tovra"),
            R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[false]}"}]})");
}

TEST_F(Storage, ResaveKeepsPlaceAndNewTagAppends) {
  TovraStorageManager::Save(Settings, "VolumeBGM", 0.5f);
  TovraStorageManager::Save(Settings, "VolumeSE", 0.8f);
  // The second save of this tag must replace the 0.5 in the first entry; removing and appending it
  // would put it behind VolumeSE.
  TovraStorageManager::Save(Settings, "VolumeBGM", 0.25f);
  TovraStorageManager::Save(Settings, "Vibration", true);
  EXPECT_EQ(ReadText(PathOf(Settings)),
            R"({"target":[{"tag":"VolumeBGM","data":"{\"target\":[0.25]}"},)"
            R"({"tag":"VolumeSE","data":"{\"target\":[0.8]}"},)"
            R"({"tag":"Vibration","data":"{\"target\":[true]}"}]})");
}

TEST_F(Storage, ValuesReadBackAfterReload) {
  // Compared for exact equality below, so the decimal written to the file has to round back to the
  // same float.
  const float odd = 0.1f + 0.2f;
  TovraStorageManager::Save(Main, "f", odd);
  TovraStorageManager::Save(Main, "s", std::string("say \"hi\" \xE9\x98\xB6 \\"));
  TovraStorageManager::Save(Main, "r", Record{7, "x"});
  // Without this the loads below could be answered from memory and would not prove that the file
  // can be parsed.
  TovraStorageManager::Reset();
  EXPECT_EQ(TovraStorageManager::Load<float>(Main, "f"), odd);
  EXPECT_EQ(TovraStorageManager::Load<std::string>(Main, "s"), "say \"hi\" \xE9\x98\xB6 \\");
  const Record r = TovraStorageManager::Load<Record>(Main, "r");
  EXPECT_EQ(r._a, 7);
  EXPECT_EQ(r._b, "x");
  EXPECT_EQ(TovraStorageManager::LoadDataSet(Main, "r")->data, R"({"target":[{"_a":7,"_b":"x"}]})");
}

TEST_F(Storage, LoadOrDefaultOfMissingFileCreatesNothing) {
  EXPECT_EQ(TovraStorageManager::LoadOrDefault(Settings, "VolumeSE", 0.8f), 0.8f);
  EXPECT_FALSE(TovraStorageManager::Exists(Settings));
  EXPECT_FALSE(std::filesystem::exists(PathOf(Settings)));
}

TEST_F(Storage, LoadOfAbsentTagIsAnError) {
  EXPECT_THROW(TovraStorageManager::Load<bool>(Settings, "EnabledSE"), StorageError);
}

TEST_F(Storage, RemoveOfAbsentTagDoesNotTouchTheFile) {
  // The spaces inside the array are deliberate: a rewrite produces compact text, so unchanged
  // bytes show that nothing was written.
  const std::string odd = R"({"target":[ {"tag":"a","data":"{\"target\":[true]}"} ]})";
  WriteText(PathOf(Main), odd);
  TovraStorageManager::Remove(Main, "missing");
  EXPECT_EQ(ReadText(PathOf(Main)), odd);
  TovraStorageManager::Remove(Main, "a");
  EXPECT_EQ(ReadText(PathOf(Main)), R"({"target":[]})");
}

TEST_F(Storage, UnreadableSettingsSilentlyGiveDefaults) {
  WriteText(PathOf(Settings), "not json at all");
  EXPECT_TRUE(TovraStorageManager::LoadOrDefault(Settings, "EnabledBGM", true));
  EXPECT_EQ(ReadText(PathOf(Settings)), "not json at all");
  // Reading left the damaged text in place; the first save replaces it with a list that holds just
  // the new entry.
  TovraStorageManager::Save(Settings, "EnabledBGM", false);
  EXPECT_FALSE(TovraStorageManager::LoadList(Settings).front().Load<bool>());
}

TEST_F(Storage, UnreadableMainFailsOnceThenCountsAsEmpty) {
  WriteText(PathOf(Main), R"({"target":[{"tag":)");
  // The failed parse leaves an empty list in memory, which is why the same question gets an answer
  // on the next line instead of a second exception.
  EXPECT_THROW(TovraStorageManager::Exists(Main, "GameData"), std::exception);
  EXPECT_FALSE(TovraStorageManager::Exists(Main, "GameData"));
  EXPECT_EQ(ReadText(PathOf(Main)), R"({"target":[{"tag":)");
  // The first write replaces the damaged file but keeps its bytes beside it.
  TovraStorageManager::Save(Main, "GameData", std::string("x"));
  const auto copies = TestSupport::DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadText(copies[0].string()), R"({"target":[{"tag":)");
  EXPECT_EQ(TovraStorageManager::LoadList(Main).size(), 1u);
}

TEST_F(Storage, WriteFailingHalfwayKeepsThePreviousFile) {
  TovraStorageManager::Save(Main, "GameData", std::string("old"));
  const std::string before = ReadText(PathOf(Main));
  // Armed only after the old value is saved and its bytes are read, so the failure hits the save
  // of "new".
  Engine::Files::FailNextWrite(10, ENOSPC);
  std::exception_ptr error;
  try {
    TovraStorageManager::Save(Main, "GameData", std::string("new"));
  } catch (...) {
    error = std::current_exception();
  }
  ASSERT_TRUE(error);
  bool told = false;
  // Returns normally for a full disk and calls the function for its message; the flag proves that
  // the call took place.
  TovraStorageManager::IsDiskFull(error, [&] {
    told = true;
    return std::string("The storage is full.");
  });
  EXPECT_TRUE(told);
  EXPECT_EQ(ReadText(PathOf(Main)), before);
  // Memory already has the new value; the disk still has the old one.
  EXPECT_EQ(TovraStorageManager::Load<std::string>(Main, "GameData"), "new");
  TovraStorageManager::Reset();
  EXPECT_EQ(TovraStorageManager::Load<std::string>(Main, "GameData"), "old");
  // The real file has no dot before its name, so a match here would be a temporary file left
  // behind by the failed write.
  for (auto& e : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(e.path().filename().string().find(".Main_Data"), std::string::npos) << e.path();
}

TEST_F(Storage, IsDiskFullRaisesOtherErrors) {
  const std::exception_ptr cases[] = {
      std::make_exception_ptr(std::system_error(EACCES, std::generic_category())),
      std::make_exception_ptr(std::runtime_error("other")),
  };
  // Anything but a full disk has to come out again, or callers would swallow unrelated errors.
  // EDQUOT, an exhausted quota, counts as full just like ENOSPC, and the message function may be
  // null.
  for (const auto& e : cases)
    EXPECT_ANY_THROW(TovraStorageManager::IsDiskFull(e, [] { return std::string(); }));
  EXPECT_NO_THROW(TovraStorageManager::IsDiskFull(
      std::make_exception_ptr(std::system_error(EDQUOT, std::generic_category())), nullptr));
}

TEST_F(Storage, RawStringsBypassTheCache) {
  TovraStorageManager::Save(Settings, "EnabledSE", true);
  TovraStorageManager::SaveRawString(Settings, R"({"target":[]})");
  EXPECT_EQ(TovraStorageManager::LoadRawString(Settings), R"({"target":[]})");
  // The raw save changed the file but not the list in memory, so the old tag is still found until
  // Reset. Code that mixes raw and tagged access has to call Reset in between.
  EXPECT_TRUE(TovraStorageManager::Exists(Settings, "EnabledSE"));
  TovraStorageManager::Reset();
  EXPECT_FALSE(TovraStorageManager::Exists(Settings, "EnabledSE"));
}

TEST_F(Storage, BackupsLiveInStoredSettings) {
  EXPECT_EQ(TovraStorageManager::BackupKey(Main, "GameData"), "Main_Data?tag=GameData");
  EXPECT_FALSE(TovraStorageManager::ExistsBackup(Main, "GameData"));
  EXPECT_EQ(TovraStorageManager::LoadBackup(Main, "GameData"), "");
  Engine::Files::FailNextWrite(0, ENOSPC);  // the storage file write fails...
  TovraStorageManager::SaveAndBackup(Main, "GameData", "value");
  // Confirms that the injected failure did hit the storage file, and that SaveAndBackup carried on
  // to the backup instead of throwing.
  EXPECT_FALSE(std::filesystem::exists(PathOf(Main)));
  EXPECT_TRUE(TovraStorageManager::ExistsBackup(Main, "GameData"));  // ...the backup does not
  EXPECT_EQ(TovraStorageManager::LoadBackup(Main, "GameData"), "value");
  EXPECT_NE(ReadText(dataDir / "prefs.json").find("Main_Data?tag=GameData"), std::string::npos);
}

// Damaged files: Main_Data raises once and is never rewritten by reading;
// Settings_Data reads as empty.
TEST_F(Storage, DamagedFilesFailCleanly) {
  // Each text breaks at another level: no JSON, cut off, wrong root, wrong list, wrong entry,
  // wrong field type, trailing text, invalid UTF-8, and nesting deep enough to strain a recursive
  // parser.
  const std::string cases[] = {
      "",
      "{\"target\":",
      "[]",
      "null",
      "{\"target\":{}}",
      "{\"target\":[1]}",
      "{\"target\":[{\"tag\":5,\"data\":\"\"}]}",
      "{\"target\":[{\"tag\":\"a\",\"data\":[]}]}",
      "{\"target\":[]}trailing",
      "{\"target\":[{\"tag\":\"\xFF\",\"data\":\"\"}]}",
      std::string(5000, '['),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)));
    // Clears the empty list remembered from the previous case; otherwise Main would not raise
    // again.
    TovraStorageManager::Reset();
    WriteText(PathOf(Main), text);
    WriteText(PathOf(Settings), text);
    EXPECT_ANY_THROW(TovraStorageManager::GetDataSetList(Main));
    EXPECT_TRUE(TovraStorageManager::GetDataSetList(Main).empty());
    EXPECT_EQ(TovraStorageManager::LoadOrDefault(Settings, "a", 0.5f), 0.5f);
    EXPECT_EQ(ReadText(PathOf(Main)), text);
    EXPECT_EQ(ReadText(PathOf(Settings)), text);
  }
}

TEST_F(Storage, DamagedValuesFailCleanly) {
  const std::string cases[] = {
      "",
      "{}",
      "{\"target\":[]}",
      "{\"target\":true}",
      "[true]",
      "{\"target\":[\"x\"]}",
      "{\"target\":[1e400]}",
      "{\"target\":[null]}",
  };
  // The file itself is well formed here, because SaveList escapes the bad text as a string. Only
  // decoding the value can fail, and it must do so for bool and float alike.
  for (const std::string& data : cases) {
    SCOPED_TRACE(data);
    TovraStorageManager::Reset();
    TovraStorageManager::SaveList(Main, {DataSet{"t", data}});
    EXPECT_ANY_THROW(TovraStorageManager::Load<bool>(Main, "t"));
    EXPECT_ANY_THROW(TovraStorageManager::Load<float>(Main, "t"));
  }
  // 1e300 is a valid JSON number but far outside int32_t, so reading _a must raise rather than
  // convert it.
  TovraStorageManager::SaveList(Main, {DataSet{"t", R"({"target":[{"_a":1e300}]})"}});
  EXPECT_ANY_THROW(TovraStorageManager::Load<Record>(Main, "t"));
}

}  // namespace
