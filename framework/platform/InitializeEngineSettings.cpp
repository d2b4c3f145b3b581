#include "framework/platform/InitializeEngineSettings.h"

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* StartupAddress = InitializeEngineSettings::StartupAddress;
constexpr int TargetFrameRate = 60;

bool BuildStartupObject() {
  Engine::LoadHandle handle = Engine::Assets::LoadSync(StartupAddress);
  auto* prefab = handle.As<Engine::Prefab>();
  Engine::GameObject* instance = prefab ? Engine::Instantiate(prefab) : nullptr;
  if (!instance) {
    // A template that loads but does not build has logged its own error just before.
    Engine::Log::Error("Start-up object '{}' could not be built: {}", StartupAddress,
                       prefab ? "the template has errors" : handle.error());
    handle.Release();
    return false;
  }
  handle.Release();  // the instance holds what it refers to (AssetHolder)
  Engine::SceneManager::DontDestroyOnLoad(instance);
  return true;
}

}  // namespace

bool InitializeEngineSettings::Initialize() {
  const bool built = BuildStartupObject();
  Engine::Time::SetTargetFrameRate(TargetFrameRate);
  // Only the first touch drives the pointer.
  Engine::Input::multiTouchEnabled = false;
  return built;
}
