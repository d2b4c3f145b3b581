#include "common/data/GameSaveData.h"

#include <algorithm>

#include "common/CommonDefine.h"

namespace Project::Common::SaveData {

void GameSaveData::SetStage(int32_t value) {
  Stage = std::clamp(value, 0, CommonDefine::MaxStage);
}

void GameSaveData::SetNextStage() {
  // 64-bit so that a stored INT32_MAX cannot overflow on the way to the clamp.
  Stage = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Stage} + 1, 0, CommonDefine::MaxStage));
}

void GameSaveData::Clear() {
  BaseSaveData::Clear();
  Stage = 0;
}

void GameSaveData::Verify() {
  if (Stage <= 0) Stage = 1;
  UpdateAppVersion();
}

void GameSaveData::ToJson(OrderedJson& j) const {
  BaseSaveData::ToJson(j);
  j["_stg"] = Stage;
}

void GameSaveData::FromJson(const OrderedJson& j) {
  BaseSaveData::FromJson(j);
  JsonFields::Read(j, "_stg", Stage);
}

}  // namespace Project::Common::SaveData
