#pragma once
/// \file
/// The pressed look of a button: while the pointer holds it down, its image
/// shows `pressedSprite` instead of its own sprite. A control on the object
/// that is not interactable takes no press, so it keeps its normal look.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class PressedLook : public UIBehaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerExitHandler {
 public:
  Image* image = nullptr;  // none: the image on this object
  std::string pressedSprite;

  bool pressed() const { return _pressed; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override { Release(); }
  void OnPointerExit(PointerEventData& e) override { Release(); }
  void OnDisable() override { Release(); }

  static void Reflect(Fields<PressedLook>& f) {
    f.Field("image", &PressedLook::image);
    f.Field("pressedSprite", &PressedLook::pressedSprite);
  }

 private:
  Image* Target() const;
  void Release();
  bool _pressed = false;
  std::string _normalSprite;
};

}  // namespace Engine
