#pragma once
// Watches the back key (Escape on a desktop, the Android back key on a phone)
// once per frame. Dialogs push their close action when they open; the key
// runs the latest one, or the generic action when none is registered.
#include <functional>
#include <vector>

#include "engine/assets/Fields.h"
#include "framework/runtime/SingletonBehaviour.h"
#include "framework/util/ActionExtensions.h"

class BackButtonManager : public MyLib::SingletonBehaviour<BackButtonManager> {
 public:
  using BackAction = std::function<void(bool isPressedBackButton)>;
  using Action = std::function<void()>;

  void SetEnable() { isEnable = true; }
  void SetDisable() { isEnable = false; }
  bool IsEnable() const { return isEnable; }
  void SetGenericAction(Action action) { genericBackAction = std::move(action); }
  void SetAction(Action action);
  void SetAction(BackAction action) { backActionStack.push_back(std::move(action)); }
  void PopAction() { PopAction(false); }
  // Runs the top action with the flag; failures (an empty stack too) are swallowed.
  void PopAction(bool isPressedBackButton);
  // Drops the top action without running it.
  void DestroyOneAction();
  void DestroyAllAction() { backActionStack.clear(); }
  int ActionCount() const { return static_cast<int>(backActionStack.size()); }

  void Awake() override;
  void Update() override;

  static void Reflect(Engine::Fields<BackButtonManager>&) {}

 private:
  std::vector<BackAction> backActionStack;
  bool isEnable = true;
  Action genericBackAction = ActionExtensions::EmptyAction;
};
