#pragma once
// The frames of one attempt, summed up as a median and a 95th percentile per figure.
#include <array>
#include <cstddef>
#include <vector>

namespace Autoplay {

struct Spread {
  double median = 0;
  double p95 = 0;
};

// Milliseconds of wall clock except the counts; render scale is the attempt's last.
struct FrameSummary {
  int frames = 0;
  Spread busy, simulation, physics, animation, render, present;
  Spread drawCalls, triangles, liveObjects;
  double renderScale = 1;
};

inline constexpr size_t FigureCount = 9;

class FrameSamples {
 public:
  // Records the frame that just finished (the runtime's profile, Graphics' counters).
  void AddLastFrame();
  FrameSummary Summary() const;
  void Clear() { _figures.clear(); }

 private:
  // One row per frame: busy, simulation, physics, animation, render, present, draw calls,
  // triangles, live objects.
  std::vector<std::array<double, FigureCount>> _figures;
  double _renderScale = 1;
};

}  // namespace Autoplay
