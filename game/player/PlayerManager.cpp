/*
 * Drives the vehicle through a run and turns what it meets into changes of its Level. Each physics
 * step reads the finger, moves the vehicle forward, checks the zombie group ahead, places the
 * camera target and tests for the goal, in that order, with State deciding which of these still
 * act. Gates and obstacles work out a new Level and hand it to SetLevel, which clamps it,
 * refreshes label, gauge and popup, and may change the vehicle's form.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/CommonDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "framework/text/MathEx.h"
#include "framework/ui/InputPanel.h"
#include "framework/util/TransformExtensions.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/player/GateArithmetic.h"
#include "game/services/SceneServices.h"
#include "game/stage/GateBase.h"
#include "game/stage/ObstacleBase.h"
#include "game/stage/StageManager.h"

namespace Project::Game::Player {

using Common::CommonDefine;

namespace {

// Gates that raise the Level sound bright, the others dull; each arithmetic has its own sound.
GameSe GateSe(Stage::GateType type) {
  switch (type) {
    case Stage::GateType::Plus:
      return GameSe::GatePlus;
    case Stage::GateType::Multiple:
      return GameSe::GateMultiply;
    case Stage::GateType::Minus:
      return GameSe::GateMinus;
    case Stage::GateType::Divide:
      return GameSe::GateDivide;
  }
  return GameSe::None;
}

}  // namespace

void PlayerManager::Init(std::function<void(bool)> onGameOver) {
  _onGameOver = std::move(onGameOver);
  _zombieGroup = nullptr;
  State = PlayerState::Idle;
  Level = 0;
  GatesPassed = 0;

  if (MyLib::UI::InputPanel* panel = SceneServices::InputPanel()) {
    // The panel may hold these callbacks longer than the player lives; through the weak reference
    // they then do nothing.
    Engine::WeakRef<PlayerManager> self = this;
    panel->OnInputDown = [self](glm::vec2 p) {
      if (self) self->OnInputDown(p);
    };
    panel->OnInputDrag = [self](glm::vec2 p) {
      if (self) self->OnInputDrag(p);
    };
    panel->OnInputUp = [self](glm::vec2 p) {
      if (self) self->OnInputUp(p);
    };
  }
  if (Stage::EventPoint* start =
          SceneServices::Stage() ? SceneServices::Stage()->StartPoint : nullptr)
    transform()->SetPosition(start->transform()->position());
  else
    Engine::Log::Error("PlayerManager: the stage has no start point");

  // Comes before UpdateLevelText, as the gauge draws its bar from MaxEvolutionLevel, which the
  // model's Init sets.
  _model->Init(_playerParameter, [this](Enemy::ZombieUnit* z) { OnCutterAttack(z); });
  UpdateLevelText(false);
}

void PlayerManager::StartRun() {
  State = PlayerState::Run;
}

void PlayerManager::UpdateMain() {
  Engine::Camera* camera = SceneServices::MainCamera();
  if (!camera || !_levelText) return;
  Engine::Transform* label = _levelText->transform();
  Engine::FaceViewer(label, camera->transform());
  if (_levelUpGauge) _levelUpGauge->transform()->SetEulerAngles(label->eulerAngles());
  // The pill wears the colour of the form that is shown.
  if (_levelTextFrame && _model && !_levelFrameColors.empty()) {
    // The index is raised to 0 before the unsigned cast, where a negative one would become huge,
    // and forms past the last colour share it: index 5 with three colours gives 2.
    const size_t form = std::min(static_cast<size_t>(std::max(_model->EvolutionIndex, 0)),
                                 _levelFrameColors.size() - 1);
    _levelTextFrame->color = _levelFrameColors[form];
  }
}

void PlayerManager::UpdateFixed() {
  // At the goal the tweens started by Goal own the vehicle and the camera target, so this step
  // must not move them too.
  if (State == PlayerState::Idle || State == PlayerState::Goal) return;
  // The steering callbacks run here, inside the physics step.
  if (MyLib::UI::InputPanel* panel = SceneServices::InputPanel()) panel->UpdateTouch();
  if (State == PlayerState::Run)
    TransformExtensions::SetPositionZ(
        transform(),
        transform()->position().z + _playerParameter->MoveSpeed() * Engine::Time::DeltaTime());
  CheckZombieGroup();
  if (Engine::Transform* target = SceneServices::CameraTarget()) {
    const glm::vec3 p = transform()->position();
    // Maps the steering range onto the camera's: with MoveLimit 4 and CameraMoveLimit 2, x = 3
    // puts the target at 1.5. MoveLimit must not be 0.
    target->SetPosition(
        {p.x / _playerParameter->MoveLimit() * _playerParameter->CameraMoveLimit(), p.y, p.z});
  }
  CheckGoal();
}

glm::vec3 PlayerManager::GetWorldTouchPosition(const glm::vec2& screenPoint) {
  Engine::Camera* camera = SceneServices::MainCamera();
  // The screen point is projected at the camera target's distance, so finger travel is measured in
  // world units at that depth. Camera and target must both exist.
  const float distance =
      glm::distance(camera->transform()->position(), SceneServices::CameraTarget()->position());
  return MyLib::UI::InputPanel::GetWorldPosition(camera, {screenPoint.x, screenPoint.y, distance});
}

void PlayerManager::OnInputDown(const glm::vec2& screenPoint) {
  _touchPosition = GetWorldTouchPosition(screenPoint);
}

void PlayerManager::OnInputDrag(const glm::vec2& screenPoint) {
  const glm::vec3 world = GetWorldTouchPosition(screenPoint);
  // Steering is relative: the vehicle moves by the finger's travel. Travel past the limit is
  // dropped, so turning back acts at once: at limit 2, x = 1.8 with dx = 0.5 gives 2, then dx =
  // -0.1 gives 1.9.
  const float dx = world.x - _touchPosition.x;
  _touchPosition = world;
  // The finger is still tracked at the end of a run, but moves nothing.
  if (State == PlayerState::Goal || State == PlayerState::Stop) return;
  const float limit = _playerParameter->MoveLimit();
  TransformExtensions::SetPositionX(transform(),
                                    std::clamp(transform()->position().x + dx, -limit, limit));
}

void PlayerManager::OnInputUp(const glm::vec2& /*screenPoint*/) {}

void PlayerManager::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject();
  if (!other || other->layer != CommonDefine::LayerIndexEnemy()) return;
  if (State == PlayerState::Stop) return;
  // The boss sits on the same layer without a ZombieUnit and is not rammed.
  if (auto* zombie = other->GetComponent<Enemy::ZombieUnit>()) zombie->DamageTackle();
}

void PlayerManager::OnCutterAttack(Enemy::ZombieUnit* zombie) {
  if (State != PlayerState::Stop && zombie) zombie->DamageCutter();
}

void PlayerManager::OnTriggerEnter(Engine::Collider* other) {
  Engine::GameObject* go = other->gameObject();
  if (go->layer == CommonDefine::LayerIndexGate()) {
    auto* gate = go->GetComponent<Stage::GateBase>();
    if (!gate) return;
    // Read before Through is called, so that a gate already marked as passed neither counts nor
    // sounds a second time.
    const bool first = !gate->IsThrough;
    if (first) ++GatesPassed;
    // A double gate picks its half from our x, so Through comes before reading the operation.
    gate->Through(transform()->position());
    if (first) SceneServices::PlaySe(GateSe(gate->GateType), true);
    int32_t result = 0;
    if (GateResult(gate->GateType, gate->CalcValue, Level, result)) SetLevel(result);
  } else if (go->layer == CommonDefine::LayerIndexObstacle()) {
    // The obstacle's colliders sit on its children.
    Stage::ObstacleBase* obstacle = nullptr;
    if (!TransformExtensions::FindParentsComponent<Stage::ObstacleBase>(
            go->transform(), [&obstacle](Stage::ObstacleBase* o) { obstacle = o; }))
      return;
    obstacle->Through();
    SceneServices::PlaySe(GameSe::ObstacleHit, true);
    SetLevel(SaturatingSum(Level, -static_cast<int64_t>(obstacle->DownLevel())));
    _model->DamageShake();
  }
}

void PlayerManager::AddLevel(int32_t value) {
  SetLevel(SaturatingSum(Level, value));
}

// Takes the unclamped result. At Level 7 an obstacle of 20 passes -13: Level becomes 0, and the
// popup gets -13 - 7 = -20.
void PlayerManager::SetLevel(int32_t value) {
  const int32_t old = Level;
  Level = std::clamp(value, 0, CommonDefine::MaxLevel);
  UpdateLevelText(true);
  ShowLevelChange(SaturatingSum(value, -static_cast<int64_t>(old)));
  CheckEvolution();
}

void PlayerManager::ShowLevelChange(int32_t change) {
  // The change that was asked for, before clamping: -10 at Level 4 shows -10.
  if (_effectAddLevelParent) SceneServices::ShowLevelChange(_effectAddLevelParent, change);
}

void PlayerManager::UpdateLevelText(bool isAnime) {
  if (_levelText) {
    _levelText->SetText(MyLib::Utility::MathEx::ValueToString(static_cast<float>(Level)) + "$");
    // Rebuilds the text mesh now, so the bounds read below belong to the new text and not the
    // former one.
    _levelText->ForceMeshUpdate();
    if (_levelTextFrame) {
      const float width = _levelText->bounds().size.x + 0.2f;
      // Dividing by the frame's own scale cancels it: width 1.2 at scale 0.5 needs size 2.4.
      _levelTextFrame->size = {width / _levelTextFrame->transform()->localScale().x, 1.0f};
    }
  }
  if (_levelUpGauge) _levelUpGauge->SetLevel(Level, isAnime);
}

void PlayerManager::CheckEvolution() {
  const int index = _playerParameter->GetEvolutionIndex(Level);
  if (index == _model->EvolutionIndex) return;
  const int old = _model->EvolutionIndex;
  // Evolution caps the index at the last form and returns false if that form is already current,
  // so no sound plays then. The sound depends on the index it ends on: with two forms, asking for
  // 3 from form 0 ends on 1.
  if (_model->Evolution(index))
    SceneServices::PlaySe(
        _model->EvolutionIndex > old ? GameSe::EvolutionUp : GameSe::EvolutionDown, true);
}

}  // namespace Project::Game::Player
