/*
 * Numbers and counts objects, and clears the shared life block on destruction so that weak
 * references read null.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

namespace {
int g_liveObjects = 0;
}

Object::Object() : _life(std::make_shared<detail::Life>()), _instanceId(g_nextInstanceId++) {
  _life->target = this;
  ++g_liveObjects;
}

Object::~Object() {
  _life->target = nullptr;
  --g_liveObjects;
}

int Object::LiveCount() {
  return g_liveObjects;
}

}  // namespace Engine
