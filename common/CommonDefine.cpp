/*
 * Looks up layer numbers by name and keeps them in the caller's slots until cleared.
 */
#include "common/CommonDefine.h"

#include "engine/core/Layers.h"

namespace Project::Common {

int CommonDefine::GetLayerIndex(const std::string& layerName, int& layerIndex) {
  // A negative result is not kept: the next call asks again.
  if (layerIndex < 0) layerIndex = Engine::Layers::NameToLayer(layerName);
  return layerIndex;
}

void CommonDefine::ClearLayerIndices() {
  for (int* index : {&_layerIndexPlayer, &_layerIndexEnemy, &_layerIndexGate, &_layerIndexObstacle})
    *index = -1;
}

}  // namespace Project::Common
