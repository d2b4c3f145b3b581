#pragma once
// Controls the pointer can operate: buttons and toggles. A control takes no
// input while it or a canvas group above it is not interactable.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Selectable : public UIBehaviour {
 public:
  bool interactable = true;
  bool IsInteractable() const;

  template <class T>
  static void SelectableFields(Fields<T>& f) {
    f.template Field<bool>("interactable", &T::interactable);
  }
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
  enum class Transition { None = 0, Animation = 1 };
  Transition transition = Transition::None;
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
