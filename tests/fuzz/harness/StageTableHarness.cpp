// The stage table loads or fails its task with a message; it never throws, and
// a loaded table answers for any stage.
#include "common/data/MasterDataStore.h"
#include "framework/storage/TovraCipher.h"
#include "harness/Harness.h"
#include "harness/HarnessSupport.h"

namespace Fuzz {

namespace {

// Frames a load may take before it counts as stalled.
constexpr int MaxFrames = 120;

void LoadTable(const std::string& fileText) {
  WriteFile(FuzzContentDir() / "MasterData/StageData.txt", fileText);
  Project::Common::MasterData::MasterDataStore store;
  const auto task = store.LoadAllAsync(nullptr);
  for (int i = 0; i < MaxFrames && !task.IsCompleted(); ++i) Settle();
  if (!task.IsCompleted()) Broken("the stage table load never completed");
  if (task.IsFaulted()) return;
  const auto& stages = store.Stage();
  stages.GetRandomData();
  for (const auto& record : stages.GetAllData())
    if (stages.GetData(record.Id()) == nullptr) Broken("a loaded stage record cannot be found");
}

}  // namespace

void LoadStageTable(const std::string& input) {
  EnsureEngine();
  LoadTable(input);
  // Enciphered, so that the text reaches the table's own parser.
  LoadTable(Tovra::Utilities::TovraCipher::Encrypt(input));
  Settle();
}

}  // namespace Fuzz
