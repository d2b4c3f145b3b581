/*
 * Takes a dialog through opening and closing. Each direction blocks UI input and the back key
 * first, then sets the animator's bool and polls once per frame for the target state; the matching
 * completion step gives input back and runs the caller's callback. Without an animator both steps
 * run inside the same Open or Close call.
 */
#include "framework/ui/AnimationDialog.h"

#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/BackButtonManager.h"

namespace MyLib::UI {

void AnimationDialog::Init(Engine::EventSystem* eventSystem) {
  _eventSystem = eventSystem;
  gameObject()->SetActive(false);
}

void AnimationDialog::SetDisableInput() {
  if (auto* es = _eventSystem.Get()) es->SetEnabled(false);
  if (auto* back = BackButtonManager::Instance()) back->SetDisable();
}

void AnimationDialog::SetEnableInput() {
  if (auto* es = _eventSystem.Get()) es->SetEnabled(true);
  if (auto* back = BackButtonManager::Instance()) back->SetEnable();
}

void AnimationDialog::OpenNoAnimation() {
  SetDisableInput();
  gameObject()->SetActive(true);
  // The dialog's scene may go while its action is still registered: the manager then drops
  // the action unrun, and the action itself holds the dialog weakly.
  Engine::WeakRef<AnimationDialog> self = this;
  if (auto* back = BackButtonManager::Instance()) {
    back->SetAction(this, [self](bool isPressedBackKey) {
      if (AnimationDialog* d = self.Get()) d->Close(isPressedBackKey);
    });
  }
}

void AnimationDialog::OnCompleteOpenNoAnimation() {
  SetEnableInput();
  // The local copy keeps the callable alive even if the callback assigns a new OnCompleteOpen or
  // destroys the dialog.
  if (Action done = OnCompleteOpen) done();
}

void AnimationDialog::CloseNoAnimation(bool isPressedBackKey) {
  SetDisableInput();
  // The back key has already popped this dialog's action. With actions A then B stacked, B's
  // Close(true) leaves only A, and another drop here would take A from the dialog below.
  if (isPressedBackKey) return;
  if (auto* back = BackButtonManager::Instance()) back->DestroyOneAction();
}

void AnimationDialog::OnCompleteCloseNoAnimation() {
  // Input comes back before the callback runs, so a dialog opened from OnCompleteClose can block
  // it again without being undone here.
  SetEnableInput();
  gameObject()->SetActive(false);
  if (Action done = OnCompleteClose) done();
}

void AnimationDialog::Open() {
  if (!_dialogAnimator) {
    OpenNoAnimation();
    OnCompleteOpenNoAnimation();
    return;
  }
  OpenNoAnimation();
  _dialogAnimator->SetBool(IsOpen, true);
  WaitForState(WaitAnimatorStateName, [this] { OnCompleteOpenNoAnimation(); });
}

void AnimationDialog::Close(bool isPressedBackKey) {
  CloseNoAnimation(isPressedBackKey);
  if (!_dialogAnimator) {
    OnCompleteCloseNoAnimation();
    return;
  }
  _dialogAnimator->SetBool(IsOpen, false);
  WaitForState(NoneAnimatorStateName, [this] { OnCompleteCloseNoAnimation(); });
}

void AnimationDialog::WaitForState(const char* state, Action then) {
  // A close that starts while the dialog is still opening replaces the open's watch.
  _watch.Dispose();
  _watch = Engine::Timers::EveryFrame(
      [this, state, then = std::move(then)] {
        if (!_dialogAnimator->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
        // Disposed before `then` runs, so a new watch that `then` starts, for instance by
        // reopening the dialog, is not cancelled here.
        _watch.Dispose();
        then();
      },
      gameObject());
}

void AnimationButtonDialog::Init(Engine::EventSystem* eventSystem, Action onClickOutsideClose,
                                 const std::vector<Action>& onClickButtons) {
  AnimationDialog::Init(eventSystem);
  if (_outsideCloseButton) _outsideCloseButton->onClick.Add(std::move(onClickOutsideClose));
  if (onClickButtons.size() != _buttons.size()) {
    Engine::Log::Error("Dialog '{}' has {} buttons but was given {} actions.", gameObject()->name,
                       _buttons.size(), onClickButtons.size());
  }
  // Stops at the shorter list: three buttons with two actions wire the first two. A null button
  // still uses up its index, so later actions stay with their own buttons.
  for (size_t i = 0; i < _buttons.size() && i < onClickButtons.size(); ++i) {
    if (_buttons[i]) _buttons[i]->Init(onClickButtons[i], false);
  }
}

}  // namespace MyLib::UI
