#pragma once
/// \file
/// The base of everything a camera draws. Enabled renderers on active objects
/// are known to Graphics; each camera asks them for their draw items.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;

class Renderer : public Behaviour {
 public:
  // Draw order among transparent renderers (higher draws later).
  int sortingOrder = 0;
  // Whether its opaque draws go into the light's shadow map.
  bool castShadows = true;
  // Multiplies the alpha it draws with, apart from the colour its owner sets: a layout of
  // world labels fades one out of another's way with it (sprites and texts take it).
  float alphaScale = 1;

  // Adds this renderer's draw items for `camera` (viewProj is filled in later).
  virtual void Collect(std::vector<QueueItem>& queue, const Camera& camera) = 0;

  // The material it draws with (its first, if it has several); null for renderers without one.
  virtual Material* sharedMaterial() { return nullptr; }

  // The fields every renderer shares, for the subclasses' Reflect.
  template <class T>
  static void ReflectRenderer(Fields<T>& f) {
    f.Field("_sortingOrder", static_cast<int T::*>(&Renderer::sortingOrder));
    f.Field("_castShadows", static_cast<bool T::*>(&Renderer::castShadows));
  }

  void OnEnable() override { Graphics::Register(this); }
  void OnDisable() override { Graphics::Unregister(this); }
  void OnDestroy() override { Graphics::Unregister(this); }

 protected:
  // A transparent, double-sided item for the object's own mesh.
  QueueItem TransparentItem(const Mesh& mesh, const Camera& camera) const;
};

}  // namespace Engine
