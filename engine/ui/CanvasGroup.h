#pragma once
/// \file
/// Opacity and input switches for a whole UI subtree. Nested groups multiply
/// their alpha and combine their switches, unless one ignores its parents.
#include "engine/animation/AnimationTargets.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Folds one group into the state of the groups above it.
  void Combine(const class CanvasGroup& g);
};

class CanvasGroup : public UIBehaviour, public IAlphaTarget {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on `t` and above it add up to.
  static GroupState Effective(const Transform* t);

  float GetAnimatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float a) override { alpha = a; }

  static void Reflect(Fields<CanvasGroup>& f);
};

// Clips drawing and pointer hits of its subtree to its own rectangle.
class RectMask2D : public UIBehaviour {};

}  // namespace Engine
