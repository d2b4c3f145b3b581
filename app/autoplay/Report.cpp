#include "app/autoplay/Report.h"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Autoplay {

std::string AttemptLine(int index, const AttemptRecord& record) {
  return fmt::format("attempt {:>3}: stage {:>3} {:<7} Level {:>4}  {:6.2f} s", index, record.stage,
                     record.success ? "success" : "failure", record.level, record.simulatedSeconds);
}

namespace {

nlohmann::json SpreadJson(const Spread& s) {
  return {{"median", s.median}, {"p95", s.p95}};
}

nlohmann::json FramesJson(const FrameSummary& f) {
  return {{"count", f.frames},
          {"busyMilliseconds", SpreadJson(f.busy)},
          {"simulationMilliseconds", SpreadJson(f.simulation)},
          {"physicsMilliseconds", SpreadJson(f.physics)},
          {"animationMilliseconds", SpreadJson(f.animation)},
          {"renderMilliseconds", SpreadJson(f.render)},
          {"presentMilliseconds", SpreadJson(f.present)},
          {"drawCalls", SpreadJson(f.drawCalls)},
          {"triangles", SpreadJson(f.triangles)},
          {"liveObjects", SpreadJson(f.liveObjects)},
          {"renderScale", f.renderScale}};
}

}  // namespace

std::string ReportJson(const std::vector<AttemptRecord>& records, Startup startup) {
  nlohmann::json attempts = nlohmann::json::array();
  for (const AttemptRecord& r : records)
    attempts.push_back({{"stage", r.stage},
                        {"driver", r.driver},
                        {"outcome", r.success ? "success" : "failure"},
                        {"level", r.level},
                        {"gatesPassed", r.gatesPassed},
                        {"zombiesKilled", r.zombiesKilled},
                        {"simulatedSeconds", r.simulatedSeconds},
                        {"wallMilliseconds", r.wallMilliseconds},
                        {"frames", FramesJson(r.frames)}});
  const nlohmann::json startupField = startup ? nlohmann::json(*startup) : nlohmann::json();
  return nlohmann::json{{"startupMilliseconds", startupField}, {"attempts", attempts}}.dump(2) +
         "\n";
}

bool WriteReport(const std::string& path, const std::vector<AttemptRecord>& records,
                 Startup startup) {
  try {
    Engine::Files::Replace(path, ReportJson(records, startup));
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("autoplay: cannot write the report to {}: {}", path, e.what());
    return false;
  }
}

}  // namespace Autoplay
