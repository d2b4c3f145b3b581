// Every game component and data-asset type that content files may name, in one place.
#include "game/GameTypes.h"

#include "common/CommonDefine.h"
#include "engine/core/Registry.h"
#include "engine/core/RunState.h"
#include "game/enemy/BossModel.h"
#include "game/enemy/BossUnit.h"
#include "game/enemy/EnemyArea.h"
#include "game/enemy/GameCrowdInstancer.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieModel.h"
#include "game/enemy/ZombieParameter.h"
#include "game/enemy/ZombieUnit.h"
#include "game/player/Attack.h"
#include "game/player/CarUnit.h"
#include "game/player/LevelUpGauge.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerParameter.h"
#include "game/scene/AnimationEndReceiver.h"
#include "game/scene/CameraController.h"
#include "game/scene/CameraSetting.h"
#include "game/scene/ClearFireworks.h"
#include "game/scene/CommonEffectManager.h"
#include "game/scene/DebugGameManager.h"
#include "game/scene/Director.h"
#include "game/scene/EffectAddLevel.h"
#include "game/scene/EffectText.h"
#include "game/scene/EnemyLevelGauge.h"
#include "game/scene/GameEffectManager.h"
#include "game/scene/GameResourceLoader.h"
#include "game/scene/GameResult.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/GameSoundManager.h"
#include "game/scene/LabelLayout.h"
#include "game/scene/ParticleEventReceiver.h"
#include "game/scene/ScreenFlash.h"
#include "game/scene/SharePanel.h"
#include "game/scene/ShareResultButton.h"
#include "game/scene/UiManager.h"
#include "game/scene/VirtualCameraSetting.h"
#include "game/stage/EventPoint.h"
#include "game/stage/GateBase.h"
#include "game/stage/GateDouble.h"
#include "game/stage/GateModel.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateSingle.h"
#include "game/stage/GateSingleMove.h"
#include "game/stage/ItemBase.h"
#include "game/stage/ObstacleBase.h"
#include "game/stage/ObstacleMove.h"
#include "game/stage/Road.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWorld.h"
#include "game/weapon/GunBase.h"
#include "game/weapon/GunLaser.h"
#include "game/weapon/ShotBase.h"
#include "game/weapon/ShotPool.h"
#include "game/weapon/WeaponParameter.h"

namespace Project::Game {

namespace {

// Each line ties a string to a type. The string is the name content files use, so renaming a C++
// class must leave it unchanged, or the content has to change with it.
void RegisterScene() {
  using Engine::Registry;
  Registry::RegisterComponent<GameSceneManager>("GameSceneManager");
  Registry::RegisterComponent<Director>("Director");
  Registry::RegisterComponent<DebugGameManager>("DebugGameManager");
  Registry::RegisterComponent<GameResourceLoader>("GameResourceLoader");
  // The strings leave out the namespace: UI::UiManager is plain "UiManager". Two classes of the
  // same name in different namespaces would therefore need different strings.
  Registry::RegisterComponent<UI::UiManager>("UiManager");
  Registry::RegisterComponent<UI::ShareResultButton>("ShareResultButton");
  Registry::RegisterComponent<UI::SharePanel>("SharePanel");
  Registry::RegisterComponent<UI::GameResult>("GameResult");
  Registry::RegisterComponent<UI::EnemyLevelGauge>("EnemyLevelGauge");
  Registry::RegisterComponent<UI::LabelLayout>("LabelLayout");
  Registry::RegisterComponent<UI::ScreenFlash>("ScreenFlash");
  Registry::RegisterComponent<Effect::CommonEffectManager>("CommonEffectManager");
  Registry::RegisterComponent<Effect::GameEffectManager>("GameEffectManager");
  Registry::RegisterComponent<Effect::EffectText>("EffectText");
  Registry::RegisterComponent<Effect::ClearFireworks>("ClearFireworks");
  Registry::RegisterComponent<Effect::EffectAddLevel>("EffectAddLevel");
  Registry::RegisterComponent<Effect::ParticleEventReceiver>("ParticleEventReceiver");
  Registry::RegisterComponent<Effect::AnimationEndReceiver>("AnimationEndReceiver");
  Registry::RegisterComponent<GameSoundManager>("GameSoundManager");
  Registry::RegisterComponent<CameraController>("CameraController");
  // Despite their names, this type and VirtualCameraSetting are registered as components, not as
  // data assets.
  Registry::RegisterComponent<CameraSetting>("CameraSetting");
  Registry::RegisterComponent<VirtualCameraSetting>("VirtualCameraSetting");
}

// Same scheme for the stage types, into the same Registry, so a name used here must not be used
// again in the other groups.
void RegisterStage() {
  using Engine::Registry;
  Registry::RegisterComponent<Stage::StageManager>("StageManager");
  Registry::RegisterComponent<Stage::EventPoint>("EventPoint");
  // No header in the list above carries this type's name; it arrives through one of the others, so
  // take care when trimming includes.
  Registry::RegisterComponent<Stage::EventPointGoal>("EventPointGoal");
  Registry::RegisterComponent<Stage::Road>("Road");
  Registry::RegisterComponent<Stage::StageWorld>("StageWorld");
  Registry::RegisterComponent<Stage::GateModel>("GateModel");
  Registry::RegisterComponent<Stage::GateBase>("GateBase");
  Registry::RegisterComponent<Stage::GateSingle>("GateSingle");
  Registry::RegisterComponent<Stage::GateDouble>("GateDouble");
  Registry::RegisterComponent<Stage::GateSingleMove>("GateSingleMove");
  Registry::RegisterComponent<Stage::ObstacleBase>("ObstacleBase");
  Registry::RegisterComponent<Stage::ObstacleMove>("ObstacleMove");
  // Lives in the Item namespace although its header is under game/stage.
  Registry::RegisterComponent<Item::ItemBase>("ItemBase");
  // Data assets go through RegisterData, components through RegisterComponent. The two calls look
  // alike, so pick by what the type is, not by its name.
  Registry::RegisterData<Stage::GateParameter>("GateParameter");
}

// Players and weapons share one group; each half ends with its own parameter asset.
void RegisterPlayerAndWeapons() {
  using Engine::Registry;
  Registry::RegisterComponent<Player::PlayerManager>("PlayerManager");
  Registry::RegisterComponent<Player::PlayerModel>("PlayerModel");
  Registry::RegisterComponent<Player::CarUnit>("CarUnit");
  Registry::RegisterComponent<Player::Attack>("Attack");
  // A UI type registered here and not with the scene's other UI types; its header is under
  // game/player.
  Registry::RegisterComponent<UI::LevelUpGauge>("LevelUpGauge");
  Registry::RegisterData<Player::PlayerParameter>("PlayerParameter");
  Registry::RegisterComponent<Weapon::GunBase>("GunBase");
  Registry::RegisterComponent<Weapon::GunLaser>("GunLaser");
  Registry::RegisterComponent<Weapon::ShotBase>("ShotBase");
  Registry::RegisterComponent<Weapon::ShotPool>("ShotPool");
  Registry::RegisterData<Weapon::WeaponParameter>("WeaponParameter");
}

// The last group; its parameter asset, like the others, goes in as data.
void RegisterEnemies() {
  using Engine::Registry;
  Registry::RegisterComponent<Enemy::EnemyArea>("EnemyArea");
  Registry::RegisterComponent<Enemy::ZombieGroup>("ZombieGroup");
  Registry::RegisterComponent<Enemy::ZombieUnit>("ZombieUnit");
  Registry::RegisterComponent<Enemy::ZombieModel>("ZombieModel");
  // Named without Enemy::, unlike its neighbours, though its header sits in the same folder as
  // theirs.
  Registry::RegisterComponent<GameCrowdInstancer>("GameCrowdInstancer");
  Registry::RegisterComponent<Enemy::BossUnit>("BossUnit");
  Registry::RegisterComponent<Enemy::BossModel>("BossModel");
  Registry::RegisterData<Enemy::ZombieParameter>("ZombieParameter");
}

// The game's part of a run kept in statics, with common/'s (see engine/core/RunState.h): the
// looked-up layers of the run's content and the dispatch flag.
void ClearGameRunState() {
  // Layer indices are looked up from the content of one run; kept, they would carry over into a
  // run whose content may number its layers differently.
  Common::CommonDefine::ClearLayerIndices();
  // A new static that belongs to a run needs its reset in this function too, or its value outlives
  // the run.
  GameSceneManager::ClearRunState();
}

}  // namespace

// The entry point: it has to run before content that names these types is loaded. Further calls
// return at once.
void RegisterGameTypes() {
  // Lives as long as the process and is not reset by ClearGameRunState, so registration happens
  // once and not once per run. It is a plain bool with no lock, so call this from one thread.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made during registration would return instead of
  // starting over. It also means that a registration cut short by an exception is not tried again.
  done = true;
  // Only hands the function over; nothing is cleared here. The flag above keeps it from being
  // added a second time.
  Engine::RunState::AddClear(ClearGameRunState);
  // A new type needs its header in the list at the top and a line in one of these four functions;
  // a new function needs its call here.
  RegisterScene();
  RegisterStage();
  RegisterPlayerAndWeapons();
  RegisterEnemies();
}

}  // namespace Project::Game
