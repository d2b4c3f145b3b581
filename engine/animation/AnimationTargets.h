#pragma once
// What clips can animate besides a transform. Renderers, UI graphics and
// canvas groups implement these, so the animation system needs to know none
// of them: a clip's "color" curve drives the first IColorTarget on the bound
// object, its "alpha" curve the first IAlphaTarget.
#include <glm/glm.hpp>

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

// Components on an animator's object that hear its state changes and clip events.
class IAnimatorListener {
 public:
  virtual ~IAnimatorListener() = default;
  virtual void OnAnimatorStateEnter(const std::string& /*state*/) {}
  virtual void OnAnimationEvent(const std::string& /*name*/) {}
};

}  // namespace Engine
