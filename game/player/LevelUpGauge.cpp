#include "game/player/LevelUpGauge.h"

#include "engine/core/GameObject.h"

namespace Project::Game::UI {

void LevelUpGauge::SetLevel(int value, bool isAnime) {
  if (!isAnime) {
    _level = value;
    UpdateGauge();
    return;
  }
  if (_tweener) _tweener->Kill();
  _tweener = Engine::Tweens::ToInt([this] { return _level; },
                                   [this](int v) {
                                     _level = v;
                                     UpdateGauge();
                                   },
                                   value, AddAnimeDuration)
                 ->SetEase(Engine::Ease::Linear)
                 ->SetLink(gameObject());
}

void LevelUpGauge::UpdateGauge() {
  float width = ProgressBarMaxSize.x;
  if (_model && _playerParameter && _level < _model->MaxEvolutionLevel) {
    const int prev = _playerParameter->GetPrevEvolutionLevel(_level);
    const int next = _playerParameter->GetNextEvolutionLevel(_level);
    // Thresholds out of order could leave no span to divide by; the bar then stays full.
    if (next > prev)
      width = ProgressBarMaxSize.x * static_cast<float>(_level - prev) /
              static_cast<float>(next - prev);
  }
  if (!_progressBar) return;
  // The bar is drawn round its centre: keep its left end where the full bar's is.
  _progressBar->size = {width, ProgressBarMaxSize.y};
  Engine::Transform* bar = _progressBar->transform();
  glm::vec3 p = bar->localPosition();
  p.x = (width - ProgressBarMaxSize.x) * 0.5f;
  bar->SetLocalPosition(p);
}

}  // namespace Project::Game::UI
