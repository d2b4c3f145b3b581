/*
 * Checks how an enciphered stage table gets from a content directory into a MasterDataStore.
 * WriteTable puts a stored string where the store looks for it, LoadAll drives the runtime until
 * the load ends, and the tests then inspect the rows, the completion flag and the captured errors.
 * A good table completes sorted by id, while a damaged, missing or out-of-range one never calls
 * back. The last two tests leave the written table aside for a generic row type and the shipped
 * content.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/data/MasterDataStore.h"
#include "support/EngineFixture.h"

namespace {

using Project::Common::MasterData::MasterDataStore;
using Tovra::Utilities::TovraCipher;

// A content directory written per test, holding one stage table.
class MasterData : public TestSupport::EngineFixture {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the directory is filled before
  // SetUp can ask for ContentDir.
  MasterData() : _content(TestSupport::MakeTempDir("content")) {
    std::filesystem::create_directories(_content / "MasterData");
    std::ofstream(_content / "project.json") << R"({"layers":{},"tags":[]})";
  }
  ~MasterData() override { std::filesystem::remove_all(_content); }
  std::filesystem::path ContentDir() const override { return _content; }

  void WriteTable(const std::string& stored) {
    std::ofstream(_content / "MasterData" / "StageData.txt", std::ios::binary) << stored;
  }
  // Runs LoadAll to the end; true when its callback came.
  bool LoadAll(MasterDataStore& store) {
    bool done = false;
    store.LoadAll([&] { done = true; });
    // A failed load never calls back, so the wait also ends when no asset is pending; the caller
    // tells the two apart by `done`.
    runtime->RunUntil([&] { return done || Engine::Assets::PendingCount() == 0; }, 120);
    return done;
  }

  std::filesystem::path _content;
};

std::vector<int> Ids(const MasterDataStore& store) {
  std::vector<int> ids;
  for (const auto& r : store.Stage().GetAllData()) ids.push_back(r.Id());
  return ids;
}

TEST_F(MasterData, TableLoadsSortedById) {
  WriteTable(TovraCipher::Encrypt(R"([{"_id":3},{"_id":1},{"_id":2,"_name":"x"}])"));
  MasterDataStore store;
  bool done = false;
  store.LoadAll([&] { done = true; });
  EXPECT_FALSE(done);  // the asset arrives in a later frame
  ASSERT_TRUE(runtime->RunUntil([&] { return done; }, 60));
  EXPECT_TRUE(store.IsLoadedAll);
  EXPECT_EQ(Ids(store), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(store.Stage().DataCount(), 3);
  ASSERT_NE(store.Stage().GetData(2), nullptr);
  EXPECT_EQ(store.Stage().GetData(2)->Id(), 2);
  EXPECT_EQ(store.Stage().GetData(0), nullptr);
  // The store keeps its own rows and has let go of the text asset by the time it calls back.
  EXPECT_EQ(Engine::Assets::RefCount("MasterData/StageData.txt"), 0);

  // Loaded tables are not read again: the callback comes before LoadAll returns.
  std::filesystem::remove(_content / "MasterData" / "StageData.txt");
  bool again = false;
  store.LoadAll([&] { again = true; });
  EXPECT_TRUE(again);
  EXPECT_EQ(Engine::Assets::PendingCount(), 0);
}

TEST_F(MasterData, CopiesDoNotChangeTheTable) {
  WriteTable(TovraCipher::Encrypt(R"([{"_id":1}])"));
  MasterDataStore store;
  ASSERT_TRUE(LoadAll(store));
  // Clearing this vector must leave the store's single row in place, which also makes id 1 the one
  // possible random pick below.
  auto copy = store.Stage().GetAllData();
  copy.clear();
  EXPECT_EQ(store.Stage().DataCount(), 1);
  EXPECT_EQ(store.Stage().GetRandomData()->Id(), 1);
}

// An empty array is a valid file, so the callback comes, yet IsLoaded stays false without a row
// and a random pick gives null.
TEST_F(MasterData, EmptyTableLoadsAsNotLoaded) {
  WriteTable(TovraCipher::Encrypt("[]"));
  MasterDataStore store;
  ASSERT_TRUE(LoadAll(store));
  EXPECT_EQ(store.Stage().DataCount(), 0);
  EXPECT_FALSE(store.Stage().IsLoaded());
  EXPECT_EQ(store.Stage().GetRandomData(), nullptr);
}

TEST_F(MasterData, DamagedTablesNeverComplete) {
  // The first four strings are not made by Encrypt. The other five decipher, but hold an object
  // instead of an array, a number instead of a row, an id as text, extra text after the array, or
  // null.
  const std::string cases[] = {
      "",
      "plain [{\"_id\":1}]",
      "[{\"_id\":1}]",
      TovraCipher::EncodeBase64(std::string(64, 'k')),
      TovraCipher::Encrypt("{\"_id\":1}"),
      TovraCipher::Encrypt("[1]"),
      TovraCipher::Encrypt("[{\"_id\":\"1\"}]"),
      TovraCipher::Encrypt("[{\"_id\":1}] , \"x\": 1"),
      TovraCipher::Encrypt("null"),
  };
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    WriteTable(stored);
    // Without this, an error logged for an earlier case would satisfy the check for this one.
    Engine::Log::ClearCaptured();
    MasterDataStore store;
    EXPECT_FALSE(LoadAll(store));
    EXPECT_FALSE(store.IsLoadedAll);
    EXPECT_FALSE(store.Stage().DataList().has_value());
    EXPECT_FALSE(Engine::Log::Errors().empty());
  }
}

TEST_F(MasterData, StageNumbersOutsideTheSavedRangeAreRefused) {
  // One bad row refuses the whole table: id 1 is valid, but 100000 beside it leaves no list at
  // all.
  for (const char* table : {R"([{"_id":1},{"_id":100000}])", R"([{"_id":0}])"}) {
    SCOPED_TRACE(table);
    WriteTable(TovraCipher::Encrypt(table));
    Engine::Log::ClearCaptured();
    MasterDataStore store;
    EXPECT_FALSE(LoadAll(store));
    EXPECT_FALSE(store.Stage().DataList().has_value());
    ASSERT_EQ(Engine::Log::Errors().size(), 1u);
    const std::string& error = Engine::Log::Errors()[0];
    EXPECT_NE(error.find("MasterData/StageData.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("field '_id'"), std::string::npos) << error;
    EXPECT_NE(error.find("outside 1 to 99999"), std::string::npos) << error;
  }
}

// No table is written here, so the load has no file to find.
TEST_F(MasterData, MissingTableNeverCompletes) {
  MasterDataStore store;
  EXPECT_FALSE(LoadAll(store));
  EXPECT_FALSE(store.IsLoadedAll);
}

// A generic table with a second field shows that equal ids keep file order.
struct Row : MyLib::MasterData::BaseMasterData {
  int32_t _value = 0;
  void FromJson(const OrderedJson& j) override {
    // The base reads `_id`, which the sort in the test depends on.
    BaseMasterData::FromJson(j);
    JsonFields::Read(j, "_value", _value);
  }
};

TEST(MasterDataTable, EqualIdsKeepFileOrder) {
  auto rows = MyLib::MasterData::BaseMasterDataStore::JsonToList<Row>(
      R"([{"_id":2,"_value":1},{"_id":1},{"_id":2,"_value":2},{"_id":2,"_value":3}])");
  // Ids 2, 1, 2, 2 become 1, 2, 2, 2; a stable sort keeps the values of the equal ids at 1, 2, 3,
  // where std::sort could mix them.
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.Id() < b.Id(); });
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1]._value, 1);
  EXPECT_EQ(rows[2]._value, 2);
  EXPECT_EQ(rows[3]._value, 3);
}

// The shipped table: ids 1..N, in the real content.
class ShippedMasterData : public TestSupport::EngineFixture {};

TEST_F(ShippedMasterData, StageTableHoldsIdsOneToN) {
  MasterDataStore store;
  bool done = false;
  store.LoadAll([&] { done = true; });
  ASSERT_TRUE(runtime->RunUntil([&] { return done; }, 60));
  const auto ids = Ids(store);
  ASSERT_FALSE(ids.empty());
  // The ids come sorted, so comparing with the index finds gaps and duplicates: 1, 2, 4 fails at
  // index 2, which expects 3.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i + 1));
}

}  // namespace
