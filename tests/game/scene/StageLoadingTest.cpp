// Loading an attempt when its inputs are damaged or missing: the save record, a stage scene.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"
#include "tests/game/scene/GameSceneFixture.h"

using GameSceneTesting::GameSceneFixture;
namespace fs = std::filesystem;

namespace {

// The string, the array and the object are all left open, so this does not parse as JSON at all,
// quite apart from its data not being enciphered.
constexpr const char* Damaged = "{\"target\":[{\"tag\":\"GameData\",\"data\":\"not enciphered";

// The files are matched by prefix because the rest of the name differs from one kept file to the
// next. Directory order is unspecified, so callers check the count before they rely on an index.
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
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the manager is reset.
    std::ofstream(TovraStorageManager::ToPath(TovraStorageFilename::Main_Data)) << Damaged;
    TovraStorageManager::Reset();
  }
};

TEST_F(StageLoadingTest, DamagedSaveIsKeptAndPlayStartsFromACleanRecord) {
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 1);
  const auto kept = KeptDamagedFiles(dataDir);
  // An assertion rather than an expectation, because kept[0] is read next.
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  // The kept file must match what was written byte for byte, so nothing may be repaired or
  // re-encoded on the way.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Damaged);
  EXPECT_FALSE(Engine::Log::Errors().empty());  // the damage is reported
}

TEST_F(StageLoadingTest, DamagedSaveFallsBackOnTheStoredSettingsBackup) {
  // Stage 5 differs from the stage 1 that a clean record gives, so the result shows whether the
  // backup was really used. Unlike the damaged file, the backup holds properly enciphered data.
  TovraStorageManager::SaveBackup(TovraStorageFilename::Main_Data, "GameData",
                                  Tovra::Utilities::TovraCipher::Encrypt(R"({"_stg": 5})"));
  DamageSave();
  Boot();
  EXPECT_EQ(SavedStage(), 5);
  // Recovering from the backup still leaves the damaged file set aside, just as starting afresh
  // does.
  EXPECT_EQ(KeptDamagedFiles(dataDir).size(), 1u);
}

// A copy of the real content whose second stage scene is missing or cannot be built.
struct BrokenStage {
  const char* name;
  const char* text;  // the scene file's text; null: no file at all
  // The default fits every case where the scene cannot be built from its file; a case whose file
  // loads but breaks a later rule gives its own message.
  const char* says = "シーンの読み込みに失敗しました : Stages/Stage_0002.scene";
};

class MissingStageTest : public GameSceneFixture, public testing::WithParamInterface<BrokenStage> {
 protected:
  fs::path ContentDir() const override { return content; }
  void SetUp() override {
    // The directory has to be complete before the base SetUp runs, since ContentDir() hands out
    // this path. It is a real copy, so removing a stage from it leaves the shipped content alone.
    content = TestSupport::MakeTempDir("content");
    fs::copy(GATERUNNER_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path stage = content / "Stages/Stage_0002.scene";
    // Removed for every case, so that a null text leaves no file and any other text starts a new
    // one.
    fs::remove(stage);
    if (GetParam().text) std::ofstream(stage) << GetParam().text;
    GameSceneFixture::SetUp();
  }
  void TearDown() override {
    // The game is shut down first, so the content directory is not deleted under a running scene.
    GameSceneFixture::TearDown();
    fs::remove_all(content);
  }
  fs::path content;
};

// The text as drawn, split into its lines, with the rect it is drawn in.
std::pair<std::vector<std::string>, Engine::UiTextRun> DrawnLines(const Engine::Text* text) {
  // The draw item is found by the component it came from, and the first match wins. Its text
  // already holds the line breaks put in by wrapping, so splitting at newlines gives the lines as
  // shown. A text that is not drawn gives no lines and a default run.
  for (const auto& list : Engine::UI::BuildDrawLists())
    for (const auto& item : list.items)
      if (item.source == text) {
        std::vector<std::string> lines;
        std::stringstream in(item.textRun.text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return {lines, item.textRun};
      }
  return {};
}

TEST_P(MissingStageTest, LoadingScreenSaysWhichStageFailedWithinTheScreen) {
  // The saved stage selects the scene to load, and Stage_0002 is the one the fixture has broken.
  StoreStage(2);
  InitializeEngineSettings::Initialize();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
  Frames(60);
  EXPECT_EQ(Engine::GameObject::Find("PlayButton"), nullptr);
  Engine::GameObject* message = Engine::GameObject::Find("LoadingMessage");
  ASSERT_TRUE(message);
  ASSERT_TRUE(message->activeInHierarchy());
  const auto* text = message->GetComponent<Engine::Text>();
  const std::string expected = GetParam().says;
  EXPECT_EQ(text->text, expected);
  ASSERT_FALSE(Engine::Log::Errors().empty());
  // The logged error may say more than the screen does, so the message is looked for inside it.
  EXPECT_NE(Engine::Log::Errors().back().find(expected), std::string::npos);

  // Too long for one line: it wraps inside its rect, which lies inside the screen.
  const auto [lines, run] = DrawnLines(text);
  // This also catches a text that was not drawn at all: with no lines, the width loop below would
  // pass without checking anything.
  EXPECT_GT(lines.size(), 1u);
  // Each line is measured at the font size of the run as drawn, which need not be the size set on
  // the component.
  for (const std::string& line : lines)
    EXPECT_LE(Engine::Renderer2D::MeasureText(line, run.fontSize).x, run.rect.width) << line;
  EXPECT_GE(run.rect.x, 0);
  EXPECT_LE(run.rect.x + run.rect.width, static_cast<float>(Engine::Screen::width()));
}

// The cases fail at successively later points: no file, JSON that ends too early, a component type
// nobody registered, a string where _calcValue needs a number, and finally a scene that is well
// formed but has no goal. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stage, MissingStageTest,
    testing::Values(BrokenStage{"Missing", nullptr}, BrokenStage{"NotJson", "{\"objects\": ["},
                    BrokenStage{"UnknownComponent",
                                R"({"objects": [{"name": "Stage", "tag": "GameController",
                                    "components": [{"type": "StageManager"}, {"type": "Ghost"}]}]})"},
                    BrokenStage{"WrongField",
                                R"({"objects": [{"name": "Stage", "tag": "GameController",
                                    "components": [{"type": "StageManager"}],
                                    "children": [{"template": "Templates/GateSingle",
                                      "components": [{"type": "GateSingle",
                                        "fields": {"_calcValue": "two"}}]}]}]})"},
                    BrokenStage{"NoGoal",
                                R"({"objects": [{"name": "Stage", "tag": "GameController",
                                    "components": [{"type": "StageManager"}]}]})",
                                "The stage scene Stages/Stage_0002.scene has no goal (an "
                                "EventPointGoal with _eventType 1 below its StageManager)."}),
    [](const auto& info) { return std::string(info.param.name); });
