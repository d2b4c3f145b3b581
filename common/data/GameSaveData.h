#pragma once
// The game's one saved record: the next stage to play.
#include <cstdint>

#include "common/data/BaseSaveData.h"
#include "framework/platform/Const.h"
#include "framework/text/InfiniteFloat.h"

namespace Project::Common::SaveData {

class GameSaveData : public MyLib::SaveData::BaseSaveData {
 public:
  int32_t Stage = 0;         // 1-based after Verify; 0 only in a freshly cleared record
  InfiniteFloat TotalLevel;  // Levels gained over every attempt; zero in older saves

  void AddTotalLevel(int32_t level);

  void SetStage(int32_t value);
  // Saturates at the highest stage instead of wrapping.
  void SetNextStage();

  void Clear() override;
  void Verify() override;
  void ToJson(OrderedJson& j) const override;
  void FromJson(const OrderedJson& j) override;
};

class SaveDataStore : public MyLib::SaveData::BaseSaveDataStore {
 public:
  class GameData : public BaseData<GameSaveData> {
   public:
    std::string TagName() const override { return Const::GameDataTag; }
  };

  GameData& Game() { return _game; }

 private:
  GameData _game;
};

}  // namespace Project::Common::SaveData
