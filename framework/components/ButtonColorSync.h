#pragma once
/// \file
/// Passes a selectable's tint on to the graphics below it (icons, labels,
/// frames), which its own colour-tint transition leaves alone. Each graphic's
/// colour at creation is its default; fades go towards default × tint, so a
/// fade cut short by the next one never drifts from it.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

// Follows the selectable's interactable flag: the disabled tint while it is off.
class SyncButtonColor : public Engine::Behaviour {
 public:
  void Awake() override;
  void Start() override { OnEnable(); }
  void OnEnable() override;
  void LateUpdate() override;

  void ImmediateChangeDisabledColor();
  void ChangeInteractable(bool interactable);
  void ChangeDefaultColor();
  void ChangeDisabledColor();

  static void Reflect(Engine::Fields<SyncButtonColor>&) {}

 private:
  bool UsesColorTint() const;
  void FadeTo(glm::vec4 tint);
  Engine::Selectable* selectable = nullptr;
  float fadeDuration = 0;
  std::vector<std::pair<Engine::WeakRef<Engine::Graphic>, glm::vec4>> graphicDefaultColorMap;
  std::vector<Engine::RoutineId> routineList;
  int _watched = -1;  // the flag last seen: -1 none yet, else 0 or 1
};

// Follows presses: the pressed tint while a press that began on the button is over it.
class SyncButtonPressedColor : public Engine::Behaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler {
 public:
  float fadeDuration = 0.1f;
  std::vector<Engine::Graphic*> syncGraphics;

  void Awake() override;
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnPointerEnter(Engine::PointerEventData& e) override;
  void OnPointerExit(Engine::PointerEventData& e) override;

  void ChangeColor(const std::vector<Engine::Graphic*>& graphics, glm::vec4 syncedColor);
  void ToDefaultColor(const std::vector<Engine::Graphic*>& graphics);

  static void Reflect(Engine::Fields<SyncButtonPressedColor>& f);

 private:
  void Fade(const std::vector<Engine::Graphic*>& graphics, glm::vec4 tint);
  std::vector<std::pair<Engine::WeakRef<Engine::Graphic>, glm::vec4>> graphic2DefaultColorMap;
  bool isPressed = false;
  Engine::Button* button = nullptr;
  std::vector<Engine::RoutineId> routineList;
};
