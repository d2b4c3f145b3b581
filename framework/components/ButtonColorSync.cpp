/*
 * Tints the graphics under a button by fading each from its present colour to its recorded default
 * times a tint. SyncButtonColor polls the interactable flag in LateUpdate, while
 * SyncButtonPressedColor reacts to pointer events. Both record the defaults in Awake, before any
 * tint is applied, and keep the ids of their fades so that a new change can stop the old ones
 * first.
 */
#include "framework/components/ButtonColorSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/util/BehaviourExtensions.h"

namespace {

using ColorMap = std::vector<std::pair<Engine::WeakRef<Engine::Graphic>, glm::vec4>>;

// Every graphic below `root` (not on it: its own graphic is the selectable's target).
ColorMap DescendantColors(Engine::GameObject* root) {
  // Weak references let later fades skip a graphic that was destroyed in the meantime.
  ColorMap out;
  for (Engine::Graphic* g : root->GetComponentsInChildren<Engine::Graphic>(true))
    if (g->gameObject() != root) out.emplace_back(g, g->color);
  return out;
}

// Fades one graphic from its colour now to `target` on real time: the dialogs that
// hold these buttons pause the game, and a fade on game time would stop halfway.
Engine::RoutineId FadeGraphic(Engine::Behaviour* host, Engine::Graphic* g, glm::vec4 target,
                              float duration) {
  // Starting from the colour on show lets a fade that interrupts another go on without a jump:
  // from 0.75 back to 1, say, when the first was halfway from 1 to 0.5.
  const glm::vec4 from = g->color;
  Engine::WeakRef<Engine::Graphic> weak = g;
  return BehaviourExtensions::CallLerpRealtime(host, duration, [weak, from, target](float t) {
    if (Engine::Graphic* graphic = weak.Get())
      graphic->color = from + (target - from) * std::clamp(t, 0.0f, 1.0f);
  });
}

// The list may still hold ids of fades that have ended, hence the stop through SafeStopRoutine.
void StopAll(Engine::Behaviour* host, std::vector<Engine::RoutineId>& routines) {
  for (Engine::RoutineId r : routines) BehaviourExtensions::SafeStopRoutine(host, r);
  routines.clear();
}

}  // namespace

void SyncButtonColor::Awake() {
  selectable = gameObject()->GetComponent<Engine::Selectable>();
  if (!UsesColorTint()) return;
  fadeDuration = selectable->colors.fadeDuration;
  graphicDefaultColorMap = DescendantColors(gameObject());
}

// Includes the null check on the selectable, so code behind it may use the pointer freely.
bool SyncButtonColor::UsesColorTint() const {
  return selectable && selectable->transition == Engine::Selectable::Transition::ColorTint;
}

// Sets the colour without a fade. Start calls this again, which does no harm: the result is
// computed from the defaults, not from the current colour.
void SyncButtonColor::OnEnable() {
  if (UsesColorTint() && !selectable->interactable) ImmediateChangeDisabledColor();
}

void SyncButtonColor::LateUpdate() {
  if (!UsesColorTint()) return;
  const int now = selectable->interactable ? 1 : 0;
  // The first pass only records the flag, so a button that starts disabled does not fade. After
  // that, a step from 1 to 0 fades to the disabled tint and from 0 to 1 back to the defaults.
  if (_watched >= 0 && now != _watched) ChangeInteractable(now == 1);
  _watched = now;
}

void SyncButtonColor::ImmediateChangeDisabledColor() {
  // The product is per channel, alpha included: a default of 0.8 under a tint of 0.5 gives 0.4.
  for (auto& [g, c] : graphicDefaultColorMap)
    if (Engine::Graphic* graphic = g.Get()) graphic->color = c * selectable->colors.disabledColor;
}

void SyncButtonColor::ChangeInteractable(bool interactable) {
  StopAll(this, routineList);
  if (interactable)
    ChangeDefaultColor();
  else
    ChangeDisabledColor();
}

// Adds fades without stopping those under way; ChangeInteractable does that beforehand. Two fades
// on one graphic would both write its colour.
void SyncButtonColor::FadeTo(glm::vec4 tint) {
  for (auto& [g, c] : graphicDefaultColorMap)
    if (Engine::Graphic* graphic = g.Get())
      routineList.push_back(FadeGraphic(this, graphic, c * tint, fadeDuration));
}

void SyncButtonColor::ChangeDefaultColor() {
  // A tint of one in each channel leaves the defaults as they are.
  FadeTo(glm::vec4(1.0f));
}

void SyncButtonColor::ChangeDisabledColor() {
  FadeTo(selectable->colors.disabledColor);
}

void SyncButtonPressedColor::Reflect(Engine::Fields<SyncButtonPressedColor>& f) {
  f.Field("fadeDuration", &SyncButtonPressedColor::fadeDuration);
  f.Field("syncGraphics", &SyncButtonPressedColor::syncGraphics);
}

void SyncButtonPressedColor::Awake() {
  button = gameObject()->GetComponent<Engine::Button>();
  // Graphics already listed in content stay, even ones outside this object; the descendants are
  // added unless listed, so none gets two fades from this step.
  for (Engine::Graphic* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true))
    if (g->gameObject() != gameObject() &&
        std::find(syncGraphics.begin(), syncGraphics.end(), g) == syncGraphics.end())
      syncGraphics.push_back(g);
  for (Engine::Graphic* g : syncGraphics)
    if (g) graphic2DefaultColorMap.emplace_back(g, g->color);
}

void SyncButtonPressedColor::OnPointerDown(Engine::PointerEventData&) {
  // Stays set while the pointer is dragged off the button, so that coming back in shows the
  // pressed tint again.
  isPressed = true;
  if (button) ChangeColor(syncGraphics, button->colors.pressedColor);
}

void SyncButtonPressedColor::OnPointerUp(Engine::PointerEventData&) {
  isPressed = false;
  ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::OnPointerEnter(Engine::PointerEventData&) {
  if (isPressed && button) ChangeColor(syncGraphics, button->colors.pressedColor);
}

// Without a press there is no tint to take back, so plain hovering starts no fade.
void SyncButtonPressedColor::OnPointerExit(Engine::PointerEventData&) {
  if (isPressed) ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::ChangeColor(const std::vector<Engine::Graphic*>& graphics,
                                         glm::vec4 syncedColor) {
  Fade(graphics, syncedColor);
}

void SyncButtonPressedColor::ToDefaultColor(const std::vector<Engine::Graphic*>& graphics) {
  Fade(graphics, glm::vec4(1.0f));
}

void SyncButtonPressedColor::Fade(const std::vector<Engine::Graphic*>& graphics, glm::vec4 tint) {
  StopAll(this, routineList);
  for (Engine::Graphic* g : graphics) {
    // An expired entry yields null and would match a null `g`, so the condition below tests `g` as
    // well.
    auto it = std::find_if(graphic2DefaultColorMap.begin(), graphic2DefaultColorMap.end(),
                           [g](const auto& entry) { return entry.first.Get() == g; });
    if (g && it != graphic2DefaultColorMap.end())
      routineList.push_back(FadeGraphic(this, g, it->second * tint, fadeDuration));
  }
  // Drops the finished ids once the fades are over. The wait is in the list itself, so the next
  // Fade cancels it. Otherwise, with a duration of 0.1, a wait begun at 0 would clear at 0.1 the
  // ids of fades begun at 0.06, and these could no longer be stopped.
  routineList.push_back(BehaviourExtensions::CallWaitForRealTimeSeconds(
      this, fadeDuration, [this] { routineList.clear(); }));
}
