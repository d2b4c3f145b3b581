#pragma once
/// \file
/// Controls the pointer can operate: buttons and toggles. A control takes no
/// input while it or a canvas group above it is not interactable.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

// The tints of a colour-tint transition; the target graphic is drawn in its
// own colour times the tint of the current state times colorMultiplier.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of unscaled time
  static void Reflect(Fields<ColorBlock>& f);
};

class Selectable : public UIBehaviour {
 public:
  enum class Transition { None = 0, Animation = 1, ColorTint = 2 };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::None;
  ColorBlock colors;
  Graphic* targetGraphic = nullptr;  // null: the graphic on the same object
  bool IsInteractable() const;

  // Pressed while a press that began on it is over it, highlighted while the pointer is over it.
  SelectionState currentSelectionState() const;
  // The colour tint follows the state after every frame's updates.
  void LateUpdate() override;

  template <class T>
  static void SelectableFields(Fields<T>& f) {
    f.template Field<bool>("interactable", &T::interactable);
    f.template Field<Transition>("transition", &T::transition);
    f.template Field<ColorBlock>("colors", &T::colors);
    f.template Field<Graphic*>("targetGraphic", &T::targetGraphic);
  }

 private:
  Graphic* TintTarget() const;
  glm::vec4 _tintFrom{1.0f}, _tintTo{1.0f};
  float _tintTime = 0;
  bool _tintStarted = false;
};

// With transition Animation and an Animator on the object, the button plays
// the states "Down" on press, "Up" on release and "Normal" when the pointer
// slides off.
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  static void Reflect(Fields<Button>& f);

 private:
  void PlayState(const char* state);
  bool _down = false;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // the check mark, shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override { SetIsOnWithoutNotify(_isOn); }

  static void Reflect(Fields<Toggle>& f);

 private:
  bool _isOn = false;
};

}  // namespace Engine
