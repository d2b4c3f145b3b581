#pragma once
/// \file
/// What clips can animate besides a transform. Renderers, UI graphics and
/// canvas groups implement these, so the animation system needs to know none
/// of them: a clip's "color" curve drives the first IColorTarget on the bound
/// object, its "alpha" curve the first IAlphaTarget.
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>

namespace Engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual glm::vec4 GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(const glm::vec4& color) = 0;
};

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAnimatedAlpha() const = 0;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

// A clip's "color1", "color2" and "color3" curves: numbered colours that a component keeps
// (such as one for each material of a renderer), slots 1 to 3.
class IColorSlotsTarget {
 public:
  virtual ~IColorSlotsTarget() = default;
  virtual void SetAnimatedColorSlot(int slot, const glm::vec4& color) = 0;
};

// A clip's "siblingOrder" curve: the drawing order among the object's siblings.
class ISiblingOrderTarget {
 public:
  virtual ~ISiblingOrderTarget() = default;
  virtual void SetAnimatedSiblingOrder(float order) = 0;
};

struct ClipEvent;

// Components on an animator's object that hear its state changes and clip events.
class IAnimatorListener {
 public:
  virtual ~IAnimatorListener() = default;
  virtual void OnAnimatorStateEnter(const std::string& /*state*/) {}
  // Runs the method named by the event, if this component has one; true if it did.
  virtual bool OnAnimationEvent(const ClipEvent& /*event*/) { return false; }
};

// A listener's methods by name, for OnAnimationEvent:
//   static const AnimationEventMethods<Foo> methods = {{"OnHit", [](Foo& f, const ClipEvent&)
//   {...}}}; return CallAnimationEvent(*this, methods, event);
template <class T>
using AnimationEventMethods = std::map<std::string, std::function<void(T&, const ClipEvent&)>>;

template <class T, class Event>
bool CallAnimationEvent(T& target, const AnimationEventMethods<T>& methods, const Event& e) {
  auto it = methods.find(e.name);
  if (it == methods.end()) return false;
  it->second(target, e);
  return true;
}

}  // namespace Engine
