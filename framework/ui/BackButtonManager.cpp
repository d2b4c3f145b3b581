/*
 * Turns a press of Escape into one call: the newest entry whose owner is alive, or the generic
 * action when the stack is empty. Disabling stops only the key; a direct PopAction still runs.
 */
#include "framework/ui/BackButtonManager.h"

#include <algorithm>

#include "engine/input/Input.h"

void BackButtonManager::Awake() {
  CheckInstance();
}

void BackButtonManager::SetAction(Action action) {
  // The lambda takes a bool, so this picks the BackAction overload rather than calling itself.
  SetAction([action = std::move(action)](bool) {
    if (action) action();
  });
}

int BackButtonManager::ActionCount() const {
  return static_cast<int>(std::count_if(backActionStack.begin(), backActionStack.end(),
                                        [](const Entry& e) { return !e.Orphaned(); }));
}

void BackButtonManager::DropOrphans() {
  std::erase_if(backActionStack, [](const Entry& e) { return e.Orphaned(); });
}

void BackButtonManager::PopAction(bool isPressedBackButton) {
  DropOrphans();
  if (backActionStack.empty()) return;
  // Moved out and popped before it runs, so the action can push or drop entries without disturbing
  // itself.
  BackAction action = std::move(backActionStack.back().action);
  backActionStack.pop_back();
  try {
    if (action) action(isPressedBackButton);
  } catch (...) {
    // A failing back action must not take the frame loop down with it.
  }
}

void BackButtonManager::DestroyOneAction() {
  DropOrphans();
  if (!backActionStack.empty()) backActionStack.pop_back();
}

void BackButtonManager::Update() {
  if (!isEnable || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  // Purged before the empty test, so a stack of nothing but orphans falls through to the generic
  // action.
  DropOrphans();
  if (backActionStack.empty()) {
    if (Action generic = genericBackAction) generic();
  } else {
    PopAction(true);
  }
}
