#pragma once
/// \file
/// Watches the back key (Escape on a desktop, the Android back key on a phone)
/// once per frame. Dialogs push their close action when they open; the key
/// runs the latest one, or the generic action when none is registered. An
/// action pushed with its owner goes unrun once the owner has gone (a reload
/// that took the dialog's scene), so the key then reaches the one below.
#include <functional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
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
  void SetAction(BackAction action) {
    backActionStack.push_back({std::move(action), nullptr, false});
  }
  void SetAction(Engine::Object* owner, BackAction action) {
    backActionStack.push_back({std::move(action), owner, true});
  }
  void PopAction() { PopAction(false); }
  // Runs the top action with the flag; failures (an empty stack too) are swallowed.
  void PopAction(bool isPressedBackButton);
  // Drops the top action without running it.
  void DestroyOneAction();
  void DestroyAllAction() { backActionStack.clear(); }
  // The actions still to run: those whose owner has gone do not count.
  int ActionCount() const;

  void Awake() override;
  void Update() override;

  static void Reflect(Engine::Fields<BackButtonManager>&) {}

 private:
  struct Entry {
    BackAction action;
    Engine::WeakRef<Engine::Object> owner;
    bool hasOwner = false;
    bool Orphaned() const { return hasOwner && !Engine::IsAlive(owner.Get()); }
  };
  void DropOrphans();

  std::vector<Entry> backActionStack;
  bool isEnable = true;
  Action genericBackAction = ActionExtensions::EmptyAction;
};
