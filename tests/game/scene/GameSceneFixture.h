#pragma once
// Boots the game as the program does (start-up object, then "Main") on the real content, with
// a recording analytics sink, and drives it by frames and injected pointer input.
#include <string>
#include <utility>
#include <vector>

#include "common/data/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "game/GameTypes.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"
#include "support/EngineFixture.h"

namespace GameSceneTesting {

class RecordingAnalytics : public Engine::Analytics {
 public:
  std::vector<std::pair<Engine::ProgressionStatus, std::string>>* events;
  explicit RecordingAnalytics(decltype(events) sink) : events(sink) {}
  void Initialize() override {}
  bool IsInitialized() const override { return true; }
  void RequestTrackingAuthorization(Engine::TrackingListener& l) override {
    l.TrackingListenerAuthorized();
  }
  void Progression(Engine::ProgressionStatus status, const std::string& name) override {
    events->emplace_back(status, name);
  }
};

class GameSceneFixture : public TestSupport::EngineFixture {
 protected:
  using GameSceneManager = Project::Game::GameSceneManager;

  void SetUp() override {
    EngineFixture::SetUp();
    TovraStorageManager::Reset();
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
    Engine::Services::Provide(std::make_unique<RecordingAnalytics>(&events));
  }
  void TearDown() override {
    EngineFixture::TearDown();
    TovraStorageManager::Reset();
  }

  // A stored record for `stage`, as an earlier run would have left it.
  void StoreStage(int stage) {
    Project::Common::SaveData::GameSaveData data;
    data.Stage = stage;
    data.UpdateAppVersion();
    MyLib::SaveData::BaseSaveDataStore::SaveCore(TovraStorageFilename::Main_Data, "GameData", data);
    TovraStorageManager::Reset();
  }

  // Starts the program's way and runs until the play button is shown.
  void Boot() {
    InitializeEngineSettings::Initialize();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
    ASSERT_TRUE(WaitForPlayButton());
  }

  bool WaitForPlayButton() {
    return runtime->RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; }, 120);
  }

  GameSceneManager* Game() { return GameSceneManager::Instance(); }
  int SavedStage() { return Project::Game::Director::Instance()->SaveData()->Game().Data()->Stage; }

  // Presses and releases the pointer over the centre of the named UI object.
  void Tap(const std::string& path) {
    Engine::GameObject* go = Engine::GameObject::Find(path);
    ASSERT_TRUE(go) << path;
    auto* rect = dynamic_cast<Engine::RectTransform*>(go->transform());
    ASSERT_TRUE(rect);
    const Engine::Rect r = rect->ScreenRect();
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    Engine::Input::InjectPointerDown(centre);
    Frames(2);
    Engine::Input::InjectPointerUp(centre);
    Frames(2);
  }

  // Presses OK on the open result screen and runs until the next attempt shows its play button.
  bool PressOkAndReload() {
    GameSceneManager* before = Game();
    Tap("OkButton");  // only the open result screen's button is active
    return runtime->RunUntil(
        [&] {
          return GameSceneManager::ExistsInstance() && GameSceneManager::Instance() != before &&
                 Engine::GameObject::Find("PlayButton") != nullptr;
        },
        240);
  }

  std::vector<std::pair<Engine::ProgressionStatus, std::string>> events;
};

}  // namespace GameSceneTesting
