/*
 * Handles presses and clicks for buttons and toggles; a press or click counts only while
 * IsInteractable holds. A button keeps an accepted press in _down, and release and exit play their
 * states only when it is set. A toggle's click goes through SetIsOn, which leaves the storing and
 * the graphic to SetIsOnWithoutNotify and then raises the event.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::Effective(transform()).interactable;
}

void Button::Reflect(Fields<Button>& f) {
  SelectableFields(f);
}

void Button::PlayState(const char* state) {
  if (transition != Transition::Animation) return;
  if (auto* a = gameObject()->GetComponent<Animator>(); a && a->runtimeAnimatorController())
    a->Play(state, 0, 0);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _down = true;
  PlayState("Down");
}

void Button::OnPointerUp(PointerEventData&) {
  // Asks _down and not IsInteractable, so a button disabled in mid-press still leaves its "Down"
  // state.
  if (!_down) return;
  _down = false;
  PlayState("Up");
}

void Button::OnPointerExit(PointerEventData&) {
  if (!_down) return;
  // Clearing the flag here keeps a release after sliding off from playing "Up" over "Normal".
  _down = false;
  PlayState("Normal");
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::Reflect(Fields<Toggle>& f) {
  SelectableFields(f);
  f.Field("graphic", &Toggle::graphic);
  f.Field("isOn", &Toggle::_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  _isOn = value;
  if (graphic) graphic->SetEnabled(value);
}

void Toggle::SetIsOn(bool value) {
  if (value == _isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Engine
