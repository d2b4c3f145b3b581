// Every engine component type that content files may name, in one place.
#include "engine/assets/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry::RegisterComponent<AudioSource>("AudioSource");
  Registry::RegisterComponent<BoxCollider>("BoxCollider");
  Registry::RegisterComponent<SphereCollider>("SphereCollider");
  Registry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
  Registry::RegisterComponent<Rigidbody>("Rigidbody");
}

}  // namespace Engine
