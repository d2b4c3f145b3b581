#include "framework/platform/InitializeEngineSettings.h"

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* StartupAddress = "DontDestroyObject";
constexpr int TargetFrameRate = 60;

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
  handle.Release();  // the instance holds what it refers to (AssetHolder)
  Engine::SceneManager::DontDestroyOnLoad(instance);
}

}  // namespace

void InitializeEngineSettings::Initialize() {
  BuildStartupObject();
  Engine::Time::SetTargetFrameRate(TargetFrameRate);
  // Only the first touch drives the pointer.
  Engine::Input::multiTouchEnabled = false;
}
