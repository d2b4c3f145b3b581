#pragma once
// What the bot records of each finished attempt, and the ways it is written out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/FrameSamples.h"
#include "engine/platform/Files.h"

namespace Autoplay {

struct AttemptRecord {
  int stage = 0;       // the saved stage number the attempt played
  std::string driver;  // the bot's name for this attempt
  bool success = false;
  int level = 0;  // the vehicle's Level when the result opened
  int gatesPassed = 0;
  int zombiesKilled = 0;
  double simulatedSeconds = 0;  // game time from the play button to the result's OK
  double wallMilliseconds = 0;  // machine time over the same span
  FrameSummary frames;          // the frames over the same span
};

// One line for the console: stage, outcome, final Level, simulated seconds.
std::string AttemptLine(int index, const AttemptRecord& record);
// Milliseconds from the process's start to the first frame the play button could be pressed;
// none when that frame never came.
using Startup = std::optional<double>;

// The report, written as the attempts finish so that a run of any length holds none of them:
// {"attempts": [{...}, ...], "startupMilliseconds": ms or null}, as nlohmann's dump(2) prints
// it, with the attempts' fields named as in AttemptRecord; "frames" holds {"median", "p95"} per
// figure ("busyMilliseconds", ..., "drawCalls", "triangles", "liveObjects"), the frame count and
// the render scale. The file appears whole at Finish (Engine::Files::Writer); each call
// returns false, with an error in the log, once it cannot be written.
class ReportFile {
 public:
  bool Open(const std::string& path);
  bool Add(const AttemptRecord& record);
  bool Finish(Startup startup);

 private:
  bool Write(const std::string& text);
  std::string _path;
  std::unique_ptr<Engine::Files::Writer> _file;
  int _attempts = 0;
};

}  // namespace Autoplay
