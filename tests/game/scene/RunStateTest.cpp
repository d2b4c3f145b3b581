// Two engines in a row in one process, the second on content whose project file lists the
// layers in another order and on a fresh data directory: what the first run kept in statics
// (layer lookups, the storage cache, the click action into its scene, the dispatch flag) must
// not reach the second, which plays as a first run would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "common/CommonDefine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/AnimationButton.h"
#include "game/stage/CourseFixture.h"
#include "game/stage/GateSingle.h"

namespace {

using Project::Common::CommonDefine;

class RunStateTest : public CourseTesting::CourseFixture {
 protected:
  std::filesystem::path ContentDir() const override {
    return _content.empty() ? EngineFixture::ContentDir() : _content;
  }

  void TearDown() override {
    CourseFixture::TearDown();
    std::error_code ec;
    for (const auto& dir : _madeDirs) std::filesystem::remove_all(dir, ec);
  }

  // Links the shipped content into a new directory but for its project file, written again
  // with the same layer slots given to the names in reverse order; returns each name's slot.
  std::map<std::string, int> MakeContentWithLayersReordered() {
    const std::filesystem::path shipped = GATERUNNER_CONTENT_DIR;
    _content = TestSupport::MakeTempDir("content");
    _madeDirs.push_back(_content);
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "project.json")
        std::filesystem::create_directory_symlink(entry.path(), _content / entry.path().filename());
    nlohmann::json project = nlohmann::json::parse(std::ifstream(shipped / "project.json"));
    std::vector<std::string> slots, names;
    for (const auto& [slot, name] : project["layers"].items()) {
      slots.push_back(slot);
      names.insert(names.begin(), name.get<std::string>());
    }
    std::map<std::string, int> layers;
    project["layers"] = nlohmann::json::object();
    for (size_t i = 0; i < slots.size(); ++i) {
      project["layers"][slots[i]] = names[i];
      layers[names[i]] = std::stoi(slots[i]);
    }
    std::ofstream(_content / "project.json") << project.dump();
    return layers;
  }

  // Ends the running engine and starts the next on the reordered content and fresh data.
  void StartSecondRun() {
    runtime.reset();
    _madeDirs.push_back(dataDir);  // the fixture removes the directory it holds last
    dataDir = TestSupport::MakeTempDir("data");
    StartRuntime();
    Engine::Services::Provide(std::make_unique<GameSceneTesting::RecordingAnalytics>(&events));
    Engine::Log::ClearCaptured();
  }

  // Drives the vehicle through a gate that adds 2: true when the Level rose by 2.
  bool AGateCounts() {
    const int before = Player()->Level;
    auto* gate = PlaceInitialised<Project::Game::Stage::GateSingle>(
        "Templates/GateSingle", "GateSingle", {{"_gateType", 1}, {"_calcValue", 2}},
        PlayerPosition() + glm::vec3(0, 0, 30));
    if (!gate) return false;
    DriveInto(gate->gameObject());
    return Player()->Level == before + 2;
  }

  std::filesystem::path _content;
  std::vector<std::filesystem::path> _madeDirs;
};

TEST_F(RunStateTest, ASecondRuntimeOnOtherContentInheritsNothingOfTheFirst) {
  const std::map<std::string, int> reordered = MakeContentWithLayersReordered();
  const auto looked = [] {
    return std::map<std::string, int>{{"Player", CommonDefine::LayerIndexPlayer()},
                                      {"Enemy", CommonDefine::LayerIndexEnemy()},
                                      {"Gate", CommonDefine::LayerIndexGate()},
                                      {"Obstacle", CommonDefine::LayerIndexObstacle()}};
  };

  // The first run, on the shipped content: its layers looked up, a gate passed, a clear saved.
  Boot();
  for (const auto& [name, layer] : looked()) {
    EXPECT_EQ(layer, Engine::Layers::NameToLayer(name)) << name;
    EXPECT_NE(layer, reordered.at(name)) << name << ": the second content must differ";
  }
  EXPECT_TRUE(AGateCounts());
  Tap("PlayButton");
  Game()->GameOver(true);
  ASSERT_EQ(SavedStage(), 2);
  ASSERT_TRUE(MyLib::UI::AnimationButton::OnClickCommonAction);

  StartSecondRun();
  EXPECT_FALSE(MyLib::UI::AnimationButton::OnClickCommonAction) << "set by the new scene only";
  EXPECT_EQ(Engine::Time::frameCount(), 0) << "the clocks start again";
  Boot();
  for (const auto& [name, layer] : looked()) {
    EXPECT_EQ(layer, reordered.at(name)) << name;
    EXPECT_EQ(Engine::Layers::GetMask({name}), 1 << reordered.at(name)) << name;
  }
  EXPECT_EQ(SavedStage(), 1) << "the first run's storage cache is gone with it";
  EXPECT_EQ(Engine::GameObject::Find("StageLabel")->GetComponent<Engine::Text>()->text, "阶段 1");
  EXPECT_TRUE(AGateCounts()) << "the vehicle meets the gates on the second content's layer";
  Tap("PlayButton");
  EXPECT_EQ(Game()->State, Project::Game::GameState::Play);
  Game()->GameOver(true);
  ASSERT_TRUE(PressOkAndReload());
  EXPECT_EQ(SavedStage(), 2);
  EXPECT_TRUE(Engine::Log::Errors().empty());
}

}  // namespace
