#pragma once
/// \file
/// A small effect wherever the user presses the screen, made by the scene's
/// TouchEffectManager, except over a share button (an object whose name holds
/// "shareButton") or over anything under a NoTouchEffect marker.
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "framework/runtime/SingletonBehaviour.h"

class TouchEffectManager : public MyLib::SingletonBehaviour<TouchEffectManager> {
 public:
  static constexpr const char* ShareButtonName = "shareButton";

  void Awake() override { CheckInstance(); }
  void Update() override;

  Engine::GameObject* InstantiateEffect(const glm::vec3& position, Engine::Transform* parent);
  void AllDestroyEffects();

  static void Reflect(Engine::Fields<TouchEffectManager>& f) {
    f.Field("effectTemplate", &TouchEffectManager::effectTemplate);
  }

 private:
  bool IsOverExcludedUi(glm::vec2 screenPoint) const;
  Engine::Prefab* effectTemplate = nullptr;
};

// Marks an object (and everything below it) as a place where presses make no effect.
class NoTouchEffect : public Engine::Behaviour {
 public:
  static void Reflect(Engine::Fields<NoTouchEffect>&) {}
};

// The touch effect itself: grows from startScale to endScale while its sprite
// fades out, on real time, then removes its object.
class TouchRipple : public Engine::Behaviour {
 public:
  float duration = 0.4f;
  float startScale = 0.3f;
  float endScale = 1.2f;

  void Start() override;
  void Update() override;
  static void Reflect(Engine::Fields<TouchRipple>& f);

 private:
  float _elapsed = 0;
  float _startAlpha = 1;
};
