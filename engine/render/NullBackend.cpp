/*
 * Turns a draw request into statistics, using the index count remembered at upload.
 */
#include "engine/render/NullBackend.h"

namespace Engine {

void NullBackend::Draw(const DrawItem& item) {
  auto it = _indexCounts.find(item.mesh);
  const int total = it == _indexCounts.end() ? 0 : it->second;
  // Negative means up to the mesh's end: 36 indices from 6 leave 30, ten triangles.
  const int count = item.indexCount < 0 ? total - item.indexStart : item.indexCount;
  const int copies = item.instances.empty() ? 1 : static_cast<int>(item.instances.size());
  _stats.drawCalls += 1;
  _stats.instances += item.instances.empty() ? 0 : copies;
  _stats.triangles += count / 3 * copies;
}

}  // namespace Engine
