#pragma once
// A headless engine on a small sound content folder (written once per suite),
// a desktop Android bridge that records vibrations, and a restart on the same
// data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/FrameworkTypes.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/TovraStorageManager.h"
#include "support/EngineFixture.h"
#include "support/WavFile.h"

namespace TestSupport {

// Clip lengths at 8000 frames per second.
inline constexpr int ShortFrames = 2000;  // 0.25 s: 15 frames
inline constexpr int LongFrames = 8000;   // 1 s

class SoundFixture : public EngineFixture {
 protected:
  static void SetUpTestSuite() {
    content = MakeTempDir("sound-content");
    WriteWav(content / "Sounds/Click.wav", {8000, 1, 16, ShortFrames});
    WriteWav(content / "Sounds/Hit.wav", {8000, 1, 16, ShortFrames});
    WriteWav(content / "Sounds/Engine.wav", {8000, 1, 16, LongFrames});
    WriteWav(content / "Sounds/MusicA.wav", {8000, 1, 16, LongFrames});
    WriteWav(content / "Sounds/MusicB.wav", {8000, 1, 16, LongFrames});
    std::ofstream(content / "Sounds/NotASound.prefab") << R"({"root": {"name": "X"}})";
    // Voice lines go to "Effects" here, to show that the field is read.
    std::ofstream(content / "SoundRoot.prefab") << R"({"root": {"name": "SoundRoot",
      "components": [
        {"type": "SoundManager", "fields": {"defaultBGMAudioMixer": "Music",
          "defaultSEAudioMixer": "Effects", "defaultVoiceAudioMixer": "Effects"}},
        {"type": "VibrationManager"},
        {"type": "CommonSoundManager", "fields": {"_buttonClickSe": "Sounds/Click.wav"}}]}})";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(content); }
  std::filesystem::path ContentDir() const override { return content; }

  void SetUp() override {
    EngineFixture::SetUp();
    Fresh();
  }
  void TearDown() override {
    soundRoot.Release();
    TovraStorageManager::Reset();
    EngineFixture::TearDown();
  }

  // Stops the engine and starts another on the same data directory.
  void Restart() {
    soundRoot.Release();
    StartRuntime();
    Fresh();
  }

  // Builds the SoundRoot template; the template (and so the clips it names)
  // stays loaded until the test ends.
  Engine::GameObject* Spawn() {
    soundRoot = Engine::Assets::LoadSync("SoundRoot");
    auto* prefab = soundRoot.As<Engine::Prefab>();
    EXPECT_NE(prefab, nullptr) << soundRoot.error();
    return prefab ? Engine::Instantiate(prefab) : nullptr;
  }

  SoundManager* MakeSound() {
    return Engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
  }

  // The sources on the manager's object that are not on their way out.
  static std::vector<Engine::AudioSource*> LiveSources(SoundManager* m) {
    return m->gameObject()->GetComponents<Engine::AudioSource>();
  }
  // The source a one-shot just made: the newest on the object.
  static Engine::AudioSource* Newest(SoundManager* m) {
    auto all = LiveSources(m);
    return all.empty() ? nullptr : all.back();
  }

  static inline std::filesystem::path content;
  Engine::DesktopAndroidBridge* bridge = nullptr;
  Engine::LoadHandle soundRoot;

 private:
  void Fresh() {
    TovraStorageManager::Reset();
    RegisterFrameworkTypes();
    auto b = std::make_unique<Engine::DesktopAndroidBridge>();
    bridge = b.get();
    Engine::Services::Provide(std::move(b));
    Engine::Log::ClearCaptured();
  }
};

}  // namespace TestSupport
