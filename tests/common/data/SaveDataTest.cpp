/*
 * Checks how the saved game record is created, repaired, enciphered and refused, and how temporary
 * values are kept by tag. The save tests put a record into storage or let a first Load create it,
 * then compare the copy in memory with the JSON deciphered from storage. The two may differ on
 * purpose, since repairs on load and failed saves show up on one side.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "common/data/GameSaveData.h"
#include "common/data/TemporaryData.h"
#include "engine/core/Application.h"
#include "engine/platform/Files.h"
#include "support/StorageFixture.h"

namespace {

using Project::Common::SaveData::GameSaveData;
using Project::Common::SaveData::SaveDataStore;
using TestSupport::Main;
using Tovra::Utilities::TovraCipher;

class SaveData : public TestSupport::StorageFixture {
 protected:
  // Takes plain JSON, so a test can plant records that the game's own Save would not produce.
  static void StoreRecord(const std::string& json) {
    TovraStorageManager::Save(Main, "GameData", TovraCipher::Encrypt(json));
    TovraStorageManager::Reset();
  }
  static std::string StoredJson() {
    return TovraCipher::Decrypt(TovraStorageManager::LoadList(Main).at(0).Load<std::string>());
  }
};

// The first Load itself writes a record. It stores stage 0, while the copy in memory is already
// raised to 1.
TEST_F(SaveData, FreshInstallStoresZeroAndPlaysStageOne) {
  SaveDataStore store;
  EXPECT_FALSE(store.Game().IsLoaded());
  GameSaveData& data = store.Game().Load();
  EXPECT_EQ(data.Stage, 1);
  EXPECT_EQ(data.AppVersion(), Engine::Application::version());
  const auto list = TovraStorageManager::LoadList(Main);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].tag, "GameData");
  EXPECT_EQ(StoredJson(), R"({"_ver":")" + Engine::Application::version() + R"(","_stg":0})");
}

// Load raises stages below 1 to 1 but sets no upper limit here: 100000 stays, though SetStage
// would cut it to 99999. Absent or null fields fall back to defaults, and the version becomes the
// running one.
TEST_F(SaveData, StoredStagesAreRepairedOnLoad) {
  const std::pair<const char*, int> cases[] = {
      {R"({"_ver":"0.9","_stg":-7})", 1},
      {R"({"_ver":"0.9","_stg":0})", 1},
      {R"({"_ver":"0.9","_stg":100000})", 100000},
      {R"({"_stg":42,"unknown":[1,2]})", 42},
      {R"({"_ver":null})", 1},
      {R"({})", 1},
  };
  for (auto [json, stage] : cases) {
    SCOPED_TRACE(json);
    StoreRecord(json);
    SaveDataStore store;
    const GameSaveData& data = store.Game().Load();
    EXPECT_EQ(data.Stage, stage);
    EXPECT_EQ(data.AppVersion(), Engine::Application::version());
  }
}

TEST_F(SaveData, StageChangesSaturate) {
  const std::tuple<int, int, int> cases[] = {// start, after SetStage(start), after SetNextStage
                                             {-1, 0, 1},
                                             {123456, 99999, 99999},
                                             {99998, 99998, 99999},
                                             {99999, 99999, 99999}};
  for (auto [start, set, next] : cases) {
    GameSaveData d;
    d.SetStage(start);
    EXPECT_EQ(d.Stage, set);
    d.SetNextStage();
    EXPECT_EQ(d.Stage, next);
  }
  GameSaveData d;
  // Assigning Stage directly bypasses the limit in SetStage, so SetNextStage has to cope with
  // values already above it. For INT_MAX, adding 1 before limiting would overflow a signed int.
  d.Stage = 100000;
  d.SetNextStage();
  EXPECT_EQ(d.Stage, 99999);
  d.Stage = INT_MAX;
  d.SetNextStage();
  EXPECT_EQ(d.Stage, 99999);
}

TEST_F(SaveData, EachSaveIsEncipheredAfresh) {
  SaveDataStore store;
  store.Game().Load().SetNextStage();
  store.Game().Save();
  const std::string first = TovraStorageManager::LoadRawString(Main);
  store.Game().Save();
  const std::string second = TovraStorageManager::LoadRawString(Main);
  // The record is unchanged between the saves, so the difference comes from the enciphering alone.
  EXPECT_NE(first, second);
  const std::string json = StoredJson();
  EXPECT_EQ(json, R"({"_ver":")" + Engine::Application::version() + R"(","_stg":2})");
}

TEST_F(SaveData, SecondLoadReturnsTheSameRecordWithoutStorage) {
  SaveDataStore store;
  GameSaveData* first = &store.Game().Load();
  TovraStorageManager::Reset();
  // A second Load that went back to storage would meet this text instead of a record.
  WriteText(PathOf(Main), "garbage");
  EXPECT_EQ(&store.Game().Load(), first);
}

// Covers bad encoding, bad ciphertext, wrong JSON shapes and numbers beyond int. Cut to 32 bits,
// 4294967296 would become 0 and pass as a new game.
TEST_F(SaveData, UnreadableRecordsRaiseAndWriteNothing) {
  const std::string cases[] = {
      "not base64!",
      TovraCipher::EncodeBase64(std::string(48, 'x')),
      TovraCipher::Encrypt("not json"),
      TovraCipher::Encrypt("[1,2]"),
      TovraCipher::Encrypt(R"({"_stg":"one"})"),
      TovraCipher::Encrypt(R"({"_stg":1e20})"),
      TovraCipher::Encrypt(R"({"_stg":4294967296})"),
      TovraCipher::Encrypt(R"({"_ver":3})"),
  };
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    TovraStorageManager::Save(Main, "GameData", stored);
    TovraStorageManager::Reset();
    const std::string before = ReadText(PathOf(Main));
    SaveDataStore store;
    EXPECT_ANY_THROW(store.Game().Load());
    EXPECT_FALSE(store.Game().IsLoaded());
    // Save must refuse as well after a failed Load, or defaults would replace a record that may
    // still be recoverable.
    EXPECT_ANY_THROW(store.Game().Save());
    EXPECT_EQ(ReadText(PathOf(Main)), before);
  }
}

TEST_F(SaveData, WrongKeyRaises) {
  StoreRecord(R"({"_ver":"1.0.0","_stg":5})");
  // Set after the record is stored, so writing and reading use different keys. The last Load, on
  // the same store, shows that a failure does not stick.
  setenv("GATERUNNER_CIPHER_KEY", "SomeOtherKey1234", 1);
  SaveDataStore store;
  EXPECT_ANY_THROW(store.Game().Load());
  unsetenv("GATERUNNER_CIPHER_KEY");
  EXPECT_EQ(store.Game().Load().Stage, 5);
}

TEST_F(SaveData, FailedSaveRaisesAndKeepsTheNewValueInMemory) {
  SaveDataStore store;
  store.Game().Load();
  store.Game().Data()->SetNextStage();
  Engine::Files::FailNextWrite(3, ENOSPC);
  EXPECT_THROW(store.Game().Save(), std::system_error);
  EXPECT_EQ(store.Game().Data()->Stage, 2);
  // Memory has moved on to stage 2, while storage still gives the record from the first Load.
  EXPECT_EQ(StoredJson(), R"({"_ver":")" + Engine::Application::version() + R"(","_stg":0})");
}

TEST(TemporaryData, ValuesLiveInMemoryByTag) {
  using MyLib::TemporaryData::LocalCacheManager;
  using Project::Common::TemporaryData::TemporaryDataStore;
  // The cache is static and outlives a test, so it starts from empty here.
  LocalCacheManager::Clear();
  EXPECT_THROW(LocalCacheManager::Load<int>("Debug"), std::out_of_range);
  EXPECT_EQ(LocalCacheManager::Load<int>("Debug", 4), 4);
  LocalCacheManager::Save("Debug", 7);
  EXPECT_EQ(TemporaryDataStore::GetData<int>(TemporaryDataStore::DataType::Debug), 7);
  EXPECT_THROW(LocalCacheManager::Load<std::string>("Debug"), std::bad_any_cast);
  EXPECT_TRUE(LocalCacheManager::Remove("Debug"));
  EXPECT_FALSE(LocalCacheManager::Remove("Debug"));
}

}  // namespace
