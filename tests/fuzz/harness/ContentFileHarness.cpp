// Scene, template and data-asset files promise a logged error for anything they
// cannot build, never an exception or a crash.
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "harness/Harness.h"
#include "harness/HarnessSupport.h"

namespace Fuzz {

namespace {

constexpr const char* Address = "Fuzz/Input";

// Builds without the lifecycle callbacks: the loader is under test, not the behaviours.
void BuildAndDrop(const nlohmann::json& doc) {
  Engine::Scene* scene = Engine::SceneManager::CreateScene("Fuzz");
  Engine::SceneFile::Build(Address, doc, scene);
  Engine::SceneManager::UnloadScene(scene);
}

}  // namespace

void LoadContentFile(const std::string& input) {
  EnsureEngine();
  // Written first, so that a scene naming "Fuzz/Input" as its template meets this input too.
  WriteFile(FuzzContentDir() / "Fuzz/Input.prefab", input);
  WriteFile(FuzzContentDir() / "Fuzz/Input.asset", input);

  nlohmann::json doc;
  if (Engine::SceneFile::Parse(Address, input, doc)) BuildAndDrop(doc);
  BuildAndDrop(nlohmann::json::parse(R"({"objects": [{"template": "Fuzz/Input"}]})"));
  Engine::LoadHandle asset = Engine::Assets::LoadSync("Fuzz/Input.asset");
  asset.Release();
  Settle();
}

}  // namespace Fuzz
