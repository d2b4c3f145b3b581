/*
 * Events go through the Services accessors to whichever sink is installed, and the tests read back
 * what landed in dataDir. The headless default must leave no files, while the desktop sinks,
 * installed with Provide, append one JSON object per line. The analytics sink has to be
 * initialized before it records anything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Application.h"
#include "engine/platform/Services.h"
#include "support/EngineFixture.h"

namespace {

// Each line is parsed by itself, so a blank or half-written line throws and fails the test. A file
// that can't be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public TestSupport::EngineFixture {};

TEST_F(AnalyticsTest, HeadlessServicesDoNothing) {
  Engine::Services::Analytics().Initialize();
  Engine::Services::Analytics().Progression(Engine::ProgressionStatus::Start, "Level_001");
  Engine::Services::AppEvents().ActivateApp();
  EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "app_events.jsonl"));
}

TEST_F(AnalyticsTest, DesktopSinkAppendsOneLinePerEvent) {
  Engine::Services::Provide(std::make_unique<Engine::JsonLinesAnalytics>(dataDir));
  // The reference is taken after Provide so that it names the new sink and not the one it
  // replaces.
  auto& analytics = Engine::Services::Analytics();
  analytics.Progression(Engine::ProgressionStatus::Start, "Level_000");  // before init: dropped
  analytics.Initialize();
  analytics.Progression(Engine::ProgressionStatus::Start, "Level_007");
  analytics.Progression(Engine::ProgressionStatus::Complete, "Level_007");
  analytics.Progression(Engine::ProgressionStatus::Fail, "Level_008");

  const auto lines = ReadLines(dataDir / "analytics.jsonl");
  // One line for initialize and three for the later progressions; the early Level_000 call must
  // not turn up once the sink is ready.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  const std::pair<const char*, const char*> expected[] = {
      {"Start", "Level_007"}, {"Complete", "Level_007"}, {"Fail", "Level_008"}};
  // A UTC time with exactly three digits of milliseconds. regex_match needs the whole string to
  // fit, so nothing may follow the Z.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (size_t i = 0; i < 3; ++i) {
    const auto& line = lines[i + 1];
    EXPECT_EQ(line["event"], "progression");
    EXPECT_EQ(line["status"], expected[i].first);
    EXPECT_EQ(line["name"], expected[i].second);
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << line["time"];
  }
}

TEST_F(AnalyticsTest, DesktopAppEventsCountAndRecordActivations) {
  Engine::Services::Provide(std::make_unique<Engine::JsonLinesAppEvents>(dataDir));
  auto& events = Engine::Services::AppEvents();
  EXPECT_FALSE(events.IsInitialized());
  // The callback makes the first activation and the direct call below the second, which gives the
  // count of 2.
  events.Initialize([&] { events.ActivateApp(); });
  events.ActivateApp();
  EXPECT_TRUE(events.IsInitialized());
  EXPECT_EQ(events.activations(), 2);
  const auto lines = ReadLines(dataDir / "app_events.jsonl");
  // Initialize writes no record of its own here, so the two lines are the two activations.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["event"], "activate_app");
}

}  // namespace
