// Tuning values out of their range are refused when their file loads, with the file, the
// object and the field in the one error, instead of dividing by zero or stalling in play.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CommonDefine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "support/EngineFixture.h"
#include "support/TestStage.h"

namespace {

namespace fs = std::filesystem;

// One refused value: the file to write, its text, and the fragments that must all appear in the
// single error it causes.
struct Limit {
  const char* name;
  std::string file;  // written at the top of a copy of the shipped content
  std::string text;
  std::vector<std::string> mentions;
};

// A stage scene with its start, its goal and one course object.
std::string StageWith(const std::string& object) {
  // The object is pasted in after a comma as the third child, so it must be one complete JSON
  // object; an empty string would leave a trailing comma and the file would fail for the wrong
  // reason. The closing text ends the children, the stage, the object list and the root.
  return R"({"objects": [{"name": "Stage", "tag": "GameController",
    "components": [{"type": "StageManager"}],
    "children": [
      {"name": "Start", "components": [{"type": "EventPoint", "fields": {"_eventType": 0}}]},
      {"name": "Goal", "position": [0, 0, 100],
       "components": [{"type": "EventPointGoal", "fields": {"_eventType": 1}}]},
      )" +
         object + "]}]}";
}

// A stage with one instance of `templateName` whose component `type` takes `fields`.
std::string StageWithInstance(const std::string& templateName, const std::string& name,
                              const std::string& type, const std::string& fields) {
  // `fields` goes in unquoted as a JSON object, while the other arguments are placed between
  // quotes as they are, without escaping.
  return StageWith(R"({"template": "Templates/)" + templateName + R"(", "name": ")" + name +
                   R"(", "components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}");
}

// The instance is called Group, which is the object name the cases expect to find quoted in the
// error.
std::string Group(const std::string& fields) {
  return StageWithInstance("ZombieGroup", "Group", "ZombieGroup", fields);
}

// Held in a function so that the list is built on first use, when the test suite is instantiated,
// whatever the order in which other globals are set up.
const std::vector<Limit>& Limits() {
  static const std::vector<Limit> limits = {
      {"SpaceWiderThanTheRoad",
       "Case.asset",
       R"({"type": "ZombieParameter", "fields": {"_generateSpace": 7.2}})",
       {"Case", "'_generateSpace'", "7.2"}},
      {"NoSpace",
       "Case.asset",
       R"({"type": "ZombieParameter", "fields": {"_generateSpace": 0}})",
       {"Case", "'_generateSpace'"}},
      {"HundredMillionZombies",
       "Case.scene",
       Group(R"({"_number": 100000000})"),
       {"Case.scene", "'Group'", "'_number'", "100000000"}},
      {"GroupOfNoLength",
       "Case.scene",
       Group(R"({"_areaLength": 0})"),
       {"Case.scene", "'Group'", "'_areaLength'"}},
      {"GroupOfLevelZero",
       "Case.scene",
       Group(R"({"_level": 0})"),
       {"Case.scene", "'Group'", "'_level'"}},
      {"GateTypeOutsideItsEnum",
       "Case.scene",
       StageWithInstance("GateSingle", "Gate", "GateSingle", R"({"_gateType": 7})"),
       {"Case.scene", "'Gate'", "'_gateType'", "7"}},
      {"DoubleGateTypeOutsideItsEnum",
       "Case.scene",
       StageWithInstance("GateDouble", "Double", "GateDouble", R"({"_gateTypeR": -1})"),
       {"Case.scene", "'Double'", "'_gateTypeR'", "-1"}},
      {"SlidingGateWithoutDirection",
       "Case.scene",
       StageWithInstance("GateSingleMove", "Mover", "GateSingleMove", R"({"_startMove": 0})"),
       {"Case.scene", "'Mover'", "'_startMove'"}},
  };
  return limits;
}

// A copy of the shipped content (links) with the game's types registered.
class LimitsContent : public TestSupport::EngineFixture {
 protected:
  fs::path ContentDir() const override { return content; }
  void SetUp() override {
    content = TestSupport::MakeTempDir("limits");
    // The content is linked, not copied, so a test should write only under names that the shipped
    // content does not use; writing to a linked file could change the original.
    TestSupport::LinkContentButStages(GATERUNNER_CONTENT_DIR, content);
    EngineFixture::SetUp();
    // Both sets of types must be known before a case loads, or its component would be refused as
    // unknown instead of for its value.
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
    // Stage scenes load on top of the game scene, as in play.
    Engine::SceneManager::CreateScene(Project::Common::CommonDefine::GameSceneName);
  }
  void TearDown() override {
    // The engine goes down before its content directory is removed.
    EngineFixture::TearDown();
    fs::remove_all(content);
  }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(content / file) << text;
  }
  fs::path content;
};

// The parameter is added in a class of its own so that LimitsContent can also serve the plain test
// below.
class ContentLimits : public LimitsContent, public testing::WithParamInterface<Limit> {};

TEST_P(ContentLimits, AreRefusedWhenTheFileLoads) {
  const Limit& l = GetParam();
  Write(l.file, l.text);
  // The extension picks the loader: a scene signals refusal by a null result, an asset by the
  // status of its handle. Both are asked for as "Case", without the extension.
  if (fs::path(l.file).extension() == ".scene") {
    EXPECT_EQ(Engine::SceneManager::LoadScene("Case", Engine::LoadSceneMode::Additive), nullptr);
  } else {
    Engine::LoadHandle h = Engine::Assets::LoadSync("Case");
    EXPECT_NE(h.Status(), Engine::LoadStatus::Succeeded);
    // The handle is released after a failed load too.
    h.Release();
  }
  // Exactly one error is allowed, so a refused value must not set off further ones. Stopping here
  // also protects the index below.
  ASSERT_EQ(Engine::Log::Errors().size(), 1u);
  for (const auto& m : l.mentions)
    EXPECT_NE(Engine::Log::Errors()[0].find(m), std::string::npos)
        << Engine::Log::Errors()[0] << " lacks " << m;
}

INSTANTIATE_TEST_SUITE_P(Tuning, ContentLimits, testing::ValuesIn(Limits()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LimitsContent, ValuesAtTheirLimitsLoad) {
  Write("Case.asset", R"({"type": "ZombieParameter", "fields": {"_generateSpace": 7.1}})");
  Engine::LoadHandle h = Engine::Assets::LoadSync("Case");
  EXPECT_EQ(h.Status(), Engine::LoadStatus::Succeeded);
  h.Release();
  Write("Case.scene", Group(R"({"_number": 1000, "_level": 1, "_areaLength": 0.5})"));
  EXPECT_NE(Engine::SceneManager::LoadScene("Case", Engine::LoadSceneMode::Additive), nullptr);
  // The streamed message is evaluated only if the check fails, and then the list has a first
  // entry.
  EXPECT_TRUE(Engine::Log::Errors().empty()) << Engine::Log::Errors().front();
}

}  // namespace
