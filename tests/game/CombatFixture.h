#pragma once
// A headless engine on the real content, plus the test tuning in tests/data/combat under the
// address "Tests/". Each test writes one scene: the game scene's services (effects, crowd,
// shot pool, a player) and the objects it needs, then drives it by frames.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/enemy/EnemyArea.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/scene/GameSceneManager.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// Stands in for the stage manager's dispatch: every area of the scene, per frame and per step.
class AreaDriver : public Engine::Behaviour {
 public:
  std::vector<Project::Game::Enemy::EnemyArea*> areas;
  int steps = 0;  // physics steps driven so far
  void Update() override {
    for (auto* a : areas) a->UpdateMain();
  }
  void FixedUpdate() override {
    ++steps;
    for (auto* a : areas) a->UpdateFixed();
  }
};

class CombatFixture : public EngineFixture {
 protected:
  std::filesystem::path ContentDir() const override { return _overlay; }

  void SetUp() override {
    _overlay = MakeTempDir("content");
    for (const auto& entry : std::filesystem::directory_iterator(GATERUNNER_CONTENT_DIR))
      std::filesystem::create_directory_symlink(entry.path(), _overlay / entry.path().filename());
    std::filesystem::create_directories(_overlay / "Tests");
    const std::filesystem::path data = std::filesystem::path(GATERUNNER_TEST_DATA) / "combat";
    for (const auto& entry : std::filesystem::directory_iterator(data))
      std::filesystem::copy_file(entry.path(), _overlay / "Tests" / entry.path().filename());
    EngineFixture::SetUp();
    RegisterFrameworkTypes();
    Project::Game::RegisterGameTypes();
  }

  void TearDown() override {
    EngineFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(_overlay, ec);
  }

  // Loads the services and `objects`, initialises every enemy area and drives them.
  void LoadScene(const std::vector<nlohmann::json>& objects) {
    nlohmann::json all = nlohmann::json::parse(std::ifstream(_overlay / "Tests" / "Services.json"));
    for (const auto& o : objects) all.push_back(o);
    std::ofstream(_overlay / "Tests" / "Scene.scene") << nlohmann::json{{"objects", all}}.dump();
    ASSERT_NE(Engine::SceneManager::LoadScene("Tests/Scene", Engine::LoadSceneMode::Single),
              nullptr);
    driver = Engine::GameObject::Create("AreaDriver")->AddComponent<AreaDriver>();
    driver->areas = Engine::FindObjectsOfType<Project::Game::Enemy::EnemyArea>();
    for (auto* a : driver->areas) a->Init();
  }

  // A zombie group from the shipped template at `z`, with the given editor values.
  static nlohmann::json Group(const std::string& id, float z, nlohmann::json fields) {
    return {{"template", "Templates/ZombieGroup"},
            {"id", id},
            {"position", {0, 0, z}},
            {"components", {{{"type", "ZombieGroup"}, {"fields", std::move(fields)}}}}};
  }

  static Project::Game::GameSceneManager* Game() {
    return Project::Game::GameSceneManager::Instance();
  }
  static Engine::Transform* PlayerTransform() { return Game()->Player()->transform(); }
  static void PlacePlayer(float z) { PlayerTransform()->SetPosition({0, 0, z}); }

  template <class T>
  static T* Find(const std::string& name) {
    for (T* c : Engine::FindObjectsOfType<T>(true))
      if (c->gameObject()->name == name) return c;
    return nullptr;
  }

  static std::vector<Project::Game::Enemy::ZombieUnit*> Zombies(bool includeInactive = false) {
    return Engine::FindObjectsOfType<Project::Game::Enemy::ZombieUnit>(includeInactive);
  }

  AreaDriver* driver = nullptr;
  std::filesystem::path _overlay;
};

}  // namespace TestSupport
