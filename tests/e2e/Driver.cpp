/*
 * Turns the course ahead into pointer input, one frame at a time. Step first gets the input panel
 * pressed; after that Ahead lists gates and obstacles as x spans in order of z, BestX plays each
 * candidate x through that list, and Step drags the pointer part of the way to the winner. The
 * _movers map carries what was seen of sliding objects from frame to frame, so one Driver has to
 * be kept for the whole run and stepped once a frame.
 */
#include "e2e/Driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextMesh.h"
#include "framework/ui/InputPanel.h"
#include "game/player/GateArithmetic.h"
#include "game/player/PlayerManager.h"
#include "game/stage/GateDouble.h"
#include "game/stage/GateModel.h"
#include "game/stage/GateSingleMove.h"
#include "game/stage/ObstacleBase.h"

namespace E2e {

namespace {

using Project::Game::Stage::GateType;

constexpr float Window = 12;        // metres ahead that are read
constexpr float RunSpeed = 8;       // the vehicle's forward speed, for where movers will be
constexpr float Margin = 0.2f;      // kept between the vehicle and an obstacle
constexpr float GateInset = 0.35f;  // how far inside a gate half the vehicle must be
constexpr float RoadHalf = 3.75f;
constexpr float Gain = 0.3f;  // share of the remaining way dragged each frame

// A model without a text gives the default operation, a multiplication by 1.
Operation LabelOf(const Engine::GameObject* model) {
  const auto* text = model->GetComponentInChildren<Engine::TextMesh>();
  return text ? ParseLabel(text->text()) : Operation{};
}

}  // namespace

Operation ParseLabel(const std::string& label) {
  // The divide sign takes more than one byte in UTF-8, so it is matched as a string prefix; the
  // switch below sees only a single char.
  const std::string divide = "÷";
  if (label.rfind(divide, 0) == 0)
    return {GateType::Divide, std::stof(label.substr(divide.size()))};
  if (label.empty()) return {};
  // std::stof stops at the first character that is not part of the number, so "+10$" gives 10. It
  // throws if no number follows the sign, so a label must be empty or hold one.
  const float v = std::stof(label.substr(1));
  switch (label[0]) {
    case '+':
      return {GateType::Plus, v};
    case '-':
      return {GateType::Minus, v};
    default:
      return {GateType::Multiple, v};
  }
}

// The first sighting sets only the position and both bounds; direction and speed stay 0 until a
// second one shows movement.
void Driver::Mover::See(float now) {
  if (!seen) {
    x = min = max = now;
    seen = true;
    return;
  }
  const float dx = now - x;
  // A frame in which the object did not move keeps the last direction and speed, so that a frame
  // without a physics step is not read as a stop.
  if (std::abs(dx) > 1e-5f) {
    dir = dx > 0 ? 1.0f : -1.0f;
    speed = std::abs(dx) / Engine::Time::FixedDeltaTime();  // at most one step a frame
  }
  x = now;
  min = std::min(min, now);
  max = std::max(max, now);
}

// Walks the distance speed * t, turning at each bound. With bounds -2 and 2, x = 1 heading right
// at 2 m/s and t = 2, there are 4 m to go: 1 m reaches the bound at 2, and the other 3 m lead back
// to -1.
float Driver::Mover::At(float t) const {
  float p = x, d = dir, left = speed * t;
  // Until more than 0.5 m of travel has been seen the bounds say little, so the path is taken as
  // straight. The condition also makes the loop end, since every full crossing uses up more than
  // 0.5 m.
  const bool bounded = max - min > 0.5f;
  while (left > 1e-4f && bounded) {
    const float room = d > 0 ? max - p : p - min;
    if (room >= left) break;
    p = d > 0 ? max : min;
    left -= room;
    d = -d;
  }
  return p + d * left;
}

glm::vec2 Driver::Sweep(const void* key, float x, float z) {
  Mover& m = _movers[key];
  m.See(x);
  const float pz = _player->transform()->position().z;
  glm::vec2 range{x, x};
  for (float dz = -1.0f; dz <= 2.5f; dz += 0.5f) {
    // For an obstacle 8 m ahead the samples run from 7 / 8 = 0.875 s to 10.5 / 8 = 1.3125 s.
    // Points already passed count as now.
    const float at = m.At(std::max(0.0f, (z - pz + dz) / RunSpeed));
    range = {std::min(range.x, at), std::max(range.y, at)};
  }
  return range;
}

std::vector<Driver::Span> Driver::Ahead() {
  using namespace Project::Game::Stage;
  const float pz = _player->transform()->position().z;
  // An obstacle stays in mind until the vehicle's tail is past it.
  const auto ahead = [&](float z, float behind) { return z > pz - behind && z < pz + Window; };
  std::vector<Span> spans;
  for (GateSingleMove* gate : Engine::FindObjectsOfType<GateSingleMove>())
    _movers[gate].See(gate->transform()->position().x);  // watched from afar to learn its range
  for (GateBase* gate : Engine::FindObjectsOfType<GateBase>()) {
    const glm::vec3 p = gate->transform()->position();
    if (gate->IsThrough || !ahead(p.z, 0.5f)) continue;
    // A double gate becomes two spans that meet at x = 0, each with its own label; the sign of the
    // half's x tells its side.
    if (dynamic_cast<GateDouble*>(gate)) {
      for (GateModel* half : gate->gameObject()->GetComponentsInChildren<GateModel>()) {
        const bool left = half->transform()->position().x < 0;
        spans.push_back({p.z, left ? -RoadHalf : 0, left ? 0 : RoadHalf, false, 0,
                         LabelOf(half->gameObject())});
      }
    } else {
      const float half = gate->gameObject()->GetComponent<Engine::BoxCollider>()->size().x / 2;
      const float x =
          dynamic_cast<GateSingleMove*>(gate) ? _movers[gate].At((p.z - pz) / RunSpeed) : p.x;
      spans.push_back({p.z, x - half, x + half, false, 0, LabelOf(gate->gameObject())});
    }
  }
  for (ObstacleBase* obstacle : Engine::FindObjectsOfType<ObstacleBase>()) {
    const auto* block = obstacle->gameObject()->GetComponentInChildren<Engine::BoxCollider>();
    if (obstacle->IsThrough || !block) continue;
    const glm::vec3 p = block->transform()->position();
    // Called before the distance check, so that the obstacle's movement is already known when it
    // comes into range.
    const glm::vec2 sweep = Sweep(obstacle, p.x, p.z);
    if (!ahead(p.z, 2.5f)) continue;
    const float half = block->size().x * block->transform()->lossyScale().x / 2;
    spans.push_back({p.z, sweep.x - half, sweep.y + half, true, obstacle->DownLevel(), {}});
  }
  // BestX applies the gates in this order, and the order changes the result: from 5, +10 then x2
  // gives 30, but x2 then +10 gives 20.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.z < b.z; });
  return spans;
}

// Takes the farthest reach on either side and uses it for both, so a lopsided vehicle is treated
// as wide as its wider side.
float Driver::HalfWidth() const {
  // The body and, on the later forms, the blades beside it: whatever of it touches counts.
  const float px = _player->transform()->position().x;
  float half = 0;
  for (const auto* box : _player->gameObject()->GetComponentsInChildren<Engine::BoxCollider>()) {
    const float x = box->transform()->position().x + box->center().x - px;
    half = std::max(half, std::abs(x) + box->size().x * box->transform()->lossyScale().x / 2);
  }
  return half;
}

// Tries 25 columns from -3 to 3. For each it runs the present Level through the gates that column
// would take and subtracts a penalty for each obstacle it would touch.
float Driver::BestX(const std::vector<Span>& ahead) const {
  const float current = _player->transform()->position().x;
  const float clearance = HalfWidth() + Margin;
  float best = current, bestScore = -std::numeric_limits<float>::infinity();
  for (float x = -3.0f; x <= 3.0f + 1e-3f; x += 0.25f) {
    int32_t level = _player->Level;
    float penalty = 0;
    for (const Span& s : ahead) {
      if (s.obstacle) {
        // Where every column hits something, the sum still favours the one with fewer and cheaper
        // hits.
        if (x > s.x0 - clearance && x < s.x1 + clearance) penalty += 1000.0f + s.downLevel;
        continue;
      }
      const bool full = s.x1 - s.x0 >= 2 * RoadHalf;
      // The left half of a double gate covers -3.75 to 0, so x must lie between -3.4 and -0.35 to
      // take it; the columns at -0.25, 0 and 0.25 take neither half. A gate as wide as the road
      // counts for every column.
      if (!full && (x < s.x0 + GateInset || x > s.x1 - GateInset)) continue;
      int32_t result = level;
      // The level moves on only when GateResult reports success, so later gates work on the result
      // of earlier ones.
      if (Project::Game::Player::GateResult(s.op.type, s.op.value, level, result)) level = result;
    }
    // Among equals, the nearest: no needless swerves.
    const float score = static_cast<float>(level) - penalty - 0.01f * std::abs(x - current);
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  return best;
}

void Driver::Step() {
  const glm::vec2 size{Engine::Screen::width(), Engine::Screen::height()};
  auto* panel = Engine::FindObjectOfType<MyLib::UI::InputPanel>();
  if (!panel || !panel->IsDown) {
    // A press seen by no physics step is lost; lift and press again until the panel holds it.
    if (_pressed) {
      // _pressed flips on each of these frames, so lifts and presses alternate until the panel
      // reports that it is down.
      Engine::Input::InjectPointerUp(_pointer);
    } else {
      _pointer = size * 0.5f;
      Engine::Input::InjectPointerDown(_pointer);
    }
    _pressed = !_pressed;
    return;
  }
  const float target = BestX(Ahead());
  const float x = _player->transform()->position().x;
  // Measures how far the world x moves per pixel at the pointer's present place, by probing 50
  // pixels to the right.
  const float perPixel = (_player->GetWorldTouchPosition(_pointer + glm::vec2(50, 0)).x -
                          _player->GetWorldTouchPosition(_pointer).x) /
                         50.0f;
  // Without a usable scale the division below would blow up, so the pointer stays put for this
  // frame.
  if (std::abs(perPixel) < 1e-6f) return;
  // With 0.01 m per pixel, 1 m to go gives 1 * 0.3 / 0.01 = 30 pixels; 2 m would give 60 and is
  // cut to 40.
  const float step = std::clamp((target - x) * Gain / perPixel, -40.0f, 40.0f);
  _pointer.x = std::clamp(_pointer.x + step, size.x * 0.02f, size.x * 0.98f);
  Engine::Input::InjectPointerMove(_pointer);
}

}  // namespace E2e
