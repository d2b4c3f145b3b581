#pragma once
// The engine instance: owns the scenes, the behaviour lists, the destroy queue
// and the frame loop. One Runtime exists at a time; tests make one per case.
// What a run keeps in statics is cleared by its shutdown (engine/core/RunState.h).
//
// One frame (Frame):
//   1. window events (onWindowEvents), then input and audio (onPollInput) which
//      read them, then finished asset loads
//   2. queued Start calls
//   3. zero or more fixed steps of Time::FixedDeltaTime() (scaled time
//      accumulator; none while the time scale is 0; at most MaxFixedStepsPerFrame):
//        FixedUpdate of behaviours -> fixed-step tweens -> fixed-step routines
//        -> physics step (onPhysicsStep) -> trigger and collision callbacks
//        (onPhysicsEvents)
//   4. queued Start calls of behaviours woken during the fixed steps
//   5. Update -> timers -> frame tweens (scaled and unscaled) -> frame routines
//      -> LateUpdate
//   6. animation (onAnimate), rendering (onRender), present (onPresent)
//   7. deferred destroys are swept
// Headless runs call Frame(1/60) as fast as they can; the result depends only
// on the seed and the injected input.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;
enum FrameCallback : uint8_t;
class GameObject;
class Object;
class PhysicsWorld;
class Scene;

class Runtime {
 public:
  struct Options {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;  // empty: the platform default
    bool headless = true;
    uint32_t seed = 1;
  };
  static constexpr int MaxFixedStepsPerFrame = 8;
  static constexpr float HeadlessFrame = 1.0f / 60.0f;

  explicit Runtime(const Options& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  const Options& options() const { return _options; }

  // Runs one frame whose real duration was `realDelta` seconds.
  void Frame(float realDelta);
  // Runs `count` headless frames of 1/60 s (stops early if quit was asked).
  void RunFrames(int count);
  // Runs frames until `done` returns true or `maxFrames` ran; true if done.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(HeadlessFrame);
    }
    return done();
  }
  // Counts of fixed steps run by the last frame and overall.
  int fixedStepsLastFrame() const { return _fixedStepsLastFrame; }
  long fixedStepCount() const { return _fixedStepCount; }
  // Where the last finished frame's time went.
  const FrameProfile& lastFrameProfile() const { return _lastProfile; }
  // Parts of onPresent that are not presenting: drawing the 2D list counts as render, the
  // pacing sleep as wait.
  void CountPresentAsRender(double seconds) { _profile.render += seconds; }
  void CountPresentAsWait(double seconds) { _profile.wait += seconds; }

  // Subsystem slots in frame order (see the comment at the top).
  Event<> onWindowEvents;
  Event<> onPollInput;
  Event<float> onPhysicsStep;
  Event<> onPhysicsEvents;
  Event<> onAnimate;
  Event<> onRender;
  Event<> onPresent;
  Event<> onShutdown;

  // Called by objects and components; not for game code.
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void QueueDestroy(Object* o);
  void SweepDestroyed();
  bool IsSweeping() const { return _sweeping; }
  // Keeps dead objects and unloaded scenes in memory until the end-of-frame
  // sweep, so a callback that unloads its own scene returns into live memory.
  void Bury(std::unique_ptr<GameObject> go);
  void Bury(std::unique_ptr<Scene> scene);

  // Scene storage used by SceneManager.
  struct SceneStore;
  SceneStore& scenes() { return *_scenes; }

  // Routine scheduler used by StartRoutine and friends.
  struct RoutineStore;
  RoutineStore& routines() { return *_routines; }

  // The physics world, null until PhysicsWorld::Get makes it for the first
  // collider or body; it ends in Shutdown, after every scene.
  PhysicsWorld* physics() const { return _physics.get(); }
  PhysicsWorld& SetPhysics(std::unique_ptr<PhysicsWorld> world);

 private:
  void RunStarts();
  void FixedStep();
  void ForEachBehaviour(void (Behaviour::*method)(), FrameCallback callback);
  void CompactBehaviours();
  void AdvanceClocks(float realDelta);
  void Shutdown();

  Options _options;
  std::vector<Behaviour*> _behaviours;
  bool _behavioursHaveHoles = false;
  std::vector<Behaviour*> _startQueue;
  std::vector<Object*> _destroyQueue;
  bool _sweeping = false;
  double _fixedAccumulator = 0;
  int _fixedStepsLastFrame = 0;
  long _fixedStepCount = 0;
  FrameProfile _profile, _lastProfile;
  std::unique_ptr<SceneStore> _scenes;
  std::unique_ptr<RoutineStore> _routines;
  std::unique_ptr<PhysicsWorld> _physics;
  std::vector<std::unique_ptr<GameObject>> _graveyard;
  std::vector<std::unique_ptr<Scene>> _deadScenes;

  friend class Behaviour;
  friend class GameObject;
};

}  // namespace Engine
