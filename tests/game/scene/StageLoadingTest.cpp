// Loading an attempt when its inputs are damaged or missing: the save record, a stage scene.
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"
#include "tests/game/scene/GameSceneFixture.h"

using GameSceneTesting::GameSceneFixture;
namespace fs = std::filesystem;

namespace {

constexpr const char* Damaged = "{\"target\":[{\"tag\":\"GameData\",\"data\":\"not enciphered";

std::vector<fs::path> KeptDamagedFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("Main_Data.tovra.damaged-"))
      out.push_back(e.path());
  return out;
}

}  // namespace

class StageLoadingTest : public GameSceneFixture {
 protected:
  void DamageSave() {
    std::ofstream(TovraStorageManager::ToPath(TovraStorageFilename::Main_Data)) << Damaged;
    TovraStorageManager::Reset();
  }
};

TEST_F(StageLoadingTest, DamagedSaveIsKeptAndPlayStartsFromACleanRecord) {
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  const auto kept = KeptDamagedFiles(dataDir);
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Damaged);
  EXPECT_FALSE(Engine::Log::Errors().empty());  // the damage is reported
}

TEST_F(StageLoadingTest, DamagedSaveFallsBackOnTheStoredSettingsBackup) {
  TovraStorageManager::SaveBackup(TovraStorageFilename::Main_Data, "GameData",
                                  Tovra::Utilities::TovraCipher::Encrypt(R"({"_stg": 5})"));
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 5);
  EXPECT_EQ(KeptDamagedFiles(dataDir).size(), 1u);
}

// A copy of the real content without one stage scene.
class MissingStageTest : public GameSceneFixture {
 protected:
  fs::path ContentDir() const override { return content; }
  void SetUp() override {
    content = TestSupport::MakeTempDir("content");
    fs::copy(GATERUNNER_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content / "Stages/Stage_0002.scene");
    GameSceneFixture::SetUp();
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    fs::remove_all(content);
  }
  fs::path content;
};

TEST_F(MissingStageTest, LoadingScreenSaysWhichStageIsMissing) {
  StoreStage(2);
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  Frames(60);
  EXPECT_EQ(Engine::GameObject::Find("PlayButton"), nullptr);
  Engine::GameObject* message = Engine::GameObject::Find("LoadingMessage");
  ASSERT_TRUE(message);
  const std::string expected = "シーンの読み込みに失敗しました : Stages/Stage_0002.scene";
  EXPECT_EQ(message->GetComponent<Engine::Text>()->text, expected);
  ASSERT_FALSE(Engine::Log::Errors().empty());
  EXPECT_NE(Engine::Log::Errors().back().find(expected), std::string::npos);
}
