#pragma once
/// \file
/// A keyframed clip from a ".anim" file:
///
///   {"length": 0.3, "loop": false,
///    "curves": [{"path": "Body", "property": "localScale", "interpolation": "linear",
///                "keys": [[0, 1, 1, 1], [0.3, 1.2, 1.2, 1]]}],
///    "events": [{"time": 0.1, "name": "Swap"},
///               {"time": 0.2, "name": "OnPlaySEVolume", "string": "Sounds/Roar.wav",
///                "int": 0, "float": 0.8, "object": "Sounds/Roar.wav"}]}
///
/// "path" names a child of the animator's object ("" is the object itself).
/// Properties: localPosition, localEulerAngles, localScale (3 values),
/// localRotation (4, a quaternion x, y, z, w, blended along the shorter arc), color
/// (4, an IColorTarget), color1, color2, color3 (4 each, the slots of an IColorSlotsTarget), alpha
/// (1, an IAlphaTarget such as a canvas group), active (1, the object is active while the value is
/// >= 0.5), siblingOrder (1, an ISiblingOrderTarget). Interpolation: "linear" (default), "step" or
/// "smooth" (eased between keys). An event calls the method of that name on the components of the
/// animator's object that take clip events, with its string, int, float and object arguments (each
/// optional; "object" is an asset address, loaded with the clip).
///
/// A clip may start from one that a model file holds: "from": "Models/Boss.glb#Shout"
/// takes its curves (and its length, unless "length" is given), and "under": "Body"
/// puts the model's nodes below that child; the clip's own curves and events follow.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace Engine {

class Transform;

enum class ClipProperty {
  LocalPosition,
  LocalEulerAngles,
  LocalScale,
  LocalRotation,
  Color,
  Color1,
  Color2,
  Color3,
  Alpha,
  Active,
  SiblingOrder
};

struct ClipCurve {
  enum class Interpolation { Linear, Step, Smooth };
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;
  std::vector<glm::vec4> values;

  glm::vec4 Sample(float time) const;
  // `a` towards `b` by `w`: rotations along the shorter arc, the rest straight.
  glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float w) const;
  int Components() const;
};

struct ClipEvent {
  float time = 0;
  std::string name;  // the method called on the receivers
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0;
  Asset* objectReferenceParameter = nullptr;
};

class AnimationClip;

// An asset that holds named clips, such as a model file's animations.
class IClipLibrary {
 public:
  virtual ~IClipLibrary() = default;
  virtual const AnimationClip* FindClip(const std::string& name) const = 0;
};

class AnimationClip : public Asset {
 public:
  ~AnimationClip() override;
  float length = 0;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  // Reads a clip; returns false with a message on a malformed one.
  static bool Parse(const nlohmann::json& j, AnimationClip& out, std::string& error);
  // Writes one curve's value to the object it is bound to under `root`.
  static void Apply(Transform* root, const ClipCurve& curve, const glm::vec4& value);
  // The object a curve is bound to under `root` (null when the content names none), and the
  // write to an object found so.
  static Transform* Target(Transform* root, const ClipCurve& curve);
  static void ApplyTo(Transform* target, const ClipCurve& curve, const glm::vec4& value);

 private:
  std::vector<LoadHandle> _objectHandles;  // the events' object arguments and the "from" file
};

}  // namespace Engine
