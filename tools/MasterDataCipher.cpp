// master-data-cipher: enciphers a plain JSON master table into the shipped
// enciphered-text form, and deciphers one for inspection. The key is the
// build's configured key (or $GATERUNNER_CIPHER_KEY); it is never printed.
//
//   master-data-cipher encrypt --in content-src/MasterData/StageData.json
//       --out content/MasterData/StageData.txt --iv <32 hex digits>
//   master-data-cipher decrypt --in content/MasterData/StageData.txt
#include <CLI/CLI.hpp>

#include <iostream>

#include "common/data/MasterDataStore.h"
#include "engine/platform/Files.h"

namespace {

using Project::Common::MasterData::StageMasterData;
using Tovra::Utilities::CipherVector;
using Tovra::Utilities::TovraCipher;

CipherVector ParseVector(const std::string& hex) {
  CipherVector iv{};
  if (hex.size() != 32) throw std::runtime_error("--iv needs 32 hexadecimal digits");
  for (size_t i = 0; i < iv.size(); ++i) {
    size_t used = 0;
    const std::string pair = hex.substr(2 * i, 2);
    const unsigned long v = std::stoul(pair, &used, 16);
    if (used != 2) throw std::runtime_error("--iv needs 32 hexadecimal digits");
    iv[i] = static_cast<uint8_t>(v);
  }
  return iv;
}

// The stage loader needs ids 1..N, each once; anything else is a content error.
void CheckStageTable(const std::string& json) {
  auto list = MyLib::MasterData::BaseMasterDataStore::JsonToList<StageMasterData>(json);
  if (list.empty()) throw std::runtime_error("the stage table is empty");
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.Id() < b.Id(); });
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Id() != static_cast<int32_t>(i + 1))
      throw std::runtime_error("stage ids must be exactly 1.." + std::to_string(list.size()));
}

int Encrypt(const std::string& in, const std::string& out, const std::string& ivHex) {
  // The compact form is what ships, so whitespace in the source does not matter.
  const std::string plain =
      OrderedJson::parse(Engine::Files::Read(in, Engine::Files::Kind::Content)).dump();
  CheckStageTable(plain);
  const std::string text = ivHex.empty()
                               ? TovraCipher::Encrypt(plain)
                               : TovraCipher::EncryptWithVector(plain, ParseVector(ivHex));
  Engine::Files::Replace(out, text);
  std::cout << "wrote " << out << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Enciphers and deciphers master-data tables."};
  app.require_subcommand(1);
  std::string in, out, iv;
  auto* enc = app.add_subcommand("encrypt", "plain JSON table -> enciphered text");
  enc->add_option("--in", in, "plain JSON array of records")->required();
  enc->add_option("--out", out, "enciphered output file")->required();
  enc->add_option("--iv", iv,
                  "fixed initialisation vector (32 hex digits) so that the output is "
                  "reproducible; content builds only");
  auto* dec = app.add_subcommand("decrypt", "enciphered text -> plain JSON on stdout");
  dec->add_option("--in", in, "enciphered file")->required();
  CLI11_PARSE(app, argc, argv);
  try {
    if (enc->parsed()) return Encrypt(in, out, iv);
    std::string text = Engine::Files::Read(in, Engine::Files::Kind::Content);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::cout << TovraCipher::Decrypt(text) << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "master-data-cipher: " << e.what() << "\n";
    return 1;
  }
}
