/*
 * Checks that stage ids are in range and draws a random stage record from the loaded table.
 */
#include "common/data/MasterDataStore.h"

#include "common/CommonDefine.h"
#include "engine/core/Random.h"

namespace Project::Common::MasterData {

bool StageMasterData::Validate(std::string& error) const {
  return Engine::CheckRange("_id", Id(), 1, CommonDefine::MaxStage, error);
}

const StageMasterData* MasterDataStore::StageData::GetRandomData() const {
  if (DataCount() == 0) {
    Engine::Log::Error("GetRandomData on an empty stage table.");
    return nullptr;
  }
  // Points into _dataList, so it is valid only while that list stays unchanged.
  return &(*_dataList)[static_cast<size_t>(Engine::Random::Range(0, DataCount()))];
}

}  // namespace Project::Common::MasterData
