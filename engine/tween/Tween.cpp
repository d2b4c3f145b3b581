#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRegistry.h"

namespace Engine {

namespace {
// Tweens made since the last tick wait in g_fresh, so nothing made during a tick runs in it.
std::vector<TweenPtr> g_fresh;
std::vector<TweenPtr> g_running;
}  // namespace

TweenPtr Tween::SetEase(Ease e) {
  _ease = e;
  return shared_from_this();
}

TweenPtr Tween::SetUpdate(TweenUpdate u) {
  _update = u;
  return shared_from_this();
}

TweenPtr Tween::SetLink(GameObject* go) {
  _link = go ? go->Life() : nullptr;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  _delay = seconds;
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> f) {
  _onUpdate = std::move(f);
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> f) {
  _onComplete = std::move(f);
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  if (_killed) return;
  if (!complete || LinkOrTargetGone()) {
    _killed = true;
    return;
  }
  if (!_begun) {
    _begun = true;
    Begin();
  }
  _elapsed = _duration;
  Apply(1);
  Finish();
}

static bool Gone(const std::shared_ptr<detail::Life>& life) {
  return life && (!life->target || life->target->IsDestroying());
}

bool Tween::LinkOrTargetGone() const {
  return Gone(_link) || Gone(_target);
}

void Tween::Finish() {
  _killed = true;
  // Moved out first: the callback may drop the last reference to this tween.
  auto done = std::move(_onComplete);
  if (done) done();
}

bool Tween::Step(float dt) {
  if (_killed) return false;
  if (LinkOrTargetGone()) {
    _killed = true;
    return false;
  }
  if (_delay > 0) {
    _delay -= dt;
    if (_delay > 0) return true;
    dt = -_delay;  // the part of this step left after the delay
    _delay = 0;
  }
  if (!_begun) {
    _begun = true;
    Begin();
  }
  _elapsed = std::min(_elapsed + dt, _duration);
  const float p = _duration > 0 ? _elapsed / _duration : 1.0f;
  Apply(Evaluate(_ease, p));
  if (_onUpdate) _onUpdate();
  if (_killed) return false;  // the update callback killed it
  if (p < 1) return true;
  Finish();
  return false;
}

void TweenRegistry::Add(TweenPtr t) {
  g_fresh.push_back(std::move(t));
}

namespace Tweens {

void Tick(TweenUpdate kind, float dt) {
  for (auto& t : g_fresh) g_running.push_back(std::move(t));
  g_fresh.clear();
  // Tweens made by callbacks land in g_fresh, so this list holds still while we run.
  for (size_t i = 0; i < g_running.size(); ++i) {
    TweenPtr t = g_running[i];  // kept alive even if a callback kills everything
    if (t->IsActive() && t->updateKind() == kind) t->Step(dt);
  }
  std::erase_if(g_running, [](const TweenPtr& t) { return !t->IsActive(); });
}

void KillAll() {
  // Swapped out first: a dying tween's callbacks must not see a half-cleared list.
  auto fresh = std::move(g_fresh);
  auto running = std::move(g_running);
  for (auto& t : fresh) t->Kill();
  for (auto& t : running) t->Kill();
}

int ActiveCount() {
  auto live = [](const TweenPtr& t) { return t->IsActive(); };
  return static_cast<int>(std::count_if(g_fresh.begin(), g_fresh.end(), live) +
                          std::count_if(g_running.begin(), g_running.end(), live));
}

}  // namespace Tweens
}  // namespace Engine
