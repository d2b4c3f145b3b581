/*
 * Copies the engine's timings and counters for a finished frame into a row, and on request turns
 * each column into a median and a 95th percentile. The column order ties AddLastFrame to the
 * pointer table in Summary: a figure added or moved in one must change in the other, and
 * FigureCount with them.
 */
#include "app/autoplay/FrameSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"

namespace Autoplay {

namespace {

// The value below which `share` of them lie (nearest rank).
double Rank(std::vector<double>& values, double share) {
  const auto n = values.size();
  // Of 10 values, a share of 0.5 picks the 5th smallest and 0.95 gives 9.5, rounded up to the
  // 10th.
  const auto k = static_cast<size_t>(std::ceil(share * static_cast<double>(n)));
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<size_t>(k, 1, n) - 1);
  // Reorders the values without a full sort; the next call may use them in that order.
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

Spread SpreadOf(const std::vector<std::array<double, FigureCount>>& rows, size_t figure) {
  // Rank needs at least one value, as its clamp to 1..n has no meaning for n = 0.
  if (rows.empty()) return {};
  std::vector<double> values;
  values.reserve(rows.size());
  for (const auto& row : rows) values.push_back(row[figure]);
  return {Rank(values, 0.5), Rank(values, 0.95)};
}

}  // namespace

void FrameSamples::AddLastFrame() {
  const Engine::FrameProfile& p = Engine::Runtime::Current().lastFrameProfile();
  const Engine::BackendStats& stats = Engine::Graphics::FrameStats();
  _figures.push_back({p.Busy() * 1e3, p.simulation * 1e3, p.physics * 1e3, p.animation * 1e3,
                      p.render * 1e3, p.present * 1e3, static_cast<double>(stats.drawCalls),
                      static_cast<double>(stats.triangles),
                      static_cast<double>(Engine::Object::LiveCount())});
  // The 3D scene's scale, as the adaptive resolution (or --render-scale) set it.
  _renderScale = Engine::Screen::resolutionScale().y;
}

FrameSummary FrameSamples::Summary() const {
  FrameSummary s;
  s.frames = static_cast<int>(_figures.size());
  Spread* spreads[FigureCount] = {&s.busy,    &s.simulation, &s.physics,   &s.animation,  &s.render,
                                  &s.present, &s.drawCalls,  &s.triangles, &s.liveObjects};
  for (size_t i = 0; i < FigureCount; ++i) *spreads[i] = SpreadOf(_figures, i);
  s.renderScale = _renderScale;
  return s;
}

}  // namespace Autoplay
