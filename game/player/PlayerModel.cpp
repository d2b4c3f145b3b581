#include "game/player/PlayerModel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/enemy/ZombieGroup.h"

namespace Project::Game::Player {

namespace {
constexpr float EvolutionLength = 0.3f;  // fire commands are ignored this long
}  // namespace

Engine::Transform* PlayerModel::FrontPoint() const {
  return _car ? _car->FrontPoint() : nullptr;
}

void PlayerModel::Init(PlayerParameter* parameter,
                       std::function<void(Enemy::ZombieUnit*)> onCutterAttack) {
  _parameter = parameter;
  _onCutterAttack = std::move(onCutterAttack);
  PlayAnime_Idle();
  _isEvolution = false;
  _target = nullptr;
  EvolutionIndex = 0;
  const std::vector<int>& levels = parameter->EvolutionLevels();
  MaxEvolutionLevel = levels.empty() ? 0 : levels.back();
  UpdateEvolutionBody();
}

void PlayerModel::PlayAnime_Idle() {
  if (_animator) _animator->CrossFadeInFixedTime("Idle", 0.2f);
}

void PlayerModel::PlayAnime_Evolution() {
  if (_animator) _animator->CrossFadeInFixedTime("Evolution", 0.1f);
}

bool PlayerModel::Evolution(int index) {
  // Thresholds beyond the last form keep the last form.
  const int count = static_cast<int>(_carUnits.size());
  if (index >= count) index = count - 1;
  if (index == EvolutionIndex) return false;

  _isEvolution = true;
  EvolutionIndex = index;
  PlayAnime_Evolution();
  // The clip's flash frame swaps the body; a newer evolution's swap shows only the newest form.
  _swapPending = true;
  if (!_animator) UpdateEvolutionBody();
  _disposable2.Dispose();
  _disposable2 = Engine::Timers::After(
      EvolutionLength,
      [this] {
        _isEvolution = false;
        // The new form takes up the engagement that the old one had.
        if (_target && _car) _car->Fire(_target.Get());
      },
      gameObject());
  return true;
}

bool PlayerModel::OnAnimationEvent(const Engine::ClipEvent& e) {
  if (e.name != "SwapBody") return false;
  if (_swapPending) UpdateEvolutionBody();
  return true;
}

void PlayerModel::UpdateEvolutionBody() {
  _swapPending = false;
  // A hidden form must not keep a target to fire at when it is shown again.
  if (_car) _car->StopFire();
  for (size_t k = 0; k < _carUnits.size(); ++k) {
    CarUnit* unit = _carUnits[k];
    if (!unit) continue;
    const bool shown = static_cast<int>(k) == EvolutionIndex;
    unit->gameObject()->SetActive(shown);
    if (!shown) continue;
    _car = unit;
    unit->Init(_parameter->MoveSpeed(), _onCutterAttack);
  }
}

void PlayerModel::Fire(Enemy::ZombieGroup* zombieGroup) {
  if (zombieGroup) zombieGroup->SetOutlined(true);
  _target = zombieGroup;
  if (_isEvolution || !_car) return;
  _car->Fire(zombieGroup);
}

void PlayerModel::StopFire() {
  if (Enemy::ZombieGroup* group = _target.Get()) group->SetOutlined(false);
  _target = nullptr;
  if (_car) _car->StopFire();
}

void PlayerModel::DamageShake() {
  // Shakes do not cancel each other; each puts back the position it started from.
  Engine::Tweens::ShakePosition(transform(), 0.2f, {0.3f, 0.0f, 0.2f}, 50, 90, true)
      ->SetLink(gameObject());
}

}  // namespace Project::Game::Player
