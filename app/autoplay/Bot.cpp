/*
 * Plays attempts through a state machine that moves on by at most one phase per Tick, from tapping
 * play, through the run, to tapping OK and waiting for the next start. The handlers poll the scene
 * manager's state and use _frames to time holds, waits and retries. The record in _current is
 * filled in stages: stage and driver at the start, outcome and frame figures when the result
 * shows, durations just before OK is tapped. Finish then publishes it as _last, which RunHeadless
 * passes on after the frame.
 */
#include "app/autoplay/Bot.h"

#include <algorithm>
#include <cmath>

#include "common/data/GameSaveData.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/PersonalNameList.h"
#include "framework/ui/InputPanel.h"
#include "game/enemy/ZombieGroup.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"

namespace Autoplay {

namespace {

using Project::Game::GameSceneManager;
using Project::Game::GameState;
using Project::Game::Player::PlayerState;

constexpr int TapHoldFrames = 2;        // a finger rests this long on a button
constexpr int RetryFrames = 90;         // a tap that changed nothing by then is made again
constexpr int ResultSettleFrames = 66;  // the result screen opens and counts its Levels (1 s)
constexpr float SteerHeight = 0.35f;    // of the screen, below the vehicle and above the buttons
constexpr float EdgeMargin = 2.0f;      // pixels kept from the screen's sides

// Null when no manager exists; Leave counts that as having left the result.
GameSceneManager* Game() {
  return GameSceneManager::ExistsInstance() ? GameSceneManager::Instance() : nullptr;
}

int SavedStage() {
  return Project::Game::Director::Instance()->SaveData()->Game().Data()->Stage;
}

int ZombiesKilled() {
  int count = 0;
  for (auto* group : Engine::FindObjectsOfType<Project::Game::Enemy::ZombieGroup>(true))
    count += group->KilledCount;
  return count;
}

}  // namespace

Bot::Bot(Mode mode, int attempts, Clock::time_point processStart)
    : _mode(mode), _attempts(attempts), _processStart(processStart) {}

void Bot::Tick() {
  if (Done()) return;
  // Counted before the handler runs, so the first tick after a reset sees 1. A tap made at 0 is
  // thus lifted on the second tick after it, and the third is the first to look further.
  ++_frames;
  switch (_phase) {
    case Phase::WaitPlay:
      return WaitPlay();
    case Phase::PressPlay:
      return PressPlay();
    case Phase::Run:
      return Run();
    case Phase::WaitOk:
      return WaitOk();
    case Phase::PressOk:
      return PressOk();
    case Phase::Leave:
      return Leave();
  }
}

void Bot::BeginTap(const char* objectName, Phase next) {
  // The count restarts even when no button is found, so WaitOk and Leave go through their full
  // wait again before the next look, while WaitPlay looks on the next tick.
  _frames = 0;
  Engine::GameObject* go = Engine::GameObject::Find(objectName);
  auto* rect = go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
  if (!rect) return;  // not shown yet: the current phase looks again next frame
  const Engine::Rect r = rect->ScreenRect();
  // The centre, for example 125 for a rectangle starting at x = 100 with width 50, is kept so that
  // the finger is lifted where it was put down.
  _tapPoint = {r.x + r.width / 2, r.y + r.height / 2};
  Engine::Input::InjectPointerDown(_tapPoint);
  _phase = next;
}

void Bot::WaitPlay() {
  GameSceneManager* game = Game();
  if (!game || game->State != GameState::Wait) return;
  BeginTap("PlayButton", Phase::PressPlay);
  // BeginTap leaves the phase alone when it finds no button, so the changed phase shows that the
  // tap was made. Only the first such tap sets the start-up time.
  if (_phase == Phase::PressPlay && !_startup)
    _startup = std::chrono::duration<double, std::milli>(Clock::now() - _processStart).count();
}

void Bot::PressPlay() {
  if (_frames == TapHoldFrames) Engine::Input::InjectPointerUp(_tapPoint);
  if (_frames <= TapHoldFrames) return;
  GameSceneManager* game = Game();
  if (game && game->State == GameState::Play) {
    _current = {};
    _current.stage = SavedStage();
    // The name must be drawn between these two calls, or it would come from the game's random
    // sequence and shift it.
    _driverNames.SetMyState();
    _current.driver = Tovra::Utilities::PersonalNameList::RandomName();
    _driverNames.ResetState();
    _startTime = Engine::Time::unscaledTime();
    _startWall = Clock::now();
    _planner.Load();
    _samples.Clear();
    _fingerDown = false;
    _frames = 0;
    _phase = Phase::Run;
  } else if (_frames > RetryFrames) {
    _phase = Phase::WaitPlay;
  }
}

void Bot::Run() {
  // Recorded before the state is looked at, so the frame that brought up the result is counted
  // too.
  _samples.AddLastFrame();
  GameSceneManager* game = Game();
  if (!game) return;
  if (game->State != GameState::Result) {
    if (_mode == Mode::Steer) Steer();
    return;
  }
  // The run can end with the finger still on the panel; without this, the tap on OK would be a
  // second press with no release between.
  if (_fingerDown) Engine::Input::InjectPointerUp(_finger);
  _fingerDown = false;
  const auto* player = game->Player();
  // The outcome rests on an object of this name being found, so renaming it in the scene would
  // turn successes into failures.
  _current.success = Engine::GameObject::Find("ResultSuccess") != nullptr;
  _current.level = player->Level;
  _current.gatesPassed = player->GatesPassed;
  _current.zombiesKilled = ZombiesKilled();
  _current.frames = _samples.Summary();
  _frames = 0;
  _phase = Phase::WaitOk;
}

void Bot::Steer() {
  GameSceneManager* game = Game();
  Project::Game::Player::PlayerManager* player = game->Player();
  if (!player || (player->State != PlayerState::Run && player->State != PlayerState::SlowDown))
    return;
  const MyLib::UI::InputPanel* panel = game->Ui() ? game->Ui()->InputPanel() : nullptr;
  const glm::vec2 screen(static_cast<float>(Engine::Screen::width()),
                         static_cast<float>(Engine::Screen::height()));
  if (!_fingerDown) {
    _finger = {screen.x / 2, screen.y * SteerHeight};
    Engine::Input::InjectPointerDown(_finger);
    _fingerDown = true;
    // Restarted so that the retry below counts ticks since this press.
    _frames = 0;
    return;
  }
  if (panel && !panel->IsDown) {
    // The press fell in a frame without a physics step, so the panel never saw it: lift and
    // press again where the finger is.
    if (_frames > 2) {
      // After a press at 0, ticks 1 and 2 wait, tick 3 lifts the finger and tick 4 presses again
      // through the branch above.
      Engine::Input::InjectPointerUp(_finger);
      _fingerDown = false;
    }
    return;
  }
  const float x = player->transform()->position().x;
  const float target = _planner.TargetX(*player);
  // The scale is measured by mapping the finger's point and the one a pixel to its right into the
  // world, so no fixed ratio is assumed.
  const float unitsPerPixel = player->GetWorldTouchPosition(_finger + glm::vec2(1, 0)).x -
                              player->GetWorldTouchPosition(_finger).x;
  // Without a measurable scale the division below would give a huge or infinite step.
  if (std::abs(unitsPerPixel) < 1e-6f) return;
  // With the target 1.0 away and 0.01 units per pixel, the distance is cut to 0.25 and the finger
  // moves 25 pixels.
  const float step =
      std::clamp(target - x, -Planner::DragPerFrame, Planner::DragPerFrame) / unitsPerPixel;
  const float next = std::clamp(_finger.x + step, EdgeMargin, screen.x - EdgeMargin);
  if (next == _finger.x) return;
  _finger.x = next;
  Engine::Input::InjectPointerMove(_finger);
}

void Bot::WaitOk() {
  if (_frames < ResultSettleFrames) return;
  // Both durations include the settle wait, 66 frames or 1.1 s at 60 frames a second. They are
  // taken again if the button was not found and this phase repeats.
  _current.simulatedSeconds = Engine::Time::unscaledTime() - _startTime;
  _current.wallMilliseconds =
      std::chrono::duration<double, std::milli>(Clock::now() - _startWall).count();
  BeginTap("OkButton", Phase::PressOk);
}

void Bot::PressOk() {
  if (_frames == TapHoldFrames) Engine::Input::InjectPointerUp(_tapPoint);
  if (_frames <= TapHoldFrames) return;
  _frames = 0;
  _leftResult = false;
  _phase = Phase::Leave;
}

void Bot::Leave() {
  GameSceneManager* game = Game();
  const bool onResult = game && game->State == GameState::Result;
  if (!onResult) _leftResult = true;
  if (_leftResult && game && game->State == GameState::Wait) return Finish();
  // Still on the result: the tap was not taken, so OK is tapped again.
  if (_frames > RetryFrames && onResult) BeginTap("OkButton", Phase::PressOk);
}

void Bot::Finish() {
  ++_finished;
  // Copied because PressPlay clears _current when the next attempt starts, while Last() must stay
  // readable.
  _last = _current;
  _frames = 0;
  _phase = Phase::WaitPlay;
}

bool RunHeadless(Engine::Runtime& runtime, Bot& bot, long maxFrames,
                 const std::function<void(int, const AttemptRecord&)>& onAttempt) {
  int reported = 0;
  for (long frame = 0; frame < maxFrames && !bot.Done(); ++frame) {
    bot.Tick();
    runtime.Frame(Engine::Runtime::HeadlessFrame);
    // An attempt ends inside Tick, so at most one has finished since the last frame.
    if (bot.Finished() > reported && onAttempt) onAttempt(bot.Finished(), bot.Last());
    reported = bot.Finished();
  }
  // Finishing on the very last permitted frame still counts as done.
  return bot.Done();
}

}  // namespace Autoplay
