// Every engine component type that content files may name, in one place.
#include "engine/assets/Registry.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry::RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace Engine
