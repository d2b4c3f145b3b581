#pragma once
// Reads the course ahead of the vehicle and picks the x it should head for: the better half of a
// double gate, a single gate only when it raises the Level, and clear of obstacles. Each choice
// is judged on the way the vehicle would really take to it, at the speed the finger can drag it,
// so a gate out of reach counts for nothing and an obstacle on the way counts against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <iterator>
#include <vector>

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine
namespace Project::Game::Player {
class PlayerManager;
}
namespace Project::Game::Stage {
class GateBase;
class GateDouble;
class ObstacleBase;
}  // namespace Project::Game::Stage

namespace Autoplay {

class Planner {
 public:
  // The most the finger drags the vehicle sideways in one frame.
  static constexpr float DragPerFrame = 0.25f;

  // Collects the stage's gates and obstacles; call once the attempt's stage is set up.
  void Load();
  // The x to steer toward now; also follows how the moving things slide.
  float TargetX(const Project::Game::Player::PlayerManager& player);

 private:
  struct Item {
    Project::Game::Stage::GateBase* gate = nullptr;  // a gate, or else
    Project::Game::Stage::GateDouble* doubleGate = nullptr;
    Project::Game::Stage::ObstacleBase* obstacle = nullptr;  // an obstacle
    Engine::Collider* collider = nullptr;
    float lastX = 0;      // world x of the collider's object at the previous look
    double lastTime = 0;  // physics time of that look
    float velocityX = 0;  // its slide, per second
    float minX = 0;       // the range of x seen so far
    float maxX = 0;
    int turns = 0;  // times the slide reversed
  };
  struct View {  // the vehicle as the scores see it
    float x = 0;
    float z = 0;
    float speed = 1;
    float halfWidth = 0;
    float front = 0;  // reach of the body ahead of and behind its origin
    float back = 0;
  };

  static constexpr int PassSamples = 8;  // looks at a sliding thing while the vehicle drives by
  struct Pass {  // a thing ahead as the vehicle drives past it, the same for every choice of x
    const Item* item = nullptr;
    glm::vec3 origin{0};                // of its collider's object now
    float time[PassSamples + 1] = {};   // the looks, in seconds from now
    float drift[PassSamples + 1] = {};  // how far it has slid in x by each look
    // The last sideways gap worked out at each look: the choices of x the finger cannot reach
    // in time all put the vehicle at the same place, so most choices repeat the one before.
    mutable float lastQx[PassSamples + 1];
    mutable float lastGap[PassSamples + 1];
    Pass() { std::fill(std::begin(lastQx), std::end(lastQx), std::nanf("")); }
  };

  bool Passed(const Item& item, const View& view) const;
  Pass PassOf(const Item& item, const View& view) const;
  // Whether the vehicle, heading for `x`, comes within `margin` of the thing beside it while it
  // drives past; a negative margin asks for that much of the vehicle inside the thing.
  bool Overlaps(const Pass& pass, const View& view, float x, float margin) const;
  float VehicleX(const View& view, float x, float t) const;  // its x after t seconds
  long Score(const Pass& pass, const View& view, float x, long level) const;
  void Track(Item& item);
  float PredictX(const Item& item, float t) const;  // the object's x after t seconds
  const std::vector<Engine::Collider*>& VehicleParts(
      const Project::Game::Player::PlayerManager& player);

  std::vector<Item> _items;
  const Engine::Transform* _vehicle = nullptr;  // whose colliders _vehicleParts holds
  std::uint64_t _vehicleStamp = 0;
  std::vector<Engine::Collider*> _vehicleParts;
};

}  // namespace Autoplay
