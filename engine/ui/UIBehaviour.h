#pragma once
/// \file
/// Base of the UI components: they live on objects with a RectTransform and
/// give themselves one on Awake when the content left it out.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class UIBehaviour : public Behaviour {
 public:
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  void Awake() override { RectTransform::Ensure(gameObject()); }
};

}  // namespace Engine
