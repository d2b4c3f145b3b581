/*
 * Turns a camera's transform, lens settings and viewport into matrices, and uses those to convert
 * between world points and target pixels. The conversions build on each other: the pixel rectangle
 * gives the aspect, the aspect feeds the projection, and the screen functions combine all three
 * afresh on each call, so no cached matrix can go stale. Drawing is handed to Graphics, whose
 * camera list is joined on enabling and left on disabling or destruction.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

Camera* Camera::main() {
  for (Camera* c : Graphics::Cameras())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

// Scales the fractional viewport by the target's size: a rect of {0.5, 0, 0.5, 1} on a 540×960
// target gives {270, 0, 270, 960}.
Rect Camera::pixelRect() const {
  const glm::vec2 size = targetTexture ? glm::vec2(targetTexture->width(), targetTexture->height())
                                       : glm::vec2(Graphics::ScreenSize());
  return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport with no height counts as square, which avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The transform's scale is left out, so a scaled object does not stretch the view.
  const glm::mat4 world =
      glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    // Left-handed with depth from -1 to 1, as in the perspective case; ScreenPointToRay relies on
    // that range. A half height of 5 at aspect 0.5625 gives a half width of 2.8125.
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix() * view;
  // In perspective, w is zero for a point in the camera's own plane, so the division is skipped
  // there. Behind the camera w is negative and x and y come out mirrored; callers can tell by the
  // negative z returned.
  const glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0 ? clip.w : 1.0f);
  const Rect r = pixelRect();
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, view.z};
}

// Unprojects the pixel at both clip planes and joins the two points, which serves perspective and
// orthographic alike. The ray starts on the near plane, not at the camera.
Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const Rect r = pixelRect();
  const glm::vec2 ndc{(screen.x - r.x) / r.width * 2 - 1, (screen.y - r.y) / r.height * 2 - 1};
  const glm::mat4 camToWorld = glm::inverse(worldToCameraMatrix());
  const glm::mat4 invProj = glm::inverse(projectionMatrix());
  auto unproject = [&](float z) {
    const glm::vec4 v = invProj * glm::vec4(ndc, z, 1);
    return glm::vec3(v) / v.w;
  };
  const glm::vec3 nearView = unproject(-1), farView = unproject(1);
  const glm::vec3 origin = glm::vec3(camToWorld * glm::vec4(nearView, 1));
  const glm::vec3 far = glm::vec3(camToWorld * glm::vec4(farView, 1));
  return {origin, glm::normalize(far - origin)};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  // Walk the pixel's ray until it is `screen.z` in front of the camera.
  const Ray ray = ScreenPointToRay({screen.x, screen.y});
  const glm::vec3 forward = transform()->forward();
  const glm::vec3 camPos = transform()->position();
  const float startDepth = glm::dot(ray.origin - camPos, forward);
  const float along = glm::dot(ray.direction, forward);
  // A slanted ray must travel further than the depth it gains: from 0.3 to a depth of 10 with
  // `along` at 0.8 takes 9.7 / 0.8 = 12.125.
  return ray.GetPoint(along != 0 ? (screen.z - startDepth) / along : 0);
}

void Camera::Render() {
  Graphics::RenderCamera(*this);
}

void Camera::RenderWithShader(const Shader& shader) {
  // The material lives only for this call, so its address must not be kept.
  const Material replacement(&shader);
  Graphics::RenderCamera(*this, &replacement);
}

// Image effects stay behind. The target pointer is shared, so a caller wanting another target sets
// it afterwards.
void Camera::CopyFrom(const Camera& other) {
  transform()->SetPositionAndRotation(other.transform()->position(), other.transform()->rotation());
  orthographic = other.orthographic;
  fieldOfView = other.fieldOfView;
  orthographicSize = other.orthographicSize;
  nearClipPlane = other.nearClipPlane;
  farClipPlane = other.farClipPlane;
  backgroundColor = other.backgroundColor;
  clearFlags = other.clearFlags;
  depth = other.depth;
  rect = other.rect;
  cullingMask = other.cullingMask;
  lateLayers = other.lateLayers;
  targetTexture = other.targetTexture;
}

int Camera::AddImageEffect(ImageEffect effect, EffectPreparation prepare) {
  _effects.push_back(std::move(effect));
  _preparations.push_back(std::move(prepare));
  // Ids start at 1 and are not reused, so an old id cannot remove a newer effect.
  _effectIds.push_back(++_nextEffectId);
  return _nextEffectId;
}

// An unknown id changes nothing; the remaining effects keep their order.
void Camera::RemoveImageEffect(int id) {
  for (size_t i = 0; i < _effectIds.size(); ++i) {
    if (_effectIds[i] != id) continue;
    _effects.erase(_effects.begin() + static_cast<std::ptrdiff_t>(i));
    _preparations.erase(_preparations.begin() + static_cast<std::ptrdiff_t>(i));
    _effectIds.erase(_effectIds.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Camera::OnEnable() {
  Graphics::Register(this);
}
void Camera::OnDisable() {
  Graphics::Unregister(this);
}
// The list holds plain pointers, so a destroyed camera must not remain in it.
void Camera::OnDestroy() {
  Graphics::Unregister(this);
}

void Camera::Reflect(Fields<Camera>& f) {
  f.Field("orthographic", &Camera::orthographic);
  f.Field("fieldOfView", &Camera::fieldOfView);
  f.Field("orthographicSize", &Camera::orthographicSize);
  f.Field("nearClipPlane", &Camera::nearClipPlane);
  f.Field("farClipPlane", &Camera::farClipPlane);
  f.Field("backgroundColor", &Camera::backgroundColor);
  f.Field("clearFlags", &Camera::clearFlags);
  f.Field("depth", &Camera::depth);
  f.Field("cullingMask", &Camera::cullingMask);
  f.Field("lateLayers", &Camera::lateLayers);
  f.Custom("rect", [](Camera& c, const nlohmann::json& v, std::string& err) {
    // Anything but four numbers is refused before `rect` is touched.
    if (!detail::IsNumberArray(v, 4)) return err = "expected [x, y, width, height]", false;
    c.rect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
  });
}

}  // namespace Engine
