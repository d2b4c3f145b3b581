#include "common/data/MasterDataStore.h"

#include "engine/core/Random.h"

namespace Project::Common::MasterData {

const StageMasterData* MasterDataStore::StageData::GetRandomData() const {
  if (DataCount() == 0) {
    Engine::Log::Error("GetRandomData on an empty stage table.");
    return nullptr;
  }
  return &(*_dataList)[static_cast<size_t>(Engine::Random::Range(0, DataCount()))];
}

}  // namespace Project::Common::MasterData
