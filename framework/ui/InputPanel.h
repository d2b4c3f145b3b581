#pragma once
/// \file
/// Turns the primary pointer into press, drag and release for the game, but
/// only for presses that begin inside the panel's rectangle. It never polls by
/// itself: the owner calls UpdateTouch when it wants the pointer examined (the
/// player does once per physics step), so a press is seen only if an
/// examination happens in the frame it went down.
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class Camera;
}

namespace MyLib::UI {

class InputPanel : public Engine::UIBehaviour {
 public:
  using PositionAction = std::function<void(glm::vec2)>;

  bool IsDown = false;
  glm::vec2 StartTouchPosition{0.0f};
  glm::vec2 CurrentTouchPosition{0.0f};
  glm::vec2 OldTouchPosition{0.0f};
  glm::vec2 MoveValue{0.0f};
  // Each may be empty.
  PositionAction OnInputDown;
  PositionAction OnInputDrag;
  PositionAction OnInputUp;

  void Init(Engine::Camera* uiCamera);
  // An inactive panel reports no touches; one in progress ends at the next examination.
  void SetEnable(bool value);
  // Examines the pointer once and fires at most one callback.
  void UpdateTouch();

  // The world point `worldCamera` sees at screen (x, y), z units in front of it.
  static glm::vec3 GetWorldPosition(Engine::Camera* worldCamera, glm::vec3 position);
  // A screen point in the rectangle's own units, relative to its pivot. The UI
  // canvases are screen-space overlays, so the camera does not change the answer.
  static glm::vec2 GetLocalPosition(Engine::Camera* camera, Engine::RectTransform* rectTransform,
                                    glm::vec2 position);
  // The object of the first collider on layer `layerIndex` along the ray
  // through the screen point, within `distance`, or null.
  static Engine::GameObject* Raycast(Engine::Camera* worldCamera, glm::vec2 screenPoint,
                                     float distance, int layerIndex);

  static void Reflect(Engine::Fields<InputPanel>&) {}

 private:
  bool IsInside(glm::vec2 pointer) const;

  Engine::RectTransform* _rectTransform = nullptr;
  Engine::Camera* _uiCamera = nullptr;
};

}  // namespace MyLib::UI
