// Every engine component type that content files may name, in one place.
#include "engine/assets/Registry.h"

namespace Engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace Engine
