/*
 * Formats an attempt as a line of text or as JSON, and writes the JSON report piece by piece, so
 * finished attempts need not be kept in memory. The calls go Open, Add for each attempt, then
 * Finish, which closes the array and commits the file. A failed write is logged and drops the
 * Writer, so later calls return false without logging again.
 */
#include "app/autoplay/Report.h"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Autoplay {

std::string AttemptLine(int index, const AttemptRecord& record) {
  // The widths are minimums: attempt 1000 pushes the rest of its line one column to the right and
  // loses no digit.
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

bool ReportFile::Open(const std::string& path) {
  _path = path;
  try {
    _file = std::make_unique<Engine::Files::Writer>(path);
  } catch (const std::exception& e) {
    Engine::Log::Error("autoplay: cannot write the report to {}: {}", path, e.what());
    return false;
  }
  // The array stays open here; Add puts the line break or comma in front of its entry, so no entry
  // needs to know whether another follows.
  return Write("{\n  \"attempts\": [");
}

bool ReportFile::Add(const AttemptRecord& r) {
  const nlohmann::json attempt = {{"stage", r.stage},
                                  {"driver", r.driver},
                                  {"outcome", r.success ? "success" : "failure"},
                                  {"level", r.level},
                                  {"gatesPassed", r.gatesPassed},
                                  {"zombiesKilled", r.zombiesKilled},
                                  {"simulatedSeconds", r.simulatedSeconds},
                                  {"wallMilliseconds", r.wallMilliseconds},
                                  {"frames", FramesJson(r.frames)}};
  // Indented as the whole document's dump(2) would place it, two levels down.
  std::string text = (_attempts++ == 0 ? "\n    " : ",\n    ");
  // A field that dump(2) indents by 2 ends up at 6, and the closing brace at 4, level with its
  // opening one. Line breaks inside strings are escaped by the dump, so only real line ends match.
  for (const char c : attempt.dump(2)) {
    text += c;
    if (c == '\n') text += "    ";
  }
  return Write(text);
}

bool ReportFile::Finish(Startup startup) {
  // An unset start-up time becomes JSON null, so the key is present either way.
  const nlohmann::json startupField = startup ? nlohmann::json(*startup) : nlohmann::json();
  // With no attempts the array closes as [] on one line.
  if (!Write(fmt::format("{}],\n  \"startupMilliseconds\": {}\n}}\n", _attempts ? "\n  " : "",
                         startupField.dump())))
    return false;
  try {
    _file->Commit();
  } catch (const std::exception& e) {
    Engine::Log::Error("autoplay: cannot write the report to {}: {}", _path, e.what());
    _file.reset();
    return false;
  }
  // With the Writer gone, a late Add returns false and writes nothing after the closing brace.
  _file.reset();
  return true;
}

bool ReportFile::Write(const std::string& text) {
  if (!_file) return false;
  try {
    _file->Write(text);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("autoplay: cannot write the report to {}: {}", _path, e.what());
    _file.reset();  // the partial temporary file goes with it
    return false;
  }
}

}  // namespace Autoplay
