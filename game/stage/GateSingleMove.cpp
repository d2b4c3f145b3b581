/*
 * Adds sliding to a single gate: Init derives direction and bounds, FixedUpdate moves between
 * them, and Through ends the motion.
 */
#include "game/stage/GateSingleMove.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/stage/SlideRange.h"

namespace Project::Game::Stage {

void GateSingleMove::Init() {
  GateSingle::Init();
  _isStop = false;
  _vecX = static_cast<float>(static_cast<int32_t>(_startMove));
  // A centre of 2 and a length of 6 give bounds of -1 and 5.
  _moveAreaMin = _moveCenter - _moveLength * 0.5f;
  _moveAreaMax = _moveCenter + _moveLength * 0.5f;
}

void GateSingleMove::Through(const glm::vec3& pos) {
  GateSingle::Through(pos);
  _isStop = true;  // a passed gate stays where it is
}

void GateSingleMove::FixedUpdate() {
  if (_isStop) return;
  SlideX(*transform(), _moveSpeed, _vecX, _moveAreaMin, _moveAreaMax, Engine::Time::DeltaTime());
}

bool GateSingleMove::Validate(std::string& error) const {
  if (!GateSingle::Validate(error)) return false;
  // The number itself becomes the direction factor, so a 0 would leave a gate inside its range
  // standing still.
  if (_startMove == StartMoveType::L || _startMove == StartMoveType::R) return true;
  error = fmt::format("field '_startMove': {} is neither -1 (L) nor 1 (R)",
                      static_cast<int32_t>(_startMove));
  return false;
}

}  // namespace Project::Game::Stage
