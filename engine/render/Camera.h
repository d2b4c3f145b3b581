#pragma once
/// \file
/// A view of the world: perspective (vertical field of view) or orthographic
/// (half height), rendering into the window or a render texture. Screen points
/// are pixels from the lower-left corner of the target; their z is the
/// distance along the camera's forward axis.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/platform/Rect.h"

namespace Engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float fieldOfView = 60;
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;
  Rect rect{0, 0, 1, 1};  // viewport, as fractions of the target
  int cullingMask = -1;   // layer bits
  // Layers (bits, within cullingMask) drawn after the image effects, over what they made:
  // world labels a full-screen effect must not wash over. Nearer geometry still hides them.
  int lateLayers = 0;
  RenderTexture* targetTexture = nullptr;

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();

  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // Renders now (also when disabled), into targetTexture or the screen.
  void Render();
  // Renders now with `shader` replacing every renderer's own (a replacement shader).
  void RenderWithShader(const Shader& shader);
  // Takes the other camera's place, projection, viewport, clearing, culling and target.
  void CopyFrom(const Camera& other);

  // Full-screen effects after this camera rendered: each gets the image so
  // far and draws into the destination (null: the camera's own target) with
  // Graphics::Blit.
  using ImageEffect = std::function<void(RenderTexture& source, RenderTexture* destination)>;
  // Returns the id that removes the effect again.
  int AddImageEffect(ImageEffect effect);
  void RemoveImageEffect(int id);
  void ClearImageEffects() { _effects.clear(), _effectIds.clear(); }
  const std::vector<ImageEffect>& imageEffects() const { return _effects; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Camera>& f);

 private:
  std::vector<ImageEffect> _effects;
  std::vector<int> _effectIds;  // beside _effects
  int _nextEffectId = 0;
};

}  // namespace Engine
