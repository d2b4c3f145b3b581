// Every engine component type that content files may name, in one place.
#include "engine/assets/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CrowdRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace Engine {

// Binds the names that content files write to the engine's component classes. The static flag
// outlives the call, so a second or later call returns at once and each name is registered here
// only once per process.
void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  // Raised before the work starts, so a call made while the registrations are still running would
  // return early too.
  done = true;

  // Audio.
  Registry::RegisterComponent<AudioSource>("AudioSource");

  // Physics.
  Registry::RegisterComponent<BoxCollider>("BoxCollider");
  // The string is the name content refers to, separate from the C++ class name: changing it breaks
  // content that uses the old one, while the class can be renamed freely.
  Registry::RegisterComponent<SphereCollider>("SphereCollider");
  Registry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
  Registry::RegisterComponent<Rigidbody>("Rigidbody");

  // Rendering.
  RegisterTextureLoader();
  Registry::RegisterComponent<Camera>("Camera");
  Registry::RegisterComponent<Light>("Light");
  Registry::RegisterComponent<MeshFilter>("MeshFilter");
  Registry::RegisterComponent<MeshRenderer>("MeshRenderer");
  Registry::RegisterComponent<SpriteRenderer>("SpriteRenderer");
  Registry::RegisterComponent<TextMesh>("TextMesh");
  Registry::RegisterComponent<LineRenderer>("LineRenderer");
  Registry::RegisterComponent<TrailRenderer>("TrailRenderer");
  Registry::RegisterComponent<ParticleSystem>("ParticleSystem");
  Registry::RegisterComponent<CrowdRenderer>("CrowdRenderer");
  Registry::RegisterComponent<CrowdInstance>("CrowdInstance");
}

}  // namespace Engine
