/*
 * Polls the player's aimed group each frame and drives the bar from it. A change of group shows or
 * hides the bar, while a change of Level within the same group animates it.
 */
#include "game/scene/EnemyLevelGauge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/enemy/ZombieGroup.h"
#include "game/player/PlayerManager.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::UI {

void EnemyLevelGauge::Awake() {
  if (_gauge) _gauge->Initialize(1);
  if (_bar) _bar->SetActive(false);
}

float EnemyLevelGauge::Remaining(const Enemy::ZombieGroup& group) {
  // A group that started at 120 and has 30 left gives 0.25. The floor of 1 keeps a start Level of
  // zero from dividing by zero.
  return static_cast<float>(group.LevelCount) / static_cast<float>(std::max(group.StartLevel(), 1));
}

void EnemyLevelGauge::Update() {
  if (!_gauge || !_bar) return;
  GameSceneManager* scene = GameSceneManager::Instance();
  Enemy::ZombieGroup* group = scene && scene->Player() ? scene->Player()->AimedGroup() : nullptr;
  if (group != _group.Get()) {
    _group = group;
    _bar->SetActive(group != nullptr);
    // Set at once, not animated, so the bar does not slide over from the previous group's value.
    if (group) _gauge->Initialize(Remaining(*group));
    _shownLevel = group ? group->LevelCount : 0;
    return;
  }
  if (!group || group->LevelCount == _shownLevel) return;
  _shownLevel = group->LevelCount;
  _gauge->GaugeAnimation(Remaining(*group), DropDuration);
}

}  // namespace Project::Game::UI
