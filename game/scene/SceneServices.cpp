/*
 * Passes requests from gameplay code on to the running scene. The scene manager is fetched again
 * on every call and nothing is cached here, so a reloaded scene is picked up without any reset. A
 * null along a lookup chain ends it early with null, zero or the origin. Stage records, and the
 * stage chosen for a reload, go through the director instead.
 */
#include "game/services/SceneServices.h"

#include "common/data/MasterDataStore.h"
#include "game/scene/Director.h"
#include "game/scene/EffectAddLevel.h"
#include "game/scene/GameResourceLoader.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::SceneServices {

namespace {
GameSceneManager* Scene() {
  return GameSceneManager::Instance();
}
CameraController* Cameras() {
  GameSceneManager* scene = Scene();
  return scene ? scene->CameraController() : nullptr;
}
}  // namespace

glm::vec3 PlayerPosition() {
  Player::PlayerManager* player = Scene() ? Scene()->Player() : nullptr;
  return player ? player->transform()->position() : glm::vec3(0);
}
int32_t PlayerLevel() {
  Player::PlayerManager* player = Scene() ? Scene()->Player() : nullptr;
  return player ? player->Level : 0;
}
Stage::StageManager* Stage() {
  return Scene() ? Scene()->Stage : nullptr;
}
Weapon::ShotPool* ShotPool() {
  return Scene() ? Scene()->ShotPool() : nullptr;
}
GameCrowdInstancer* Crowd() {
  return Scene() ? Scene()->CrowdInstancer() : nullptr;
}
Engine::Camera* MainCamera() {
  return Cameras() ? Cameras()->MainCamera() : nullptr;
}
Engine::Transform* CameraTarget() {
  return Cameras() ? Cameras()->Target() : nullptr;
}
MyLib::UI::InputPanel* InputPanel() {
  UI::UiManager* ui = Scene() ? Scene()->Ui() : nullptr;
  return ui ? ui->InputPanel() : nullptr;
}

// Asks the director rather than the scene, so a record can be had with no game scene running.
const Common::MasterData::StageMasterData* StageRecord(int32_t stageId) {
  Director* director = Director::Instance();
  if (!director || !director->MasterData()) return nullptr;
  return director->MasterData()->Stage().GetData(stageId);
}

void PlaySe(GameSe se, bool isVibration) {
  GameSceneManager::PlaySe(se, isVibration);
}

Engine::GameObject* PlayEffect(Effect::GameEffect effect, const glm::vec3& position,
                               const glm::vec3& angle, float scale) {
  Effect::GameEffectManager* effects = Scene() ? Scene()->Effect() : nullptr;
  return effects ? effects->Play(effect, position, angle, scale) : nullptr;
}

// `parent` must not be null, since its position is read before any check. The popup is played
// there first and attached afterwards.
void ShowLevelChange(Engine::Transform* parent, int32_t change) {
  Engine::GameObject* popup =
      PlayEffect(Effect::GameEffect::AddLevel, parent->position(), {0, 0, 0});
  if (!popup) return;
  popup->transform()->SetParent(parent, true);
  if (auto* text = popup->GetComponent<Effect::EffectAddLevel>()) text->Init(change);
}

void ReloadGame(int stage) {
  // The loader gets the stage before LoadScene is called: 3 goes to OpenStageNext, while 0 skips
  // this step. Without a director or loader the scene still loads.
  if (stage > 0 && Director::ExistsInstance()) {
    if (GameResourceLoader* loader = Director::Instance()->GameResources())
      loader->OpenStageNext(stage);
  }
  GameSceneManager::LoadScene();
}

}  // namespace Project::Game::SceneServices
