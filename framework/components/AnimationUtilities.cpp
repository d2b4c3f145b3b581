/*
 * Keeps animator state across a deactivation, turns keyed values into sibling order, runs one
 * deferred action and binds timeline tracks by name. ResumeAnimator pairs a Save, made while the
 * animator still plays, with a Restore on the next enable; the saved parameters match the asset's
 * list by index, so its order must not change in between. AnimateHierarchyOrder sends both clip
 * keys and direct calls through the same rounding and move.
 */
#include "framework/components/AnimationUtilities.h"

#include <cfenv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace {
using Type = AnimatorParameterInfo::ParameterType;
}

void ResumeAnimator::Awake() {
  anim = gameObject()->GetComponent<Engine::Animator>();
  // One empty slot per layer: the zero hash makes a Restore before the first Save leave the layers
  // alone.
  layerInfo.assign(static_cast<size_t>(anim ? anim->layerCount() : 0), LayerInfo{});
}

void ResumeAnimator::Save() {
  if (!anim) return;
  for (size_t layer = 0; layer < layerInfo.size(); ++layer) {
    const Engine::AnimatorStateInfo s = anim->GetCurrentAnimatorStateInfo(static_cast<int>(layer));
    layerInfo[layer] = {s.fullPathHash, s.normalizedTime};
  }
  if (!parameter) return;
  // Sized at the first save only, because Restore takes an empty list to mean that no parameters
  // were saved.
  if (parameters.empty()) parameters.resize(parameter->parameterInfos.size());
  for (size_t i = 0; i < parameter->parameterInfos.size(); ++i) {
    const AnimatorParameterInfo& p = parameter->parameterInfos[i];
    switch (p.type) {
      case Type::FLOAT:
        parameters[i] = anim->GetFloat(p.Hash());
        break;
      case Type::INT:
        parameters[i] = anim->GetInteger(p.Hash());
        break;
      case Type::BOOL:
        parameters[i] = anim->GetBool(p.Hash());
        break;
      case Type::TRIGGER:
        // A trigger is kept as a bool too, so Restore needs the parameter's type to tell them
        // apart.
        parameters[i] = anim->GetBool(p.Hash());
        break;
      case Type::NONE:
        break;
    }
  }
}

void ResumeAnimator::Restore() {
  if (!anim) return;
  for (size_t layer = 0; layer < layerInfo.size(); ++layer)
    if (layerInfo[layer].nameHash != 0)  // nothing saved: the animator starts afresh
      anim->Play(layerInfo[layer].nameHash, static_cast<int>(layer), layerInfo[layer].time);
  if (!parameter || parameters.empty()) return;
  for (size_t i = 0; i < parameter->parameterInfos.size() && i < parameters.size(); ++i) {
    const AnimatorParameterInfo& p = parameter->parameterInfos[i];
    const Value& v = parameters[i];
    if (std::holds_alternative<float>(v)) anim->SetFloat(p.Hash(), std::get<float>(v));
    if (std::holds_alternative<int>(v)) anim->SetInteger(p.Hash(), std::get<int>(v));
    if (!std::holds_alternative<bool>(v)) continue;
    if (p.type == Type::BOOL) anim->SetBool(p.Hash(), std::get<bool>(v));
    // An unset trigger is reset explicitly, or one raised since the save would stay pending.
    if (p.type == Type::TRIGGER && std::get<bool>(v)) anim->SetTrigger(p.Hash());
    if (p.type == Type::TRIGGER && !std::get<bool>(v)) anim->ResetTrigger(p.Hash());
  }
}

// Only saves, whatever the name says; OnEnable does the restoring. Call it before the target is
// deactivated.
void ResumeAnimator::RestoreAnimator(Engine::GameObject* target) {
  for (auto* r : target->GetComponentsInChildren<ResumeAnimator>(true)) r->Save();
}

void AnimateHierarchyOrder::Awake() {
  siblingOrder = static_cast<float>(transform()->GetSiblingIndex());
}

void AnimateHierarchyOrder::UpdateOrder(int order) {
  siblingOrder = static_cast<float>(order);
  UpdateOrder();
}

// Halves go to the even neighbour, as the rounding of the animation system does.
void AnimateHierarchyOrder::UpdateOrder() {
  // nearbyint follows the current rounding mode, so it is set for this one call and then put back:
  // 2.5 gives 2, 3.5 gives 4.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const int index = static_cast<int>(std::nearbyint(siblingOrder));
  std::fesetround(saved);
  if (index == transform()->GetSiblingIndex()) return;
  transform()->SetSiblingIndex(index);
  // Reads back the index really taken, which may differ from the one asked for.
  siblingOrder = static_cast<float>(transform()->GetSiblingIndex());
}

void AnimateHierarchyOrder::SetAnimatedSiblingOrder(float order) {
  siblingOrder = order;
  UpdateOrder();
}

void OneActionComponent::SetAction(std::function<void()> a) {
  action = std::move(a);
  hasAction = true;
  setOnFrame = Engine::Time::frameCount();
}

void OneActionComponent::Update() {
  // An action set on frame 10 waits out that frame's Update and runs at the next one, on frame 11.
  if (!hasAction || Engine::Time::frameCount() == setOnFrame) return;
  // Cleared before the call, so a further Update before the object is gone cannot run the action
  // twice.
  hasAction = false;
  action();
  Engine::Destroy(gameObject());
}

void PlayableDirectorExtensions::Bind(Engine::PlayableDirector* director,
                                      const std::string& bindName, Engine::Component* component) {
  if (!director->SetGenericBinding(bindName, component))
    Engine::Log::Error("The timeline of '{}' has no track '{}'.", director->gameObject()->name,
                       bindName);
}

// The track must bear the name of the component's object, so renaming either one breaks the
// binding.
void PlayableDirectorExtensions::BindName(Engine::PlayableDirector* director,
                                          Engine::Component* component) {
  Bind(director, component->gameObject()->name, component);
}
