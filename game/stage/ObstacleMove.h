#pragma once
#include <cstdint>

#include "game/stage/ObstacleBase.h"

namespace Project::Game::Stage {

// An obstacle whose moving part slides along a rail for the whole attempt, passed or not.
class ObstacleMove : public ObstacleBase {
 public:
  enum class StartMoveType : int32_t { L = -1, R = 1 };

  static constexpr float RailLocalScaleX = 0.18f;  // rail x-scale per world unit of range

  void Init() override;
  void UpdateRail();
  void FixedUpdate() override;  // slides _moveObject, turning at the bounds

  static void Reflect(Engine::Fields<ObstacleMove>& f) {
    ObstacleBase::Reflect(f);
    f.Field("_moveObject", &ObstacleMove::_moveObject);
    f.Field("_rail", &ObstacleMove::_rail);
    f.Field("_moveSpeed", &ObstacleMove::_moveSpeed);
    f.Field("_startMove", &ObstacleMove::_startMove);
    f.Field("_moveCenter", &ObstacleMove::_moveCenter);
    f.Field("_moveLength", &ObstacleMove::_moveLength);
  }

 private:
  Engine::Transform* _moveObject = nullptr;  // the part that slides
  Engine::Transform* _rail = nullptr;
  float _moveSpeed = 0;  // world units per second
  StartMoveType _startMove = StartMoveType::R;
  float _moveCenter = 0;  // world x of the middle of the range
  float _moveLength = 0;  // width of the range
  bool _isInit = false;
  float _vecX = 1;  // current direction, -1 or +1
  float _moveAreaMin = 0;
  float _moveAreaMax = 0;
};

}  // namespace Project::Game::Stage
