// Loading an attempt when its inputs are damaged or missing: the save record, a stage scene.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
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

constexpr const char* LoadFailedLine = "シーンの読み込みに失敗しました : Stages/Stage_0002.scene";

// A copy of the real content whose second stage scene is missing or cannot be built.
struct BrokenStage {
  const char* name;
  const char* text;     // the scene file's text; null: no file at all
  const char* because;  // words of the reason shown below the line
  const char* says = LoadFailedLine;
};

// A field of the wrong type, two levels down: the reason names the file, the object and the field.
constexpr const char* WrongFieldStage = R"({"objects": [{"name": "Stage", "tag": "GameController",
    "components": [{"type": "StageManager"}],
    "children": [{"template": "Templates/GateSingle",
      "components": [{"type": "GateSingle", "fields": {"_calcValue": "two"}}]}]}]})";

class MissingStageTest : public GameSceneFixture, public testing::WithParamInterface<BrokenStage> {
 protected:
  fs::path ContentDir() const override { return content; }
  void SetUp() override {
    content = TestSupport::MakeTempDir("content");
    fs::copy(GATERUNNER_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(Stage());
    if (GetParam().text) std::ofstream(Stage()) << GetParam().text;
    GameSceneFixture::SetUp();
  }
  fs::path Stage() const { return content / "Stages/Stage_0002.scene"; }
  // Starts on stage 2 and runs until the loading screen shows its failure.
  const Engine::Text* ShowFailure() {
    StoreStage(2);
    InitializeEngineSettings::Initialize();
    EXPECT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
    return WaitForFailure();
  }
  // A reload reads its files on the loader's threads, which a loaded machine may keep waiting
  // for many quick headless frames.
  static constexpr int LoadFrames = 900;
  // The failure's message once its retry button is shown; null when it never is.
  const Engine::Text* WaitForFailure() {
    if (!runtime->RunUntil([] { return Engine::GameObject::Find("RetryButton") != nullptr; },
                           LoadFrames))
      return nullptr;
    Frames(10);
    Engine::GameObject* message = Engine::GameObject::Find("LoadingMessage");
    return message ? message->GetComponent<Engine::Text>() : nullptr;
  }
  void TearDown() override {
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

TEST_P(MissingStageTest, LoadingScreenSaysWhichStageFailedAndWhyWithinTheScreen) {
  const Engine::Text* text = ShowFailure();
  EXPECT_EQ(Engine::GameObject::Find("PlayButton"), nullptr);
  ASSERT_TRUE(text);
  ASSERT_TRUE(text->gameObject()->activeInHierarchy());
  const std::string expected = GetParam().says;
  EXPECT_EQ(text->text.substr(0, text->text.find('\n')), expected);
  EXPECT_NE(text->text.find(GetParam().because), std::string::npos) << text->text;
  ASSERT_FALSE(Engine::Log::Errors().empty());
  EXPECT_NE(Engine::Log::Errors().back().find(expected), std::string::npos);
  EXPECT_TRUE(Engine::GameObject::Find("RetryButton")->activeInHierarchy());

  // Too long for one line: it wraps inside its rect, which lies inside the screen.
  const auto [lines, run] = DrawnLines(text);
  EXPECT_GT(lines.size(), 1u);
  for (const std::string& line : lines)
    EXPECT_LE(Engine::Renderer2D::MeasureText(line, run.fontSize).x, run.rect.width) << line;
  EXPECT_GE(run.rect.x, 0);
  EXPECT_LE(run.rect.x + run.rect.width, static_cast<float>(Engine::Screen::width()));
}

INSTANTIATE_TEST_SUITE_P(
    Stage, MissingStageTest,
    testing::Values(
        BrokenStage{"Missing", nullptr, "No asset at address 'Stages/Stage_0002.scene'"},
        BrokenStage{"NotJson", "{\"objects\": [", "Stages/Stage_0002.scene: not valid JSON"},
        BrokenStage{"UnknownComponent",
                    R"({"objects": [{"name": "Stage", "tag": "GameController",
                                    "components": [{"type": "StageManager"}, {"type": "Ghost"}]}]})",
                    "Stages/Stage_0002.scene: object 'Stage': unknown component type 'Ghost'"},
        BrokenStage{"WrongField", WrongFieldStage,
                    "Stages/Stage_0002.scene: object 'GateSingle': component "
                    "'GateSingle': field '_calcValue': expected a number"},
        BrokenStage{"NoGoal",
                    R"({"objects": [{"name": "Stage", "tag": "GameController",
                                    "components": [{"type": "StageManager"}]}]})",
                    "has no goal",
                    "The stage scene Stages/Stage_0002.scene has no goal (an "
                    "EventPointGoal with _eventType 1 below its StageManager)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the file is mended, TRY AGAIN plays the stage; until then it shows the failure again.
class RetryStageTest : public MissingStageTest {};

TEST_P(RetryStageTest, TryAgainLoadsTheStageOnceItsFileIsFixed) {
  ASSERT_TRUE(ShowFailure());
  GameSceneManager* failed = Game();
  Tap("RetryButton");
  ASSERT_TRUE(runtime->RunUntil([&] { return Game() != failed && Game() != nullptr; }, LoadFrames));
  ASSERT_TRUE(WaitForFailure()) << "the broken file fails again";
  EXPECT_TRUE(Engine::GameObject::Find("RetryButton")->activeInHierarchy());

  fs::copy_file(fs::path(GATERUNNER_CONTENT_DIR) / "Stages/Stage_0002.scene", Stage(),
                fs::copy_options::overwrite_existing);
  Tap("RetryButton");
  ASSERT_TRUE(runtime->RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; },
                                LoadFrames));
  EXPECT_EQ(SavedStage(), 2);
  EXPECT_EQ(Engine::GameObject::Find("LoadingMessage"), nullptr) << "the message is hidden";
  Tap("PlayButton");
  Frames(60);
  EXPECT_EQ(Game()->State, Project::Game::GameState::Play);
}

// The back key on the failure screen opens the exit dialog, as on the play screen.
TEST_P(RetryStageTest, BackKeyOpensTheExitDialog) {
  ASSERT_TRUE(ShowFailure());
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 60));
  Frames(30);  // the dialog opens
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  ASSERT_TRUE(runtime->RunUntil(
      [&] { return !Engine::SceneManager::GetSceneByName("ApplicationExitConfirmDialog"); }, 120));
  EXPECT_TRUE(Engine::GameObject::Find("RetryButton")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Stage, RetryStageTest,
                         testing::Values(BrokenStage{"WrongField", WrongFieldStage, ""},
                                         BrokenStage{"Missing", nullptr, ""}),
                         [](const auto& info) { return std::string(info.param.name); });
