/*
 * Samples frame timings in a render hook and draws their averages, with renderer counters and
 * named lines, in a box at the window's upper left. All functions share one State, which holds the
 * visibility, the lines and the last 30 samples. Text builds the whole string from that state, and
 * Draw measures it to size the box.
 */
#include "engine/render/DebugOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"

namespace Engine::DebugOverlay {

namespace {

constexpr size_t AveragedFrames = 30;  // steady enough to read, quick enough to follow a change
constexpr float FontSize = 16;
constexpr float Margin = 6;

struct State {
  bool visible = false;
  std::vector<std::pair<std::string, std::string>> lines;  // by name, in first-set order
  std::deque<float> deltas;  // of the last frames, with their profiles
  std::deque<FrameProfile> profiles;
};

State& S() {
  static State s;
  return s;
}

void Sample(const Loop& runtime) {
  State& s = S();
  s.deltas.push_back(Time::UnscaledDeltaTime());
  s.profiles.push_back(runtime.lastFrameProfile());
  // Both queues grow and shrink together, so one size check serves for the two.
  if (s.deltas.size() > AveragedFrames) s.deltas.pop_front(), s.profiles.pop_front();
}

FrameProfile MeanProfile() {
  FrameProfile m;
  const auto& all = S().profiles;
  for (const FrameProfile& p : all) {
    m.simulation += p.simulation, m.physics += p.physics, m.animation += p.animation;
    m.render += p.render, m.present += p.present, m.wait += p.wait;
  }
  // Before the first sample the divisor is 1, which gives zeros instead of a division by zero.
  const double n = std::max<double>(1, static_cast<double>(all.size()));
  m.simulation /= n, m.physics /= n, m.animation /= n, m.render /= n, m.present /= n, m.wait /= n;
  return m;
}

void Draw() {
  const std::string text = Text();
  const glm::vec2 size = Renderer2D::MeasureText(text, FontSize);
  const glm::vec2 screen = Renderer2D::ScreenSize();
  // The y axis points up, so the box is placed by its lower edge. With a 960-pixel window and text
  // 100 high, it runs from 842 to 954, one Margin below the top.
  const Rect box{Margin, screen.y - size.y - 3 * Margin, size.x + 2 * Margin, size.y + 2 * Margin};
  Renderer2D::DrawQuad(box, {0, 0, 0, 0.6f});
  Renderer2D::DrawText(text, FontSize, {1, 1, 0.6f, 1},
                       {box.x + Margin, box.y + Margin, size.x, size.y}, TextAnchor::UpperLeft);
}

}  // namespace

void Attach(Loop& runtime, bool visible) {
  S().visible = visible;
  Loop* r = &runtime;
  // Sampling goes on while the overlay is hidden, so the averages are current as soon as it is
  // shown.
  runtime.onRender.Add([r] {
    Sample(*r);
    if (S().visible) Draw();
  });
}

bool Visible() {
  return S().visible;
}

void SetVisible(bool visible) {
  S().visible = visible;
}

void SetLine(const std::string& name, std::string text) {
  auto& lines = S().lines;
  auto it =
      std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == name; });
  // Replacing the text in place keeps the line's position; a name that was removed and set again
  // goes to the end.
  if (it == lines.end())
    lines.emplace_back(name, std::move(text));
  else
    it->second = std::move(text);
}

void RemoveLine(const std::string& name) {
  auto& lines = S().lines;
  std::erase_if(lines, [&](const auto& l) { return l.first == name; });
}

std::string Text() {
  const State& s = S();
  double seconds = 0;
  for (float d : s.deltas) seconds += d;
  // Frames divided by total time, not the mean of each frame's rate: frames of 0.01 and 0.03
  // seconds give 50 fps, not 66.7.
  const double fps = seconds > 0 ? static_cast<double>(s.deltas.size()) / seconds : 0;
  const FrameProfile m = MeanProfile();
  const BackendStats& stats = Graphics::FrameStats();
  const glm::ivec2 screen = Graphics::ScreenSize();
  const glm::ivec2 scene = Graphics::SceneSize();
  std::string text = fmt::format(
      "{:.1f} fps  {:.2f} ms busy\n"
      "sim {:.2f}  physics {:.2f}  anim {:.2f}\n"
      "render {:.2f}  present {:.2f}  (ms)\n"
      "{} draws  {} triangles\n"
      "{} live objects\n"
      "render scale {:.2f} ({}x{})  3D at {:.2f} ({}x{})",
      fps, m.Busy() * 1e3, m.simulation * 1e3, m.physics * 1e3, m.animation * 1e3, m.render * 1e3,
      m.present * 1e3, stats.drawCalls, stats.triangles, Object::LiveCount(),
      Graphics::RenderScale(), screen.x, screen.y, scene.y / static_cast<float>(screen.y), scene.x,
      scene.y);
  // The name is just a key and is not printed.
  for (const auto& [name, line] : s.lines) text += "\n" + line;
  return text;
}

}  // namespace Engine::DebugOverlay
