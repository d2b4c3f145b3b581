#pragma once
// The shipped dialog scenes over a UI with an event system, with the
// persistent managers the dialogs talk to, the click sound recorded through
// the dialog host, and a restart on the same data directory.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/VibrationManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "framework/ui/AnimationButton.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/DialogHost.h"

namespace TestSupport {

class DialogFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
  }
  void TearDown() override {
    EXPECT_EQ(Engine::Log::Errors(), std::vector<std::string>{});
    MyLib::UI::DialogHost::Reset();
    MyLib::UI::AnimationButton::OnClickCommonAction = nullptr;
    TovraStorageManager::Reset();
    UiFixture::TearDown();
  }

  // Stops the engine and starts another on the same data directory.
  void Restart() {
    runtime.reset();
    TovraStorageManager::Reset();
    StartRuntime();
    eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Boot();
  }

  // Runs frames until the scene is loaded and its dialog has opened (input back on).
  bool WaitOpen(const char* scene) {
    return runtime->RunUntil(
        [&] { return Engine::SceneManager::GetSceneByName(scene) && eventSystem->enabled(); }, 120);
  }
  bool WaitGone(const char* scene) {
    return runtime->RunUntil([&] { return !Engine::SceneManager::GetSceneByName(scene); }, 120);
  }
  void Back() {
    Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
    Frames(2);
  }

  BackButtonManager* back = nullptr;
  SoundManager* sound = nullptr;
  VibrationManager* vibration = nullptr;
  Engine::DesktopAndroidBridge* bridge = nullptr;
  std::vector<std::string> calls;  // "click" (with vibration), "quiet click", "common"

 private:
  void Boot() {
    RegisterFrameworkTypes();
    auto b = std::make_unique<Engine::DesktopAndroidBridge>();
    bridge = b.get();
    Engine::Services::Provide(std::move(b));
    auto* managers = Engine::GameObject::Create("Managers");
    back = managers->AddComponent<BackButtonManager>();
    sound = managers->AddComponent<SoundManager>();
    vibration = managers->AddComponent<VibrationManager>();
    MyLib::UI::DialogHost::Install(
        {{}, {}, [this](bool v) { calls.push_back(v ? "click" : "quiet click"); }});
    MyLib::UI::AnimationButton::OnClickCommonAction = [this](MyLib::UI::AnimationButton*) {
      calls.push_back("common");
    };
    Frames(1);
  }
};

}  // namespace TestSupport
