#include "engine/render/Atmosphere.h"

#include "engine/render/Graphics.h"

namespace Engine {

void Atmosphere::OnEnable() {
  Graphics::Register(this);
}
void Atmosphere::OnDisable() {
  Graphics::Unregister(this);
}
void Atmosphere::OnDestroy() {
  Graphics::Unregister(this);
}

// uModel: clip space to world; uColour: the ground; uParams[0]: the sky straight up (w: unused);
// uParams[1]: the horizon (w: the haze distance). The ground is the plane y = 0, the road's top.
const char* Atmosphere::SkyFragment() {
  return R"(
uniform vec4 uColour;
in vec4 vNear;
in vec4 vFar;
void main() {
  vec3 eye = vNear.xyz / vNear.w;
  vec3 dir = normalize(vFar.xyz / vFar.w - eye);
  vec3 c;
  if (dir.y >= 0.0) {
    c = mix(uParams[1].rgb, uParams[0].rgb, sqrt(dir.y));
  } else {
    float along = max(eye.y, 0.01) / -dir.y;
    c = mix(uColour.rgb, uParams[1].rgb, 1.0 - exp(-along / uParams[1].w));
  }
  fragColour = vec4(c, 1.0);
}
)";
}

}  // namespace Engine
