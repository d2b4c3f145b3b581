/*
 * Opens the engine's subsystems, drives them frame by frame and closes them again. Each frame
 * starts by writing the clocks in Time::s, which the fixed-step loop and the tweens then read;
 * behaviours are called directly, while input, physics, animation, rendering and presenting run
 * through the on... hooks that subsystems fill. Timings gather in _profile and are published to
 * _lastProfile when the frame ends. The constructor's and Shutdown's orders both matter, since
 * later steps use what earlier ones set up or still need what later ones close.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineStore.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Services.h"
#include "engine/platform/StoredSettings.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/tween/Timers.h"
#include "engine/tween/Tween.h"

namespace Engine {

namespace {

using ProfileClock = std::chrono::steady_clock;

double Seconds(ProfileClock::duration d) {
  return std::chrono::duration<double>(d).count();
}
}  // namespace

Runtime::Runtime(const Options& options) : _options(options) {
  Application::s.headless = options.headless;
  Application::s.contentPath = options.contentDir.string();
  // The resolved path is stored first because StoredSettings and Services are opened on it below.
  Application::s.persistentDataPath = Paths::ResolveDataDir(options.dataDir).string();
  Random::InitState(options.seed);
  Assets::Init(options.contentDir);
  SceneFile::RegisterLoaders();
  RegisterEngineTypes();
  Layers::Load(options.contentDir / "project.json");
  StoredSettings::Open(Application::s.persistentDataPath);
  Services::Open(options.headless, Application::s.persistentDataPath);
  Audio::Open(*this, options.headless);
}

Runtime::~Runtime() {
  Shutdown();
}

// The only Loop there is is a Runtime's.
Runtime& Runtime::Current() {
  return static_cast<Runtime&>(Loop::Current());
}
bool Runtime::Exists() {
  return Loop::Exists();
}

void Runtime::Shutdown() {
  // Tweens and timers go before the scenes, so none is left pointing at a destroyed object.
  Tweens::KillAll();
  Timers::DisposeAll();
  // Unload every scene while the runtime is still whole.
  DestroyAllScenes();
  Audio::Close();
  Services::Close();
  Assets::Shutdown();
  FreeKeptScene();
  PhysicsWorld::Close();  // no collider or body is left
  // Comes last: it also resets Graphics, which must outlast the scenes and assets that use it.
  RunState::ClearAll();
}

void Runtime::AdvanceClocks(float realDelta) {
  auto& s = Time::s;
  s.frameCount += 1;
  s.unscaledDeltaTime = realDelta;
  s.unscaledTime += realDelta;
  // The cap applies to scaled time alone. With a maximum of 0.1 and a time scale of 0.5, a 0.4 s
  // hitch gives an unscaled delta of 0.4 and a delta of 0.05.
  const float capped = std::min(realDelta, s.maximumDeltaTime);
  s.deltaTime = capped * s.timeScale;
  s.time += s.deltaTime;
  // A light low-pass on the frame step, as engines offer for smooth motion.
  s.smoothDeltaTime =
      s.frameCount == 1 ? s.deltaTime : s.smoothDeltaTime * 0.8f + s.deltaTime * 0.2f;
}

void Runtime::FixedStep() {
  auto& s = Time::s;
  s.inFixedStep = true;
  _fixedStepCount += 1;
  s.fixedTime += s.fixedDeltaTime;
  ForEachBehaviour(&Behaviour::FixedUpdate, FixedUpdateCallback);
  Tweens::Tick(TweenUpdate::Fixed, s.fixedDeltaTime);
  routines().Tick(RoutineStore::Point::Fixed);
  const auto physicsStart = ProfileClock::now();
  onPhysicsStep.Invoke(s.fixedDeltaTime);
  onPhysicsEvents.Invoke();
  // Adds up because one frame may run several fixed steps; Frame zeroes it at the start.
  _profile.physics += Seconds(ProfileClock::now() - physicsStart);
  s.inFixedStep = false;
}

void Runtime::Frame(float realDelta) {
  const auto frameStart = ProfileClock::now();
  _profile = {};
  AdvanceClocks(realDelta);

  // 1. Input and window events, then the loads that finished since last frame.
  onWindowEvents.Invoke();
  onPollInput.Invoke();
  Assets::DeliverCompletions();

  // 2-4. Starts and fixed steps.
  RunStarts();
  _fixedStepsLastFrame = 0;
  if (Time::s.timeScale > 0) {
    _fixedAccumulator += Time::s.deltaTime;
    // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next
    // frame. The 1e-7 lets a step run when rounding leaves the sum a hair short.
    while (_fixedAccumulator + 1e-7 >= Time::s.fixedDeltaTime &&
           _fixedStepsLastFrame < MaxFixedStepsPerFrame) {
      _fixedAccumulator -= Time::s.fixedDeltaTime;
      ++_fixedStepsLastFrame;
      FixedStep();
      // Behaviours woken in this step get their Start before the next step's FixedUpdate, or
      // before Update after the last step.
      RunStarts();
    }
    // After a long hitch, drop the backlog instead of spiralling.
    if (_fixedStepsLastFrame == MaxFixedStepsPerFrame) _fixedAccumulator = 0;
  }

  // 5. Frame updates.
  ForEachBehaviour(&Behaviour::Update, UpdateCallback);
  Timers::Tick();
  Tweens::Tick(TweenUpdate::Normal, Time::s.deltaTime);
  Tweens::Tick(TweenUpdate::Unscaled, Time::s.unscaledDeltaTime);
  routines().Tick(RoutineStore::Point::Frame);
  ForEachBehaviour(&Behaviour::LateUpdate, LateUpdateCallback);

  // 6. Animation, rendering, present.
  const auto animateStart = ProfileClock::now();
  onAnimate.Invoke();
  const auto renderStart = ProfileClock::now();
  onRender.Invoke();
  const auto presentStart = ProfileClock::now();
  _profile.animation = Seconds(renderStart - animateStart);
  _profile.render = Seconds(presentStart - renderStart);
  // Remembered so that time the present hook moves into render is not counted twice. If presenting
  // spans 16 ms, of which 3 move to render and 10 are wait, present is 3 ms.
  const double renderBeforePresent = _profile.render;
  onPresent.Invoke();  // may move some of its time to render and wait
  const auto presentEnd = ProfileClock::now();
  _profile.present =
      Seconds(presentEnd - presentStart) - (_profile.render - renderBeforePresent) - _profile.wait;

  // 7. Deferred destroys.
  SweepDestroyed();
  // Compacting waits until here, when no loop over the behaviours or routines is running.
  CompactBehaviours();
  routines().Compact();
  // Everything before animation less physics, plus the clean-up after present.
  _profile.simulation = Seconds(animateStart - frameStart) - _profile.physics +
                        Seconds(ProfileClock::now() - presentEnd);
  _lastProfile = _profile;
}

void Runtime::RunFrames(int count) {
  // Quit is tested between frames, so a frame that asks for it still finishes.
  for (int i = 0; i < count && !Application::QuitRequested(); ++i) Frame(HeadlessFrame);
}

}  // namespace Engine
