/*
 * Registers the light with Graphics on enable and unregisters it on disable and destroy.
 */
#include "engine/render/Light.h"

#include "engine/render/Graphics.h"

namespace Engine {

void Light::OnEnable() {
  Graphics::Register(this);
}
void Light::OnDisable() {
  Graphics::Unregister(this);
}
void Light::OnDestroy() {
  Graphics::Unregister(this);
}

}  // namespace Engine
