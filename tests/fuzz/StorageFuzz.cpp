// libFuzzer target: storage file text, stored values and enciphered text must
// all either read or fail with an exception; never crash or trip a sanitizer.
//   cmake -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
//         -DGATERUNNER_FUZZ=ON -DGATERUNNER_BENCH=OFF
//   cmake --build build/fuzz --target storage_fuzz && build/fuzz/tests/fuzz/storage_fuzz
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/data/GameSaveData.h"
#include "common/data/MasterDataStore.h"
#include "framework/storage/TovraCipher.h"
#include "framework/storage/TovraStorageManager.h"

namespace {

void ReadValues(const std::string& text) {
  for (const DataSet& d : TovraStorageManager::Deserialize(text)) {
    try { d.Load<bool>(); } catch (const std::exception&) {}
    try { d.Load<float>(); } catch (const std::exception&) {}
    try { d.Load<std::string>(); } catch (const std::exception&) {}
    try { d.Load<Project::Common::SaveData::GameSaveData>(); } catch (const std::exception&) {}
  }
}

void ReadEnciphered(const std::string& text) {
  const std::string plain = Tovra::Utilities::TovraCipher::Decrypt(text);
  using Project::Common::MasterData::StageMasterData;
  MyLib::MasterData::BaseMasterDataStore::JsonToList<StageMasterData>(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try { ReadValues(text); } catch (const std::exception&) {}
  try { ReadEnciphered(text); } catch (const std::exception&) {}
  // Also feed the text through the cipher so the decipherer sees valid Base64 and blocks.
  try {
    ReadEnciphered(Tovra::Utilities::TovraCipher::EncodeBase64(text));
  } catch (const std::exception&) {
  }
  return 0;
}
