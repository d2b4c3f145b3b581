#pragma once
// The door through which the stage, the player, the weapons and the enemies reach the running
// game scene (game/scene/GameSceneManager): its sound cues, effects, shot pool, crowd, camera,
// input panel, and the player and stage lookups. Each lookup is null while no game scene runs.
// The cue and effect lists stand beside this header; game/scene/SceneServices.cpp answers it.
#include <cstdint>
#include <glm/glm.hpp>

#include "game/services/GameEffect.h"
#include "game/services/GameSe.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine
namespace MyLib::UI {
class InputPanel;
}
namespace Project::Common::MasterData {
class StageMasterData;
}
namespace Project::Game {
class GameCrowdInstancer;
}
namespace Project::Game::Stage {
class StageManager;
}
namespace Project::Game::Weapon {
class ShotPool;
}

namespace Project::Game::SceneServices {

// Where the vehicle is and its Level; the origin and 0 while no game scene runs.
glm::vec3 PlayerPosition();
int32_t PlayerLevel();
Stage::StageManager* Stage();
Weapon::ShotPool* ShotPool();
GameCrowdInstancer* Crowd();
Engine::Camera* MainCamera();
// What the camera follows; the player moves it.
Engine::Transform* CameraTarget();
MyLib::UI::InputPanel* InputPanel();
// The stage table's record for `stageId`, null until the master data is loaded.
const Common::MasterData::StageMasterData* StageRecord(int32_t stageId);

// Plays `se` through the scene's cue table, if the scene has one.
void PlaySe(GameSe se, bool isVibration);
// Plays a pooled effect; null when the scene has no effects or no template for `effect`.
Engine::GameObject* PlayEffect(Effect::GameEffect effect, const glm::vec3& position,
                               const glm::vec3& angle, float scale = 1.0f);
// Pops the Level change `change` up under `parent`: the change asked for, before clamping.
void ShowLevelChange(Engine::Transform* parent, int32_t change);

// Ends the attempt and loads Main afresh, to play `stage` (a stage scene opened on its own)
// or, with 0, the saved stage.
void ReloadGame(int stage = 0);

}  // namespace Project::Game::SceneServices
