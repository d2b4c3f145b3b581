#pragma once
/// \file
/// What the frame loop walks and calls: the behaviour lists, the start and destroy queues,
/// the scenes, the routines and the subsystems' slots. The Runtime (engine/runtime/Runtime.h)
/// is the one Loop of a run; it wires the subsystems and runs the frames in the order written
/// at its top. Core objects and the subsystems reach the current Loop through Current().
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"

namespace Engine {

class Behaviour;
enum FrameCallback : uint8_t;
class GameObject;
class Object;
class Scene;

class Loop {
 public:
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  static Loop& Current();
  static bool Exists();

  // Fixed steps run so far.
  long fixedStepCount() const { return _fixedStepCount; }
  // Where the last finished frame's time went.
  const FrameProfile& lastFrameProfile() const { return _lastProfile; }
  // Parts of onPresent that are not presenting: drawing the 2D list counts as render, the
  // pacing sleep as wait.
  void CountPresentAsRender(double seconds) { _profile.render += seconds; }
  void CountPresentAsWait(double seconds) { _profile.wait += seconds; }

  // Subsystem slots in frame order (see engine/runtime/Runtime.h).
  Event<> onWindowEvents;
  Event<> onPollInput;
  Event<float> onPhysicsStep;
  Event<> onPhysicsEvents;
  Event<> onAnimate;
  Event<> onRender;
  Event<> onPresent;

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

 protected:
  Loop();
  ~Loop();

  void RunStarts();
  void ForEachBehaviour(void (Behaviour::*method)(), FrameCallback callback);
  void CompactBehaviours();
  // Unloads every scene, kept objects last, sweeps, and ends the routines.
  void DestroyAllScenes();
  // Frees the emptied scene of kept objects.
  void FreeKeptScene();

  long _fixedStepCount = 0;
  FrameProfile _profile, _lastProfile;

 private:
  std::vector<Behaviour*> _behaviours;
  bool _behavioursHaveHoles = false;
  std::vector<Behaviour*> _startQueue;
  std::vector<Object*> _destroyQueue;
  bool _sweeping = false;
  std::unique_ptr<SceneStore> _scenes;
  std::unique_ptr<RoutineStore> _routines;
  std::vector<std::unique_ptr<GameObject>> _graveyard;
  std::vector<std::unique_ptr<Scene>> _deadScenes;

  friend class Behaviour;
  friend class GameObject;
};

}  // namespace Engine
