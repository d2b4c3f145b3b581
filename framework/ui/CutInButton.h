#pragma once
/// \file
/// An AnimationButton that slides in to, and out from, its home: the local
/// position it had before its first move. Every move leaves it disabled; the
/// caller enables it when the move completes.
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/AnimationButton.h"

namespace MyLib::UI {

class CutInButton : public AnimationButton {
 public:
  void InitDefaultPosition();
  void SetOutPosition(glm::vec2 move);
  void CutIn(float duration, Engine::Ease ease, Action onComplete);
  void CutInAlpha(float duration, Engine::Ease ease, Action onComplete);
  void CutOut(glm::vec2 move, float duration, Engine::Ease ease, Action onComplete);
  void CutOutAlpha(glm::vec2 move, float duration, Engine::Ease ease, Action onComplete);

  static void Reflect(Engine::Fields<CutInButton>& f) {
    AnimationButtonFields(f);
    f.Field("_fadeCanvasGroup", &CutInButton::_fadeCanvasGroup);
  }

 private:
  // alpha < 0: the fade group is left alone.
  void Move(glm::vec2 target, float alpha, float duration, Engine::Ease ease, Action onComplete);

  Engine::CanvasGroup* _fadeCanvasGroup = nullptr;
  bool _isInitDefaultPosition = false;
  glm::vec2 _defaultPosition{0.0f};
  Engine::TweenPtr _cutInSequence;
};

}  // namespace MyLib::UI
