#include "app/autoplay/Planner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/player/GateArithmetic.h"
#include "game/player/PlayerManager.h"
#include "game/stage/GateDouble.h"
#include "game/stage/ObstacleBase.h"

namespace Autoplay {

namespace {

using Project::Game::Player::GateResult;

constexpr float Far = 50.0f;           // a probe distance beyond any course object's size
constexpr float Lookahead = 30.0f;     // only things this close ahead are planned for
constexpr float SideMargin = 0.2f;     // clearance kept beside what is avoided
constexpr float GateInset = 0.3f;      // how far into a single gate the vehicle must reach
constexpr float GateHalfClear = 0.7f;  // distance kept from a double gate's middle line
constexpr float CandidateStep = 0.1f;
constexpr size_t MaxAhead = 4;  // things planned for at once
// The sideways speed plans count on: a share of what the finger gives at 60 frames a second,
// kept back for frames that run late.
constexpr float PlannedDragSpeed = 0.8f * 60 * Planner::DragPerFrame;

// How far a collider reaches from `o` along `axis` (a unit vector).
float Reach(const Engine::Collider& c, const glm::vec3& axis, const glm::vec3& o) {
  return glm::dot(c.ClosestPoint(o + axis * Far) - o, axis);
}

// How far a collider reaches from its object's origin along `axis`.
float Reach(const Engine::Collider& c, const glm::vec3& axis) {
  return Reach(c, axis, c.transform()->position());
}

}  // namespace

void Planner::Load() {
  _items.clear();
  _vehicle = nullptr;
  using Project::Game::Stage::GateBase;
  using Project::Game::Stage::ObstacleBase;
  for (GateBase* gate : Engine::FindObjectsOfType<GateBase>()) {
    Item item;
    item.gate = gate;
    item.doubleGate = dynamic_cast<Project::Game::Stage::GateDouble*>(gate);
    item.collider = gate->gameObject()->GetComponentInChildren<Engine::Collider>();
    if (item.collider) _items.push_back(item);
  }
  for (ObstacleBase* obstacle : Engine::FindObjectsOfType<ObstacleBase>()) {
    Item item;
    item.obstacle = obstacle;
    item.collider = obstacle->gameObject()->GetComponentInChildren<Engine::Collider>();
    if (item.collider) _items.push_back(item);
  }
  for (Item& item : _items) {
    item.lastX = item.minX = item.maxX = item.collider->transform()->position().x;
    item.lastTime = Engine::Time::fixedTime();
  }
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    return a.collider->transform()->position().z < b.collider->transform()->position().z;
  });
}

void Planner::Track(Item& item) {
  // Sliding things move in physics steps, so the speed is taken over the steps between looks.
  const float x = item.collider->transform()->position().x;
  const double now = Engine::Time::fixedTime();
  if (now <= item.lastTime) return;
  const float v = static_cast<float>((x - item.lastX) / (now - item.lastTime));
  if (v * item.velocityX < 0) ++item.turns;
  if (v != 0) item.velocityX = v;
  item.minX = std::min(item.minX, x);
  item.maxX = std::max(item.maxX, x);
  item.lastX = x;
  item.lastTime = now;
}

float Planner::PredictX(const Item& item, float t) const {
  const float x = item.lastX + item.velocityX * t;
  // Once it has turned at both ends its range is known, and the slide folds back inside it.
  const float width = item.maxX - item.minX;
  if (item.turns < 2 || width <= 0) return x;
  const float u = std::fmod(std::abs(x - item.minX), 2 * width);
  return item.minX + (u <= width ? u : 2 * width - u);
}

bool Planner::Passed(const Item& item, const View& view) const {
  if (item.gate && item.gate->IsThrough) return true;
  if (item.obstacle && item.obstacle->IsThrough) return true;
  const float farZ = item.collider->transform()->position().z + Reach(*item.collider, {0, 0, 1});
  return view.z - view.back > farZ;
}

float Planner::VehicleX(const View& view, float x, float t) const {
  const float reach = PlannedDragSpeed * t;
  return view.x + std::clamp(x - view.x, -reach, reach);
}

Planner::Pass Planner::PassOf(const Item& item, const View& view) const {
  // Where the thing will be while the vehicle drives past, if it keeps sliding as it does.
  Pass pass;
  pass.item = &item;
  const glm::vec3 o = pass.origin = item.collider->transform()->position();
  const float enter = o.z - Reach(*item.collider, {0, 0, -1}) - (view.z + view.front);
  const float leave = o.z + Reach(*item.collider, {0, 0, 1}) - (view.z - view.back);
  const float t0 = std::max(0.0f, enter / view.speed);
  const float t1 = std::max(t0, leave / view.speed);
  for (int k = 0; k <= PassSamples; ++k) {
    const float t = pass.time[k] = t0 + (t1 - t0) * static_cast<float>(k) / PassSamples;
    pass.drift[k] = PredictX(item, t) - o.x;
  }
  return pass;
}

bool Planner::Overlaps(const Pass& pass, const View& view, float x, float margin) const {
  // Looked at from the thing, which then keeps still: where the vehicle on its way to x is.
  const glm::vec3& o = pass.origin;
  for (int k = 0; k <= PassSamples; ++k) {
    const float qx = VehicleX(view, x, pass.time[k]) - pass.drift[k];
    if (qx != pass.lastQx[k]) {
      pass.lastQx[k] = qx;
      pass.lastGap[k] = std::abs(pass.item->collider->ClosestPoint({qx, o.y, o.z}).x - qx);
    }
    if (pass.lastGap[k] < view.halfWidth + margin) return true;
  }
  return false;
}

long Planner::Score(const Pass& pass, const View& view, float x, long level) const {
  const Item& item = *pass.item;
  int32_t result = 0;
  const auto lvl = static_cast<int32_t>(std::clamp(level, 0L, 1L << 30));
  if (item.doubleGate) {
    const auto half = [&](bool left) -> long {
      const auto type = item.doubleGate->HalfType(left);
      return GateResult(type, item.doubleGate->HalfValue(left), lvl, result) ? result : level;
    };
    // The half is the one the vehicle is in when it gets there; too near the middle line to be
    // sure of one is worse than either.
    const float z = pass.origin.z - view.z - view.front;
    const float at = VehicleX(view, x, std::max(0.0f, z / view.speed));
    if (std::abs(at) < GateHalfClear) return std::min(half(true), half(false)) - 1;
    return half(at < 0);
  }
  if (item.gate) {
    if (!Overlaps(pass, view, x, -GateInset)) return level;
    return GateResult(item.gate->GateType, item.gate->CalcValue, lvl, result) ? result : level;
  }
  if (!Overlaps(pass, view, x, SideMargin)) return level;
  return level - item.obstacle->DownLevel();
}

// The colliders of every form, gathered again only when the vehicle's objects or components
// change; which of them count is decided each frame by their activation.
const std::vector<Engine::Collider*>& Planner::VehicleParts(
    const Project::Game::Player::PlayerManager& player) {
  const Engine::Transform* t = player.transform();
  if (t != _vehicle || t->structureStamp() != _vehicleStamp) {
    _vehicle = t;
    _vehicleStamp = t->structureStamp();
    _vehicleParts = player.gameObject()->GetComponentsInChildren<Engine::Collider>(true);
  }
  return _vehicleParts;
}

float Planner::TargetX(const Project::Game::Player::PlayerManager& player) {
  const glm::vec3 p = player.transform()->position();
  View view;
  view.x = p.x;
  view.z = p.z;
  const auto* parameter = player.Parameter();
  view.speed = parameter ? std::max(parameter->MoveSpeed(), 0.1f) : 10.0f;
  const float limit = parameter ? parameter->MoveLimit() : 3.0f;
  // Every part of the vehicle touches the road's things: the body and the blades of its form.
  for (const auto* part : VehicleParts(player)) {
    if (!part->isActiveAndEnabled()) continue;
    view.halfWidth =
        std::max({view.halfWidth, Reach(*part, {1, 0, 0}, p), Reach(*part, {-1, 0, 0}, p)});
    view.front = std::max(view.front, Reach(*part, {0, 0, 1}, p));
    view.back = std::max(view.back, Reach(*part, {0, 0, -1}, p));
  }

  std::vector<Pass> ahead;
  for (Item& item : _items) {
    Track(item);
    if (ahead.size() < MaxAhead && !Passed(item, view) &&
        item.collider->transform()->position().z - p.z < Lookahead)
      ahead.push_back(PassOf(item, view));
  }
  if (ahead.empty()) return std::clamp(p.x, -limit, limit);

  // The best outcome at the nearest thing first, then at the next ones in turn, then the least
  // travel.
  float best = p.x;
  std::vector<long> bestKey;
  std::vector<long> key;
  const int steps = static_cast<int>(std::floor(2 * limit / CandidateStep));
  for (int i = 0; i <= steps; ++i) {
    const float x = -limit + CandidateStep * static_cast<float>(i);
    key.clear();
    long level = player.Level;
    // A choice already worse than the best at an earlier thing cannot win: the later things
    // are not scored for it.
    bool behind = false;
    for (const Pass& pass : ahead) {
      key.push_back(level = Score(pass, view, x, level));
      const size_t k = key.size() - 1;
      if (!bestKey.empty() && std::equal(key.begin(), key.begin() + k, bestKey.begin()) &&
          key[k] < bestKey[k]) {
        behind = true;
        break;
      }
    }
    if (behind) continue;
    key.push_back(-std::lround(std::abs(x - p.x) / CandidateStep));
    if (bestKey.empty() || key > bestKey) {
      bestKey = key;
      best = x;
    }
  }
  return best;
}

}  // namespace Autoplay
