/*
 * Runs a group of zombies through one attempt, driven by the player's z. UpdateMain first creates
 * the units within the generate distance, then starts the group within the update distance, and
 * from then on refreshes the label and returns destroyed units to the crowd's pool. UpdateFixed
 * moves the units only between that start and completion. A unit never leaves the list by itself:
 * it sets its state to Destroy and the next UpdateMain collects it.
 */
#include "game/enemy/ZombieGroup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Registry.h"
#include "framework/text/MathEx.h"
#include "game/enemy/GameCrowdInstancer.h"
#include "game/enemy/ZombieUnit.h"
#include "game/services/SceneServices.h"

namespace Project::Game::Enemy {

namespace {

constexpr float HalfWidth = EnemyArea::AreaWidth * 0.5f;

float PlayerZ() {
  return SceneServices::PlayerPosition().z;
}

}  // namespace

void ZombieGroup::Init() {
  EnemyArea::Init();
  KilledCount = 0;
  _isGenerate = false;
  _isUpdate = false;
  // Start 100 and length 20 give an end of 120, a stop at 110 and clearing at 130.
  EndPositionZ = StartPositionZ() + _areaLength;
  StopPlayerPositionZ = StartPositionZ() + _areaLength * 0.5f;
  _completePositionZ = EndPositionZ + CompleteDistance;
}

void ZombieGroup::UpdateMain() {
  if (IsComplete) return;
  GenerateZombie();
  const float playerZ = PlayerZ();
  if (!_isUpdate) {
    // Checked only until it first passes, so the group keeps running even if the distance grows
    // again.
    if (StartPositionZ() - playerZ > _parameter->UpdateDistance()) return;
    _isUpdate = true;
  }
  UpdateLevelText(false);
  GameCrowdInstancer* crowd = SceneServices::Crowd();
  // Walks backwards so that an erase shifts only units already looked at.
  for (size_t i = _zombies.size(); i-- > 0;) {
    ZombieUnit* unit = _zombies[i];
    if (unit->State != ZombieState::Destroy) continue;
    _zombies.erase(_zombies.begin() + static_cast<std::ptrdiff_t>(i));
    unit->gameObject()->SetActive(false);
    crowd->DestroyZombie(unit);
  }
  if (playerZ < _completePositionZ) return;
  IsComplete = true;
  for (ZombieUnit* unit : _zombies) {
    unit->gameObject()->SetActive(false);
    crowd->DestroyZombie(unit);
  }
  _zombies.clear();
}

void ZombieGroup::UpdateFixed() {
  if (IsComplete || !_isUpdate) return;
  for (ZombieUnit* unit : _zombies) unit->UpdateFixed();
}

void ZombieGroup::GenerateZombie() {
  if (_isGenerate) return;
  if (StartPositionZ() - PlayerZ() > _parameter->GenerateDistance()) return;
  _isGenerate = true;
  const float s = _parameter->GenerateSpace();
  // What is left over after whole cells is split between both sides to centre the grid: width 7.1
  // at spacing 1 leaves 0.1, so seven columns run from x = -3 to 3.
  const float rx = std::fmod(AreaWidth, s);
  const float rz = std::fmod(_areaLength, s);
  const float z0 = StartPositionZ();
  GameCrowdInstancer* crowd = SceneServices::Crowd();
  for (int k = 0; k < _number; ++k)
    if (ZombieUnit* unit = crowd->GenerateZombie()) _zombies.push_back(unit);
  // Used as a divisor below, so the spacing must not exceed AreaWidth.
  const int columns = static_cast<int>(std::floor(AreaWidth / s));
  for (int k = 0; k < static_cast<int>(_zombies.size()); ++k) {
    ZombieUnit* unit = _zombies[static_cast<size_t>(k)];
    unit->Init(this, -HalfWidth, HalfWidth, z0, z0 + _areaLength);
    const int row = k / columns;
    const int column = k - columns * row;
    unit->transform()->SetPosition({-HalfWidth + s * 0.5f + rx * 0.5f + s * column, 0.0f,
                                    z0 + s * 0.5f + rz * 0.5f + s * row});
  }
  if (_isOutlined) SetOutlined(true);
}

void ZombieGroup::SetOutlined(bool outlined) {
  // Stored before the crowd is looked up, as GenerateZombie reads it to outline units made later.
  _isOutlined = outlined;
  GameCrowdInstancer* crowd = SceneServices::Crowd();
  if (!crowd) return;
  for (ZombieUnit* unit : _zombies) crowd->SetOutlined(unit, outlined);
}

void ZombieGroup::UpdateLevelText(bool isForceUpdate) {
  if (!HasShownLabel()) return;
  const float s = StartPositionZ();
  const float e = s + _areaLength;
  const float a = std::max(s, PlayerZ() + LevelTextOffsetZ);
  if (!isForceUpdate) isForceUpdate = SceneServices::PlayerLevel() >= LevelCount;
  if (isForceUpdate) {
    // The share of the area still ahead of the label: from 0 to 20 with the label at 5 it is 0.75,
    // so Level 10 shows as 8 after rounding up. A weaker player sees no countdown, though the
    // label still moves.
    const float f = s == e ? 0.0f : std::clamp((a - e) / (s - e), 0.0f, 1.0f);
    if (f <= 0) {
      _levelText->gameObject()->SetActive(false);  // hidden for the rest of the attempt
      return;
    }
    const float shown = std::ceil(f * static_cast<float>(LevelCount));
    _levelText->SetText(MyLib::Utility::MathEx::ValueToIntString(shown));
    UpdateLevelTextFrame();
  }
  Engine::Transform* label = _levelText->transform();
  const glm::vec3 p = label->position();
  label->SetPosition({p.x, p.y, a});
  UpdateTextAngle();
}

bool ZombieGroup::Validate(std::string& error) const {
  if (!EnemyArea::Validate(error)) return false;
  // Written as a negation so that NaN is rejected too.
  if (!(_areaLength > 0))
    return error = fmt::format("field '_areaLength': {} must be above 0", _areaLength), false;
  return Engine::CheckRange("_number", _number, 0, MaxNumber, error);
}

}  // namespace Project::Game::Enemy
