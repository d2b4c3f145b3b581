#pragma once
#include <cstdint>

#include "game/stage/GateSingle.h"

namespace Project::Game::Stage {

// A single gate that slides from side to side until it is passed.
class GateSingleMove : public GateSingle {
 public:
  enum class StartMoveType : int32_t { L = -1, R = 1 };

  void Init() override;
  void Through(const glm::vec3& pos) override;
  void FixedUpdate() override;  // slides and turns at the bounds
  bool Validate(std::string& error) const;

  static void Reflect(Engine::Fields<GateSingleMove>& f) {
    GateSingle::Reflect(f);
    f.Field("_moveSpeed", &GateSingleMove::_moveSpeed);
    f.Field("_startMove", &GateSingleMove::_startMove);
    f.Field("_moveCenter", &GateSingleMove::_moveCenter);
    f.Field("_moveLength", &GateSingleMove::_moveLength);
  }

 private:
  float _moveSpeed = 0;  // world units per second
  StartMoveType _startMove = StartMoveType::R;
  float _moveCenter = 0;  // world x of the middle of the range
  float _moveLength = 0;  // width of the range
  bool _isStop = true;    // until Init, and again once passed
  float _vecX = 1;        // current direction, -1 or +1
  float _moveAreaMin = 0;
  float _moveAreaMax = 0;
};

}  // namespace Project::Game::Stage
