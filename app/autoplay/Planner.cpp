#include "app/autoplay/Planner.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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
constexpr float SideMargin = 0.3f;     // clearance kept beside what is avoided
constexpr float GateHalfClear = 0.7f;  // distance kept from a double gate's middle line
constexpr float CandidateStep = 0.1f;

// How far a collider reaches from its object's origin along `axis` (a unit vector).
float Reach(const Engine::Collider& c, const glm::vec3& axis) {
  const glm::vec3 o = c.transform()->position();
  return glm::dot(c.ClosestPoint(o + axis * Far) - o, axis);
}

}  // namespace

void Planner::Load() {
  _items.clear();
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
  for (Item& item : _items) item.lastX = item.collider->transform()->position().x;
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    return a.collider->transform()->position().z < b.collider->transform()->position().z;
  });
}

void Planner::Track(Item& item) {
  const float x = item.collider->transform()->position().x;
  const float dt = Engine::Time::DeltaTime();
  if (dt > 0) item.velocityX = (x - item.lastX) / dt;
  item.lastX = x;
}

bool Planner::Passed(const Item& item, const View& view) const {
  if (item.gate && item.gate->IsThrough) return true;
  if (item.obstacle && item.obstacle->IsThrough) return true;
  const float farZ = item.collider->transform()->position().z + Reach(*item.collider, {0, 0, 1});
  return view.z - view.halfWidth > farZ;
}

bool Planner::Overlaps(const Item& item, const View& view, float x) const {
  // Where the thing will be when the vehicle reaches it, if it keeps sliding as it does now.
  const glm::vec3 o = item.collider->transform()->position();
  const float t = std::max(0.0f, (o.z - view.z) / view.speed);
  const float qx = x - item.velocityX * t;
  const glm::vec3 nearest = item.collider->ClosestPoint({qx, o.y, o.z});
  return std::abs(nearest.x - qx) < view.halfWidth + SideMargin;
}

long Planner::Score(const Item& item, const View& view, float x, long level) const {
  int32_t result = 0;
  const auto lvl = static_cast<int32_t>(std::clamp(level, 0L, 1L << 30));
  if (item.doubleGate) {
    if (std::abs(x) < GateHalfClear) return level - 1;  // too near the line to be sure of a half
    const bool left = x < 0;
    const auto type = item.doubleGate->HalfType(left);
    return GateResult(type, item.doubleGate->HalfValue(left), lvl, result) ? result : level;
  }
  if (!Overlaps(item, view, x)) return level;
  if (item.gate)
    return GateResult(item.gate->GateType, item.gate->CalcValue, lvl, result) ? result : level;
  return level - item.obstacle->DownLevel();
}

float Planner::TargetX(const Project::Game::Player::PlayerManager& player) {
  const glm::vec3 p = player.transform()->position();
  View view;
  view.z = p.z;
  const auto* parameter = player.Parameter();
  view.speed = parameter ? std::max(parameter->MoveSpeed(), 0.1f) : 10.0f;
  const float limit = parameter ? parameter->MoveLimit() : 3.0f;
  if (const auto* body = player.gameObject()->GetComponentInChildren<Engine::Collider>())
    view.halfWidth = Reach(*body, {1, 0, 0});

  std::vector<const Item*> ahead;
  for (Item& item : _items) {
    Track(item);
    if (ahead.size() < 2 && !Passed(item, view) &&
        item.collider->transform()->position().z - p.z < Lookahead)
      ahead.push_back(&item);
  }
  if (ahead.empty()) return std::clamp(p.x, -limit, limit);

  // The best outcome at the nearest thing first, then at the one after, then the least travel.
  float best = p.x;
  std::tuple<long, long, float> bestKey{std::numeric_limits<long>::min(), 0, 0};
  const int steps = static_cast<int>(std::floor(2 * limit / CandidateStep));
  for (int i = 0; i <= steps; ++i) {
    const float x = -limit + CandidateStep * static_cast<float>(i);
    const long first = Score(*ahead[0], view, x, player.Level);
    const long second = ahead.size() > 1 ? Score(*ahead[1], view, x, first) : first;
    const std::tuple<long, long, float> key{first, second, -std::abs(x - p.x)};
    if (key > bestKey) {
      bestKey = key;
      best = x;
    }
  }
  return best;
}

}  // namespace Autoplay
