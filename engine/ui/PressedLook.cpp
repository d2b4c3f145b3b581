/*
 * Swaps the target image's sprite on press and restores the saved one on release, exit or disable.
 */
#include "engine/ui/PressedLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Engine {

Image* PressedLook::Target() const {
  return image ? image : gameObject()->GetComponent<Image>();
}

void PressedLook::OnPointerDown(PointerEventData&) {
  const auto* control = gameObject()->GetComponent<Selectable>();
  Image* target = Target();
  // A second press must not get through, or it would save the pressed sprite as the normal one.
  if (_pressed || !target || (control && !control->IsInteractable())) return;
  _pressed = true;
  _normalSprite = target->sprite;
  target->sprite = pressedSprite;
}

void PressedLook::Release() {
  if (!_pressed) return;
  _pressed = false;
  if (Image* target = Target()) target->sprite = _normalSprite;
}

}  // namespace Engine
