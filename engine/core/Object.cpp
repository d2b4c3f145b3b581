#include "engine/core/Object.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<detail::Life>()), _instanceId(g_nextInstanceId++) {
  _life->target = this;
}

Object::~Object() { _life->target = nullptr; }

}  // namespace Engine
