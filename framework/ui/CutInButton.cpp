/*
 * Slides a button between its remembered home and an offset from it, optionally fading a canvas
 * group as well. The four cut methods differ only in the offset and target alpha they give Move,
 * which runs one tween at a time.
 */
#include "framework/ui/CutInButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace MyLib::UI {

void CutInButton::InitDefaultPosition() {
  // Only the first call records home; a later one could come mid-slide and would take a passing
  // position for it.
  if (_isInitDefaultPosition) return;
  _isInitDefaultPosition = true;
  _defaultPosition = glm::vec2(transform()->localPosition());
}

void CutInButton::SetOutPosition(glm::vec2 move) {
  InitDefaultPosition();
  SetEnable(false, true);
  transform()->SetLocalPosition(glm::vec3(_defaultPosition + move, 0.0f));
}

void CutInButton::CutIn(float duration, Engine::Ease ease, Action onComplete) {
  Move({0, 0}, -1, duration, ease, std::move(onComplete));
}

void CutInButton::CutInAlpha(float duration, Engine::Ease ease, Action onComplete) {
  Move({0, 0}, 1, duration, ease, std::move(onComplete));
}

void CutInButton::CutOut(glm::vec2 move, float duration, Engine::Ease ease, Action onComplete) {
  Move(move, -1, duration, ease, std::move(onComplete));
}

void CutInButton::CutOutAlpha(glm::vec2 move, float duration, Engine::Ease ease,
                              Action onComplete) {
  Move(move, 0, duration, ease, std::move(onComplete));
}

// The move and the fade share one progress, so the ease shapes both alike.
void CutInButton::Move(glm::vec2 offset, float alpha, float duration, Engine::Ease ease,
                       Action onComplete) {
  InitDefaultPosition();
  SetEnable(false, true);
  // Two live tweens would both write the position each frame, so the earlier one ends first.
  if (_cutInSequence) _cutInSequence->Kill();
  // Starting from the current position lets a move that interrupts another carry on without a
  // jump. The target is measured from home: home (100, 0) with offset (300, 0) ends at (400, 0).
  const glm::vec3 from = transform()->localPosition();
  const glm::vec3 to(_defaultPosition + offset, 0.0f);
  Engine::CanvasGroup* group = alpha >= 0 ? _fadeCanvasGroup : nullptr;
  const float fromAlpha = group ? group->alpha : 0;
  _cutInSequence = Engine::Tweens::Value(0, 1, duration,
                                         [this, from, to, group, fromAlpha, alpha](float t) {
                                           transform()->SetLocalPosition(glm::mix(from, to, t));
                                           if (group)
                                             group->alpha = fromAlpha + (alpha - fromAlpha) * t;
                                         })
                       ->SetEase(ease)
                       ->SetLink(gameObject())
                       ->OnComplete([this, done = std::move(onComplete)] {
                         // Cleared before `done`, which may start another move whose sequence must
                         // not be lost.
                         _cutInSequence.reset();
                         if (done) done();
                       });
}

}  // namespace MyLib::UI
