#include "engine/platform/Persistence.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

void PersistDataDir() {
#ifdef __EMSCRIPTEN__
  // The page's script (web/page/pre.js) owns the mount and queues overlapping copies.
  EM_ASM(if (Module.gaterunnerPersist) Module.gaterunnerPersist(););
#endif
}

}  // namespace Engine
