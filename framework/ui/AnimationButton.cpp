/*
 * Turns pointer events into button animations and clicks, and scales and fades the button open or
 * closed. A press sets IsDown and _pressTaken; sliding off clears only IsDown, and the release
 * uses both to decide whether OnClick runs. Init must come first, as it finds the Button and
 * Animator and pushes the first click action. SetupOpenAnimation likewise prepares the canvas
 * group and the start pose for the open and close animations, which share one tween.
 */
#include "framework/ui/AnimationButton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace MyLib::UI {

void AnimationButton::Init(Action onClick, bool isIgnoreCommonClickAction) {
  IsDown = false;
  _isIgnoreCommonClickAction = isIgnoreCommonClickAction;
  // Adds to the stack without clearing it, so a second Init leaves the earlier action underneath.
  PushClickAction(std::move(onClick));
  _button = gameObject()->GetComponent<Engine::Button>();
  SelfAnimator = gameObject()->GetComponent<Engine::Animator>();
}

void AnimationButton::SetEnable(bool value, bool isIgnoreDisabledMask) {
  IsEnabled = value;
  if (_button) _button->interactable = value;
  if (!isIgnoreDisabledMask && _disabledMask) _disabledMask->SetActive(!value);
}

void AnimationButton::PopClickAction() {
  if (!_stackClickActions.empty()) _stackClickActions.pop_back();
}

void AnimationButton::OnPointerDown(Engine::PointerEventData&) {
  if (!IsEnabled) return;
  IsDown = true;
  _pressTaken = true;
  PlayAnimePointerDown();
}

void AnimationButton::OnPointerExit(Engine::PointerEventData&) {
  // Leaving without a press must neither play "Normal" nor change the exit time. After a
  // slide-off, IsDown stays false until the next press, even if the finger returns.
  if (!IsDown) return;
  IsDown = false;
  PointerExitTime = static_cast<float>(Engine::Time::time());
  PlayAnimePointerExit();
}

void AnimationButton::OnPointerUp(Engine::PointerEventData& e) {
  const bool taken = std::exchange(_pressTaken, false);
  // A release just after the finger slid off still counts, so a quick tap
  // that drifts over the edge is not lost. While the game is paused game time
  // stands still, so any slide-off counts then.
  const float sinceExit = std::abs(PointerExitTime - static_cast<float>(Engine::Time::time()));
  // With a fixed step of 0.02 s, a release 0.015 s after sliding off clicks, while one after 0.05
  // s does nothing.
  if (!taken || (!IsDown && sinceExit > Engine::Time::FixedDeltaTime())) return;
  IsDown = false;
  // Set before OnClick so that the actions can read it.
  ScreenPosition = e.pressPosition;
  PlayAnimePointerUp();
  OnClick();
}

// Only the top action runs; those below wait until it is popped. The common action follows even
// when the stack is empty. The button must still exist when the top action returns, since its
// members are used afterwards.
void AnimationButton::OnClick() {
  // Copies: an action may push or pop actions, or replace the common one.
  if (!_stackClickActions.empty()) {
    if (Action top = _stackClickActions.back()) top();
  }
  if (_isIgnoreCommonClickAction) return;
  if (CommonAction common = OnClickCommonAction) common(this);
}

void AnimationButton::PlayState(const char* state, float normalizedTransition) {
  if (!SelfAnimator) return;
  SelfAnimator->CrossFade(state, normalizedTransition, 0, 0.0f);
}

void AnimationButton::PlayAnimePointerDown() {
  PlayState("Down", 0.05f);
}
void AnimationButton::PlayAnimePointerExit() {
  PlayState("Normal", 0.1f);
}
void AnimationButton::PlayAnimePointerUp() {
  if (SelfAnimator) SelfAnimator->Play("Up", 0, 0.0f);
}

void AnimationButton::SetupOpenAnimation(float minScale, float duration, bool isCloseWait) {
  _openMinScale = minScale;
  _openDuration = duration;
  _canvasGroup = gameObject()->GetComponent<Engine::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
  // A button waiting to be closed starts at full size and opaque; otherwise it starts at the
  // smallest scale and transparent.
  ApplyOpen(isCloseWait ? 1.0f : 0.0f);
}

// With a smallest scale of 0.8, t = 0.5 gives scale 0.9 and alpha 0.5.
void AnimationButton::ApplyOpen(float t) {
  const float scale = _openMinScale + (1.0f - _openMinScale) * std::clamp(t, 0.0f, 1.0f);
  transform()->SetLocalScale(glm::vec3(scale));
  if (_canvasGroup) _canvasGroup->alpha = t;
}

void AnimationButton::PlayOpenAnimation(Action onComplete) {
  gameObject()->SetActive(true);
  SetEnable(false, true);
  // Sets the start pose at once, so the newly active button does not show its old size before the
  // tween's first step.
  ApplyOpen(0.0f);
  AnimateOpen(0.0f, 1.0f, std::move(onComplete));
}

void AnimationButton::PlayCloseAnimation(Action onComplete) {
  gameObject()->SetActive(true);
  SetEnable(false, true);
  AnimateOpen(1.0f, 0.0f, std::move(onComplete));
}

void AnimationButton::AnimateOpen(float from, float to, Action onComplete) {
  // An older tween would go on writing scale and alpha against the new one.
  if (_tweener) _tweener->Kill();
  _tweener = Engine::Tweens::Value(from, to, _openDuration, [this](float t) { ApplyOpen(t); })
                 ->SetEase(Engine::Ease::Linear)
                 ->SetLink(gameObject())
                 ->OnComplete([this, done = std::move(onComplete)] {
                   // Cleared before done runs, because done may start another animation whose
                   // tween must stay in _tweener.
                   _tweener.reset();
                   if (done) done();
                 });
}

}  // namespace MyLib::UI
