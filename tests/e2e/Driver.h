#pragma once
// A player who reads the course ahead as it is shown: the gate labels, where the obstacles and
// the moving gate stand. Each frame it picks the x that gives the best Level over the next few
// metres without touching an obstacle, and drags the finger there.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/stage/GateType.h"

namespace Project::Game::Player {
class PlayerManager;
}

namespace E2e {

// One operation as its label reads: "+10$", "-5$", "÷2", "x1.5".
struct Operation {
  Project::Game::Stage::GateType type = Project::Game::Stage::GateType::Multiple;
  float value = 1;
};
Operation ParseLabel(const std::string& label);

class Driver {
 public:
  explicit Driver(Project::Game::Player::PlayerManager* player) : _player(player) {}

  // Drives one frame's pointer: pressed on the first call, dragged on every later one.
  void Step();

 private:
  struct Span {  // something ahead that covers [x0, x1] on x
    float z, x0, x1;
    bool obstacle;
    int downLevel;
    Operation op;
  };
  // What has been seen of one thing sliding from side to side.
  struct Mover {
    float x = 0, dir = 0, speed = 0, min = 0, max = 0;
    bool seen = false;
    void See(float now);
    float At(float t) const;  // its x in `t` seconds, turning at the bounds seen so far
  };

  std::vector<Span> Ahead();
  float HalfWidth() const;
  float BestX(const std::vector<Span>& ahead) const;
  // Sees a mover where it is now and returns where it will be over [z - 1, z + 2.5] of
  // the vehicle's run, as the x range it covers then.
  glm::vec2 Sweep(const void* key, float x, float z);

  Project::Game::Player::PlayerManager* _player;
  std::map<const void*, Mover> _movers;
  glm::vec2 _pointer{0};
  bool _pressed = false;
};

}  // namespace E2e
