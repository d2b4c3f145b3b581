#pragma once
/// \file
/// The button of every screen and dialog. It plays "Down", "Normal" and "Up" on
/// its own animator from the pointer events, runs the top action of its stack
/// on a valid release, then the one common click action of the whole program
/// (the game's click sound and vibration). It can also scale-and-fade itself
/// open or closed. The engine Button beside it is used only for its
/// interactable flag.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
}  // namespace Engine

namespace MyLib::UI {

class AnimationButton : public Engine::UIBehaviour,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
 public:
  using Action = std::function<void()>;
  using CommonAction = std::function<void(AnimationButton*)>;

  Engine::Animator* SelfAnimator = nullptr;
  bool IsDown = false;
  bool IsEnabled = true;
  float PointerExitTime = 0;       // game time at which a press last slid off
  glm::vec2 ScreenPosition{0.0f};  // where the press of the latest click began

  // Runs after the click action of every button that does not ignore it.
  static inline CommonAction OnClickCommonAction;

  void OnPointerExit(Engine::PointerEventData& e) override;
  void OnPointerDown(Engine::PointerEventData& e) override;
  virtual void Init(Action onClick, bool isIgnoreCommonClickAction);
  virtual void OnClick();
  virtual void PlayAnimePointerExit();
  virtual void PlayAnimePointerDown();
  void OnPointerUp(Engine::PointerEventData& e) override;
  virtual void PlayAnimePointerUp();
  // Neither enables the button again nor hides it at the end: onComplete does.
  virtual void PlayOpenAnimation(Action onComplete);
  virtual void PlayCloseAnimation(Action onComplete);

  void SetEnable(bool value, bool isIgnoreDisabledMask = false);
  void PushClickAction(Action onClick) { _stackClickActions.push_back(std::move(onClick)); }
  void PopClickAction();
  void SetupOpenAnimation(float minScale, float duration, bool isCloseWait);

  template <class T>
  static void AnimationButtonFields(Engine::Fields<T>& f) {
    f.template Field<Engine::GameObject*>("_disabledMask", &T::_disabledMask);
    f.template Field<float>("_openMinScale", &T::_openMinScale);
    f.template Field<float>("_openDuration", &T::_openDuration);
  }
  static void Reflect(Engine::Fields<AnimationButton>& f) { AnimationButtonFields(f); }

 protected:
  void PlayState(const char* state, float normalizedTransition);
  void AnimateOpen(float from, float to, Action onComplete);
  void ApplyOpen(float t);

  Engine::GameObject* _disabledMask = nullptr;
  Engine::Button* _button = nullptr;
  bool _isIgnoreCommonClickAction = false;
  std::vector<Action> _stackClickActions;
  Engine::TweenPtr _tweener;
  Engine::CanvasGroup* _canvasGroup = nullptr;
  float _openMinScale = 0;
  float _openDuration = 0;

 private:
  // This button took the press now being released (a disabled one never does).
  bool _pressTaken = false;
};

}  // namespace MyLib::UI
