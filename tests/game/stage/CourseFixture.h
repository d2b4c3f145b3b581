#pragma once
// The real game booted on a shipped stage, plus course pieces built from the shipped templates
// (with per-test field overrides, the way a stage scene sets them) beside the vehicle.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "framework/sound/SoundManager.h"
#include "game/player/PlayerManager.h"
#include "game/scene/GameSceneFixture.h"

namespace CourseTesting {

class CourseFixture : public GameSceneTesting::GameSceneFixture {
 protected:
  using PlayerManager = Project::Game::Player::PlayerManager;

  PlayerManager* Player() { return Game()->Player(); }
  glm::vec3 PlayerPosition() { return Player()->transform()->position(); }

  // The effects the sound manager is playing now (the music aside).
  static std::vector<std::string> Playing() {
    std::vector<std::string> names;
    SoundManager* sound = SoundManager::Instance();
    for (auto* source : sound->gameObject()->GetComponents<Engine::AudioSource>())
      if (source != sound->BGMSource() && source->isPlaying() && source->clip)
        names.push_back(source->clip->name());
    return names;
  }

  // Builds `templateAddress` at `position` with `fields` on its component `type`; returns its root.
  Engine::GameObject* Place(const std::string& templateAddress, const std::string& type,
                            const nlohmann::json& fields, const glm::vec3& position) {
    nlohmann::json node = {{"template", templateAddress},
                           {"position", {position.x, position.y, position.z}}};
    if (!fields.empty()) node["components"] = {{{"type", type}, {"fields", fields}}};
    const std::string address = "Tests/Piece" + std::to_string(++_pieces);
    Engine::Scene* scene = Engine::SceneManager::CreateScene(address);
    if (!Engine::SceneFile::Build(address, {{"objects", {node}}}, scene)) return nullptr;
    Engine::SceneFile::Activate(scene);
    if (scene->GetRootGameObjects().empty()) return nullptr;
    return scene->GetRootGameObjects().front();
  }

  // A piece that the stage would have initialised, built where it does not touch the vehicle.
  template <class T>
  T* PlaceInitialised(const std::string& address, const std::string& type,
                      const nlohmann::json& fields, glm::vec3 at) {
    Engine::GameObject* go = Place(address, type, fields, at);
    T* piece = go ? go->GetComponent<T>() : nullptr;
    if (piece) piece->Init();
    return piece;
  }

  // Slides a piece onto the vehicle and runs the steps that report the contact.
  void DriveInto(Engine::GameObject* piece) {
    glm::vec3 p = PlayerPosition();
    p.y = 0;
    piece->transform()->SetPosition(p);
    Frames(4);
  }

 private:
  int _pieces = 0;
};

}  // namespace CourseTesting
