// The colour-tint transition of selectables.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Engine {

void ColorBlock::Reflect(Fields<ColorBlock>& f) {
  f.Field("normalColor", &ColorBlock::normalColor);
  f.Field("highlightedColor", &ColorBlock::highlightedColor);
  f.Field("pressedColor", &ColorBlock::pressedColor);
  f.Field("disabledColor", &ColorBlock::disabledColor);
  f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  f.Field("fadeDuration", &ColorBlock::fadeDuration);
}

// Disabled wins over whatever the pointer does. With no pointer held down the result is Normal, so
// Highlighted means that a press which did not begin on this control is now over it.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  const EventSystem* es = EventSystem::current();
  if (!es || !es->isPointerPressed()) return SelectionState::Normal;
  const PointerEventData& e = es->pointerData();
  bool over = false;
  // Climbs from the object hit to the root, so a hit on a child, such as a button's label, counts
  // as over the control.
  for (Transform* t = e.pointerCurrentRaycast ? e.pointerCurrentRaycast->transform() : nullptr; t;
       t = t->parent())
    over = over || t->gameObject() == gameObject();
  if (!over) return SelectionState::Normal;
  return e.pointerPress.Get() == gameObject() ? SelectionState::Pressed
                                              : SelectionState::Highlighted;
}

Graphic* Selectable::TintTarget() const {
  return targetGraphic ? targetGraphic : gameObject()->GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
  Graphic* target = transition == Transition::ColorTint ? TintTarget() : nullptr;
  if (!target) return;
  glm::vec4 wanted = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      wanted = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      wanted = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      wanted = colors.disabledColor;
      break;
  }
  // Scales all four components, so a multiplier other than 1 changes the alpha as well.
  wanted *= colors.colorMultiplier;
  if (!_tintStarted) {
    // The first look is taken at once: a control shown disabled does not fade into it.
    _tintStarted = true;
    _tintFrom = _tintTo = target->tint = wanted;
    // Counts the fade as finished; from zero, the next frames would run a fade between two equal
    // colours.
    _tintTime = colors.fadeDuration;
    return;
  }
  // A change in mid-fade starts from the tint now on screen, not from the old goal, so the colour
  // does not jump. Edits to the colors block at run time fade in the same way.
  if (wanted != _tintTo) {
    _tintFrom = target->tint;
    _tintTo = wanted;
    _tintTime = 0;
  }
  _tintTime += Time::UnscaledDeltaTime();
  // With a fade of 0.1 seconds, 0.025 seconds in gives t = 0.25. A duration of zero or less skips
  // the division and shows the goal at once.
  const float t = colors.fadeDuration > 0 ? std::min(_tintTime / colors.fadeDuration, 1.0f) : 1.0f;
  target->tint = glm::mix(_tintFrom, _tintTo, t);
}

}  // namespace Engine
