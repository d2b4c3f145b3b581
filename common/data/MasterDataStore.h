#pragma once
// The game's master data: the stage table.
#include "common/data/BaseMasterData.h"

namespace Project::Common::MasterData {

// A stage record is its id alone; the id selects the stage scene.
class StageMasterData : public MyLib::MasterData::BaseMasterData {
 public:
  // Ids are stage numbers: 1 to the highest stage the save data holds.
  bool Validate(std::string& error) const;
};

class MasterDataStore : public MyLib::MasterData::BaseMasterDataStore {
 public:
  class StageData : public BaseData<StageMasterData> {
   public:
    std::string FileName() const override { return "StageData.txt"; }
    // A uniformly drawn record; null (with an error) for an empty table.
    const StageMasterData* GetRandomData() const;
  };

  StageData& Stage() { return _stage; }
  const StageData& Stage() const { return _stage; }
  std::vector<LoadFunc> LoadFuncList() override {
    return {[this] { return _stage.Load(); }};
  }

 private:
  StageData _stage;
};

}  // namespace Project::Common::MasterData
