#include "common/data/GameSaveData.h"

#include <algorithm>
#include <stdexcept>

#include "common/CommonDefine.h"

namespace Project::Common::SaveData {

void GameSaveData::SetStage(int32_t value) {
  Stage = std::clamp(value, 0, CommonDefine::MaxStage);
}

void GameSaveData::SetNextStage() {
  // 64-bit so that a stored INT32_MAX cannot overflow on the way to the clamp.
  Stage = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Stage} + 1, 0, CommonDefine::MaxStage));
}

void GameSaveData::AddTotalLevel(int32_t level) {
  if (level > 0) TotalLevel = TotalLevel + InfiniteFloat(static_cast<uint64_t>(level));
}

void GameSaveData::Clear() {
  BaseSaveData::Clear();
  Stage = 0;
  TotalLevel.Reset();
}

void GameSaveData::Verify() {
  if (Stage <= 0) Stage = 1;
  // A damaged total (negative) starts again from zero.
  if (TotalLevel < 0.0f) TotalLevel.Reset();
  CheckAppVersion();
  UpdateAppVersion();
}

void GameSaveData::ToJson(OrderedJson& j) const {
  BaseSaveData::ToJson(j);
  j["_stg"] = Stage;
  // Left out while zero, so records without a total read and write as before.
  if (TotalLevel == InfiniteFloat::Zero()) return;
  j["_tlv"] = {{"value", JsonFields::FromFloat(TotalLevel.Value())}, {"index", TotalLevel.Index()}};
}

void GameSaveData::FromJson(const OrderedJson& j) {
  BaseSaveData::FromJson(j);
  JsonFields::Read(j, "_stg", Stage);
  auto total = j.find("_tlv");
  if (total == j.end()) return;
  float value = 0;
  JsonFields::Read(*total, "value", value);
  auto index = total->find("index");
  if (index == total->end() || !index->is_number_integer())
    throw std::runtime_error("The saved total Level has no whole-number index.");
  TotalLevel = InfiniteFloat::CreateInstance(value, index->get<int64_t>());
}

}  // namespace Project::Common::SaveData
