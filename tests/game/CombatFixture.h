#pragma once
// The real game, booted headless on the shipped content with a first stage that each test
// writes (its zombie groups, boss or guns), plus the test tuning of tests/data/combat under
// "Tests/". Tests drive it by frames, by moving the waiting vehicle, or by letting it run.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "framework/FrameworkTypes.h"
#include "framework/platform/InitializeEngineSettings.h"
#include "framework/storage/TovraStorageManager.h"
#include "game/GameTypes.h"
#include "game/enemy/EnemyArea.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/scene/GameSceneFixture.h"
#include "game/scene/GameSceneManager.h"
#include "support/TestStage.h"

namespace TestSupport {

class CombatFixture : public GameSceneTesting::GameSceneFixture {
 protected:
  std::filesystem::path ContentDir() const override { return _overlay; }

  void SetUp() override {
    _overlay = MakeTempDir("content");
    LinkContentButStages(GATERUNNER_CONTENT_DIR, _overlay);
    std::filesystem::create_directories(_overlay / "Tests");
    const std::filesystem::path data = std::filesystem::path(GATERUNNER_TEST_DATA) / "combat";
    for (const auto& entry : std::filesystem::directory_iterator(data))
      std::filesystem::copy_file(entry.path(), _overlay / "Tests" / entry.path().filename());
    GameSceneFixture::SetUp();
  }

  void TearDown() override {
    GameSceneFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(_overlay, ec);
  }

  // Boots the game as the program does on a first stage made of a start, a far goal, the road
  // and `objects`; the stage manager initialises and drives them. The vehicle waits at z 0.
  void LoadScene(const std::vector<nlohmann::json>& objects) {
    WriteFirstStage(_overlay, objects);
    if (Project::Game::GameSceneManager::ExistsInstance()) {
      // A later attempt: the game's own reload, which also unloads the stage.
      Project::Game::GameSceneManager* before = Game();
      Project::Game::GameSceneManager::LoadScene();
      ASSERT_TRUE(runtime->RunUntil(
          [&] {
            return Project::Game::GameSceneManager::ExistsInstance() &&
                   Project::Game::GameSceneManager::Instance() != before &&
                   Engine::GameObject::Find("PlayButton") != nullptr;
          },
          240));
    } else {
      TovraStorageManager::Reset();
      InitializeEngineSettings::Initialize();
      ASSERT_TRUE(Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single));
      ASSERT_TRUE(
          runtime->RunUntil([] { return Engine::GameObject::Find("PlayButton") != nullptr; }, 240));
    }
    Engine::Log::ClearCaptured();
  }

  // A zombie group from the shipped template at `z`, with the given editor values.
  static nlohmann::json Group(const std::string& id, float z, nlohmann::json fields) {
    return {{"template", "Templates/ZombieGroup"},
            {"id", id},
            {"position", {0, 0, z}},
            {"components", {{{"type", "ZombieGroup"}, {"fields", std::move(fields)}}}}};
  }

  Engine::Transform* PlayerTransform() { return Game()->Player()->transform(); }
  void PlacePlayer(float z) { PlayerTransform()->SetPosition({0, 0, z}); }

  template <class T>
  static T* Find(const std::string& name) {
    for (T* c : Engine::FindObjectsOfType<T>(true))
      if (c->gameObject()->name == name) return c;
    return nullptr;
  }

  static std::vector<Project::Game::Enemy::ZombieUnit*> Zombies(bool includeInactive = false) {
    return Engine::FindObjectsOfType<Project::Game::Enemy::ZombieUnit>(includeInactive);
  }

  std::filesystem::path _overlay;
};

}  // namespace TestSupport
