#pragma once
// A content directory of the shipped content with a first stage of one's own: what the
// combat tests and the combat benchmark play on.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace TestSupport {

// Links everything of the shipped content into `dir` but its stages, which `dir` gets empty.
inline void LinkContentButStages(const std::filesystem::path& content,
                                 const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Stages");
  for (const auto& entry : std::filesystem::directory_iterator(content))
    if (entry.path().filename() != "Stages")
      std::filesystem::create_directory_symlink(entry.path(), dir / entry.path().filename());
}

// Writes `dir`/Stages/Stage_0001.scene: a start at z 0, a far goal, the road and `objects`,
// all below the stage manager.
inline void WriteFirstStage(const std::filesystem::path& dir,
                            const std::vector<nlohmann::json>& objects) {
  nlohmann::json children = {
      {{"name", "StartPoint"},
       {"components", {{{"type", "EventPoint"}, {"fields", {{"_eventType", 0}}}}}}},
      {{"name", "GoalPoint"},
       {"position", {0, 0, 400}},
       {"components", {{{"type", "EventPointGoal"}, {"fields", {{"_eventType", 1}}}}}}},
      {{"template", "Templates/Road"}, {"position", {0, -0.05, 200}}}};
  for (const auto& o : objects) children.push_back(o);
  const nlohmann::json stage = {{"objects",
                                 {{{"name", "Stage"},
                                   {"tag", "GameController"},
                                   {"components", {{{"type", "StageManager"}}}},
                                   {"children", children}}}}};
  std::ofstream(dir / "Stages" / "Stage_0001.scene") << stage.dump();
}

}  // namespace TestSupport
