#include "framework/ui/BackButtonManager.h"

#include "engine/input/Input.h"

void BackButtonManager::Awake() {
  CheckInstance();
}

void BackButtonManager::SetAction(Action action) {
  backActionStack.push_back([action = std::move(action)](bool) {
    if (action) action();
  });
}

void BackButtonManager::PopAction(bool isPressedBackButton) {
  if (backActionStack.empty()) return;
  BackAction action = std::move(backActionStack.back());
  backActionStack.pop_back();
  try {
    if (action) action(isPressedBackButton);
  } catch (...) {
    // A failing back action must not take the frame loop down with it.
  }
}

void BackButtonManager::DestroyOneAction() {
  if (!backActionStack.empty()) backActionStack.pop_back();
}

void BackButtonManager::Update() {
  if (!isEnable || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  if (backActionStack.empty()) {
    if (Action generic = genericBackAction) generic();
  } else {
    PopAction(true);
  }
}
