#pragma once
/// \file
/// A state machine from a ".controller" file:
///
///   {"parameters": [{"name": "IsOpen", "type": "bool", "default": false}],
///    "defaultState": "None",
///    "states": [{"name": "None", "clip": "Animations/DialogClosed.anim"},
///               {"name": "Open", "clip": {...inline clip...}, "speed": 1, "loop": false}],
///    "transitions": [{"from": "None", "to": "Open", "conditions": [{"parameter": "IsOpen",
///    "value": true}],
///                     "hasExitTime": false, "exitTime": 1, "duration": 0.1, "fixedDuration":
///                     true}]}
///
/// "from": "Any" makes a transition that leaves any state (never into itself).
/// Without conditions, a transition needs an exit time. "duration" is seconds
/// with "fixedDuration" (the default), else a fraction of the source's length.
/// A state without a clip lasts one second and animates nothing.
///
/// Parameters are "bool", "int", "float" or "trigger". A condition on a bool or
/// trigger holds when it is set ("value": false for a bool that is not); on an
/// int or float it compares with "threshold" by "mode": "Greater", "Less",
/// "Equals" or "NotEqual". A transition taken resets the triggers it tested.
/// A state may carry behaviours by registered type name, each animator getting
/// its own copies: "behaviours": [{"type": "SMBEventReceiver"}].
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Assets.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A parameter's value; bools and triggers use `b`.
struct AnimatorValue {
  float f = 0;
  int i = 0;
  bool b = false;
};

struct AnimatorControllerParameter {
  std::string name;
  int hash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  AnimatorValue defaultValue;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  bool fixedDuration = true;
  float offset = 0;  // normalised start time in the destination
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  int fullPathHash = 0;
  const AnimationClip* clip = nullptr;
  float speed = 1;
  bool loop = false;
  std::vector<std::string> behaviours;  // registered StateMachineBehaviour type names
  float Length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

class AnimatorController : public Asset {
 public:
  ~AnimatorController() override;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(const std::string& name) const;
  int FindStateByHash(int hash) const;  // a short or full path hash
  int FindParameter(int hash) const;

  // Builds a controller from its file's bytes; clip addresses load now.
  static std::unique_ptr<Asset> Load(const std::string& address, const std::string& bytes,
                                     std::string& error);

 private:
  std::vector<LoadHandle> _clipHandles;
  std::vector<std::unique_ptr<AnimationClip>> _inlineClips;
};

// Stable 32-bit hash of a state or parameter name (FNV-1a).
int AnimatorHash(const std::string& name);

}  // namespace Engine
