#pragma once
/// \file
/// Screen-space UI canvases. A root canvas (one with no canvas above it)
/// covers the screen's canvas area (the whole screen unless the
/// game letterboxes itself) and draws its subtree over the 3D view, in hierarchy
/// order; canvases are drawn by sortingOrder (higher on top), ties in the
/// order they were enabled. CanvasScaler on the canvas's object sets the
/// scale from screen pixels to canvas units.
#include <glm/glm.hpp>

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas : public UIBehaviour {
 public:
  int sortingOrder = 0;

  bool isRootCanvas() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;

  // Enabled root canvases from the bottom-most to the top-most.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<Canvas>& f) { f.Field("sortingOrder", &Canvas::sortingOrder); }
  static void ClearRegistry();

 private:
  long _enableSerial = 0;
};

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // ConstantPixelSize
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 matches the reference width, 1 the height, in between a blend in log space.
  float matchWidthOrHeight = 0;

  float ComputeScaleFactor(glm::vec2 screen) const;

  static void Reflect(Fields<CanvasScaler>& f);
};

}  // namespace Engine
