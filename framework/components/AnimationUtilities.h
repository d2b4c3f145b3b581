#pragma once
/// \file
/// Helpers around animators and timelines: keeping an animator's states and
/// parameters across a deactivation, letting a clip key the drawing order among
/// siblings, state callbacks as events, one deferred action, finding a state
/// behaviour and binding a timeline track by name.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/animation/AnimationTargets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

struct AnimatorParameterInfo {
  enum class ParameterType : int32_t { NONE = 0, BOOL = 1, FLOAT = 2, INT = 3, TRIGGER = 4 };
  ParameterType type = ParameterType::NONE;
  int hashName = 0;  // 0: taken from `name`
  std::string name;
  int Hash() const { return hashName != 0 ? hashName : Engine::Animator::StringToHash(name); }
  static void Reflect(Engine::Fields<AnimatorParameterInfo>& f) {
    f.Field("type", &AnimatorParameterInfo::type);
    f.Field("hashName", &AnimatorParameterInfo::hashName);
    f.Field("name", &AnimatorParameterInfo::name);
  }
};

// Which parameters of a controller a ResumeAnimator keeps.
class AnimatorParameter : public Engine::DataAsset {
 public:
  Engine::AnimatorController* animatorController = nullptr;
  std::vector<AnimatorParameterInfo> parameterInfos;
  static void Reflect(Engine::Fields<AnimatorParameter>& f) {
    f.Field("animatorController", &AnimatorParameter::animatorController);
    f.Field("parameterInfos", &AnimatorParameter::parameterInfos);
  }
};

class ResumeAnimator : public Engine::Behaviour {
 public:
  struct LayerInfo {
    int nameHash = 0;  // full path id; 0: nothing saved
    float time = 0;    // normalised
  };
  using Value = std::variant<std::monostate, bool, int, float>;

  void Save();
  void Restore();
  // Saves every ResumeAnimator of `target` and below, so they resume when it is shown again.
  static void RestoreAnimator(Engine::GameObject* target);

  void Awake() override;
  void OnEnable() override { Restore(); }

  static void Reflect(Engine::Fields<ResumeAnimator>& f) {
    f.Field("parameter", &ResumeAnimator::parameter);
  }

 private:
  Engine::Animator* anim = nullptr;
  std::vector<LayerInfo> layerInfo;
  std::vector<Value> parameters;  // made at the first save
  AnimatorParameter* parameter = nullptr;
};

// A clip keys `siblingOrder` (property "siblingOrder"); the object moves to that index.
class AnimateHierarchyOrder : public Engine::Behaviour, public Engine::ISiblingOrderTarget {
 public:
  float siblingOrder = 0;

  void Awake() override;
  void UpdateOrder(int order);
  void UpdateOrder();
  void SetAnimatedSiblingOrder(float order) override;

  static void Reflect(Engine::Fields<AnimateHierarchyOrder>& f) {
    f.Field("siblingOrder", &AnimateHierarchyOrder::siblingOrder);
  }
};

// A state behaviour that raises events; code subscribes through AnimatorExtensions::FindBehaviour.
class SMBEventReceiver : public Engine::StateMachineBehaviour {
 public:
  Engine::Event<> onStateEnter, onStateExit, onStateUpdate, onStateMove, onStateIK;
  void OnStateEnter(Engine::Animator*, const Engine::AnimatorStateInfo&, int) override {
    onStateEnter.Invoke();
  }
  void OnStateUpdate(Engine::Animator*, const Engine::AnimatorStateInfo&, int) override {
    onStateUpdate.Invoke();
  }
  void OnStateExit(Engine::Animator*, const Engine::AnimatorStateInfo&, int) override {
    onStateExit.Invoke();
  }
  void OnStateMove(Engine::Animator*, const Engine::AnimatorStateInfo&, int) override {
    onStateMove.Invoke();
  }
  void OnStateIK(Engine::Animator*, const Engine::AnimatorStateInfo&, int) override {
    onStateIK.Invoke();
  }
};

// Runs one action on the frame after it is set, then removes its object.
class OneActionComponent : public Engine::Behaviour {
 public:
  void SetAction(std::function<void()> a);
  void Update() override;

 private:
  std::function<void()> action;
  bool hasAction = false;
  long setOnFrame = 0;
};

class AnimatorExtensions {
 public:
  template <class T>
  static bool FindBehaviour(Engine::Animator* animator, const std::function<void(T*)>& func) {
    T* b = animator ? animator->GetBehaviour<T>() : nullptr;
    if (!b) return false;
    func(b);
    return true;
  }
};

class PlayableDirectorExtensions {
 public:
  // A timeline without a track of that name is logged as an error.
  static void Bind(Engine::PlayableDirector* director, const std::string& bindName,
                   Engine::Component* component);
  static void BindName(Engine::PlayableDirector* director, Engine::Component* component);
};
