#include "framework/platform/InitializeEngineSettings.h"

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* StartupAddress = "DontDestroyObject";
constexpr int TargetFrameRate = 60;

// The template holds the assets its instance refers to; once its handle is
// released they would go with it. This keeps them as long as the instance.
class StartupAssets : public Engine::Component {
 public:
  std::vector<Engine::LoadHandle> handles;
  ~StartupAssets() override {
    for (auto& h : handles) h.Release();
  }
};

void BuildStartupObject() {
  Engine::LoadHandle handle = Engine::Assets::LoadSync(StartupAddress);
  auto* prefab = handle.As<Engine::Prefab>();
  Engine::GameObject* instance = prefab ? Engine::Instantiate(prefab) : nullptr;
  if (!instance) {
    Engine::Log::Error("Start-up object '{}' could not be built: {}", StartupAddress,
                       handle.error());
    handle.Release();
    return;
  }
  auto* keep = instance->AddComponent<StartupAssets>();
  for (const Engine::LoadHandle& held : prefab->heldAssets)
    keep->handles.push_back(Engine::Assets::LoadSync(held.address()));
  handle.Release();
  Engine::SceneManager::DontDestroyOnLoad(instance);
}

}  // namespace

void InitializeEngineSettings::Initialize() {
  BuildStartupObject();
  Engine::Time::SetTargetFrameRate(TargetFrameRate);
  // Only the first touch drives the pointer. Connect when the input module lands:
  // Engine::Input::multiTouchEnabled = false;
}
