#pragma once
/// \file
/// The base of every dialog. It opens and closes through the bool "IsOpen" of
/// its animator and waits for the layer-0 states "Wait" (open) and "None"
/// (closed); while it animates, neither UI input nor the back key is taken.
/// While open, its Close is the top back action.
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/tween/Timers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/ui/AnimationButton.h"

namespace Engine {
class EventSystem;
}

namespace MyLib::UI {

class AnimationDialog : public Engine::UIBehaviour {
 public:
  using Action = std::function<void()>;
  static constexpr const char* NoneAnimatorStateName = "None";
  static constexpr const char* WaitAnimatorStateName = "Wait";
  static constexpr const char* OpenFragParameterName = "IsOpen";
  static inline const int IsOpen = Engine::Animator::StringToHash(OpenFragParameterName);

  Action OnCompleteOpen;
  Action OnCompleteClose;

  // Stores the event system and hides the dialog until Open.
  virtual void Init(Engine::EventSystem* eventSystem);
  virtual void Open();
  // isPressedBackKey: the back key called it, and has already popped its action.
  virtual void Close(bool isPressedBackKey);

  void SetDisableInput();
  void SetEnableInput();
  void OpenNoAnimation();
  void OnCompleteOpenNoAnimation();
  void CloseNoAnimation(bool isPressedBackKey);
  void OnCompleteCloseNoAnimation();

  template <class T>
  static void AnimationDialogFields(Engine::Fields<T>& f) {
    f.template Field<Engine::Animator*>("_dialogAnimator", &T::_dialogAnimator);
  }
  static void Reflect(Engine::Fields<AnimationDialog>& f) { AnimationDialogFields(f); }

 protected:
  Engine::Animator* _dialogAnimator = nullptr;
  Engine::WeakRef<Engine::EventSystem> _eventSystem;

 private:
  // Once per frame until layer 0 is in `state`, then `then`.
  void WaitForState(const char* state, Action then);
  Engine::Subscription _watch;
};

// A dialog with a row of animated buttons and a plain button over the area
// around its panel.
class AnimationButtonDialog : public AnimationDialog {
 public:
  using AnimationDialog::Init;
  // One action per button, in order; the buttons keep the common click action.
  void Init(Engine::EventSystem* eventSystem, Action onClickOutsideClose,
            const std::vector<Action>& onClickButtons);

  template <class T>
  static void AnimationButtonDialogFields(Engine::Fields<T>& f) {
    AnimationDialogFields(f);
    f.template Field<Engine::Button*>("_outsideCloseButton", &T::_outsideCloseButton);
    f.template Field<std::vector<AnimationButton*>>("_buttons", &T::_buttons);
  }
  static void Reflect(Engine::Fields<AnimationButtonDialog>& f) { AnimationButtonDialogFields(f); }

 protected:
  Engine::Button* _outsideCloseButton = nullptr;
  std::vector<AnimationButton*> _buttons;
};

}  // namespace MyLib::UI
