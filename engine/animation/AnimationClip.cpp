/*
 * Turns a clip's JSON into curves and events, samples a curve at a time, and writes sampled values
 * to scene objects. Parsing first copies the curves of a model's clip if one is named, then
 * appends the clip's own curves and events, and settles the length last. Playback is in two steps:
 * a curve is sampled to a four-component vector, then that vector is written to the object its
 * path leads to, where the property decides how many components count. Loaded assets stay held by
 * the clip until it is destroyed.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationTargets.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {

bool ParseProperty(const std::string& name, ClipProperty& out) {
  static const std::pair<const char*, ClipProperty> names[] = {
      {"localPosition", ClipProperty::LocalPosition},
      {"localEulerAngles", ClipProperty::LocalEulerAngles},
      {"localScale", ClipProperty::LocalScale},
      {"localRotation", ClipProperty::LocalRotation},
      {"color", ClipProperty::Color},
      {"color1", ClipProperty::Color1},
      {"color2", ClipProperty::Color2},
      {"color3", ClipProperty::Color3},
      {"alpha", ClipProperty::Alpha},
      {"active", ClipProperty::Active},
      {"siblingOrder", ClipProperty::SiblingOrder}};
  for (auto& [n, p] : names)
    if (name == n) return out = p, true;
  return false;
}

bool ParseInterpolation(const std::string& name, ClipCurve::Interpolation& out) {
  if (name == "linear") return out = ClipCurve::Interpolation::Linear, true;
  if (name == "step") return out = ClipCurve::Interpolation::Step, true;
  if (name == "smooth") return out = ClipCurve::Interpolation::Smooth, true;
  return false;
}

// Bad content is reported in two ways: by false with a message, or by a JSON exception for a
// missing or wrongly typed field, which Parse catches.
bool ParseCurve(const nlohmann::json& c, ClipCurve& curve, std::string& error) {
  curve.path = c.value("path", "");
  if (!ParseProperty(c.value("property", ""), curve.property))
    return error = "unknown property '" + c.value("property", "") + "'", false;
  if (!ParseInterpolation(c.value("interpolation", "linear"), curve.interpolation))
    return error = "unknown interpolation '" + c.value("interpolation", "") + "'", false;
  const auto& keys = c.at("keys");
  if (!keys.is_array() || keys.empty()) return error = "a curve needs at least one key", false;
  // The property must be parsed before this, since it sets the width of a key: an alpha key has 2
  // entries, a position key 4 and a colour key 5, the time included.
  const size_t n = static_cast<size_t>(curve.Components());
  for (const auto& k : keys) {
    if (!k.is_array() || k.size() != n + 1)
      return error = "each key is [time, " + std::to_string(n) + " values]", false;
    const float t = k[0].get<float>();
    // Sampling searches the times by bisection, so they must not go down. Equal times pass and
    // make a jump: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5 starts from the third key.
    if (!curve.times.empty() && t < curve.times.back())
      return error = "keys must be in time order", false;
    // Components the property doesn't use stay zero, so the alpha key [0.3, 0.5] is stored as
    // (0.5, 0, 0, 0).
    glm::vec4 v(0.0f);
    for (size_t i = 0; i < n; ++i) v[static_cast<int>(i)] = k[i + 1].get<float>();
    curve.times.push_back(t);
    curve.values.push_back(v);
  }
  return true;
}

}  // namespace

int ClipCurve::Components() const {
  switch (property) {
    case ClipProperty::Color:
    case ClipProperty::Color1:
    case ClipProperty::Color2:
    case ClipProperty::Color3:
    case ClipProperty::LocalRotation:
      return 4;
    case ClipProperty::Alpha:
    case ClipProperty::Active:
    case ClipProperty::SiblingOrder:
      return 1;
    // Position, Euler angles and scale land here; a new property of another width needs its own
    // case, or its keys are checked against three values.
    default:
      return 3;
  }
}

// Holds the first value before the first key and the last value after the last one. The curve
// needs at least one key, which parsing ensures; a curve built in code must see to it too.
glm::vec4 ClipCurve::Sample(float time) const {
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  // Finds the first key later than the time; the two early returns guarantee one before and one
  // after it. With times 0, 0.2 and 0.6, time 0.3 gives i = 2 and f = 0.1 / 0.4 = 0.25.
  const size_t i =
      static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  const float t0 = times[i - 1], t1 = times[i];
  float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
  // Zero keeps the earlier key's value until the next key's time is reached.
  if (interpolation == Interpolation::Step) f = 0;
  // Eases in and out of each pair of keys: 0.25 becomes 0.0625 * 2.5, about 0.156, while 0, 0.5
  // and 1 stay put.
  if (interpolation == Interpolation::Smooth) f = f * f * (3 - 2 * f);
  return Mix(values[i - 1], values[i], f);
}

glm::vec4 ClipCurve::Mix(const glm::vec4& a, const glm::vec4& b, float w) const {
  if (property != ClipProperty::LocalRotation) return glm::mix(a, b, w);
  // Values are stored x, y, z, w, but glm's quaternion constructor takes w first, hence the
  // reordering here and in ApplyTo.
  const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), w);
  return {q.x, q.y, q.z, q.w};
}

namespace {

bool ParseEvent(const nlohmann::json& e, ClipEvent& out, std::vector<LoadHandle>& handles,
                std::string& error) {
  out.time = e.at("time").get<float>();
  out.name = e.at("name").get<std::string>();
  out.stringParameter = e.value("string", "");
  out.intParameter = e.value("int", 0);
  out.floatParameter = e.value("float", 0.0f);
  const std::string object = e.value("object", "");
  if (object.empty()) return true;
  LoadHandle h = Assets::LoadSync(object);
  if (h.Status() != LoadStatus::Succeeded) {
    h.Release();
    return error = "event '" + out.name + "': cannot load '" + object + "'", false;
  }
  out.objectReferenceParameter = h.Result();
  // The event holds only a raw pointer, so the handle is kept with the clip to keep the object
  // loaded as long as the event may use it.
  handles.push_back(h);
  return true;
}

// Copies the curves of "from" (a model's clip) with their paths put under "under".
bool CopySource(const nlohmann::json& j, AnimationClip& out, std::vector<LoadHandle>& handles,
                std::string& error) {
  const std::string from = j.at("from").get<std::string>();
  const size_t hash = from.find('#');
  if (hash == std::string::npos) return error = "\"from\" is FILE#CLIP, not '" + from + "'", false;
  LoadHandle h = Assets::LoadSync(from.substr(0, hash));
  // A model that is there but cannot be loaded (its load logged why) leaves the clip still.
  if (h.Status() == LoadStatus::Failed && Assets::Exists(from.substr(0, hash))) return true;
  // A failed load, an asset that holds no clips and an unknown clip name all end as a null source
  // and share one error.
  const auto* library = dynamic_cast<const IClipLibrary*>(h.Result());
  const AnimationClip* source = library ? library->FindClip(from.substr(hash + 1)) : nullptr;
  if (!source) {
    h.Release();
    return error = "cannot find clip '" + from + "'", false;
  }
  handles.push_back(h);
  const std::string under = j.value("under", "");
  for (ClipCurve c : source->curves) {
    // With "under" set to "Body", the path "Arm" becomes "Body/Arm", and the empty path, the
    // model's root, becomes "Body".
    if (!under.empty()) c.path = c.path.empty() ? under : under + "/" + c.path;
    out.curves.push_back(std::move(c));
  }
  out.length = source->length;
  return true;
}

}  // namespace

AnimationClip::~AnimationClip() {
  for (auto& h : _objectHandles) h.Release();
}

// Appends to the clip it is given, so pass a fresh one, and discard it on false, since it may
// already be partly filled.
bool AnimationClip::Parse(const nlohmann::json& j, AnimationClip& out, std::string& error) {
  try {
    if (!j.is_object()) return error = "a clip is a JSON object", false;
    out.loop = j.value("loop", false);
    if (j.contains("from") && !CopySource(j, out, out._objectHandles, error)) return false;
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
      ClipCurve curve;
      if (!ParseCurve(c, curve, error)) return false;
      // The length grows to the latest last key of the curves; events don't extend it.
      out.length = std::max(out.length, curve.times.back());
      out.curves.push_back(std::move(curve));
    }
    for (const auto& e : j.value("events", nlohmann::json::array())) {
      ClipEvent event;
      if (!ParseEvent(e, event, out._objectHandles, error)) return false;
      out.events.push_back(std::move(event));
    }
    // Stable, so events at the same time keep their order in the file.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Read last so that it overrides the computed length either way: curves ending at 1.5 with
    // "length" 0.8 give 0.8.
    if (j.contains("length")) out.length = j["length"].get<float>();
    if (out.length < 0) return error = "a clip's length cannot be negative", false;
  } catch (const nlohmann::json::exception& e) {
    return error = std::string("bad clip: ") + e.what(), false;
  }
  return true;
}

template <class I>
static I* FindTarget(GameObject* go) {
  // The first match in component order wins, and components already being destroyed are passed
  // over.
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<I*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}

void AnimationClip::Apply(Transform* root, const ClipCurve& curve, const glm::vec4& v) {
  ApplyTo(Target(root, curve), curve, v);
}

Transform* AnimationClip::Target(Transform* root, const ClipCurve& curve) {
  return curve.path.empty() ? root : root->Find(curve.path);
}

void AnimationClip::ApplyTo(Transform* t, const ClipCurve& curve, const glm::vec4& v) {
  if (!t) return;  // a missing child is the content's business, as in any editor
  switch (curve.property) {
    case ClipProperty::LocalPosition:
      t->SetLocalPosition(glm::vec3(v));
      break;
    case ClipProperty::LocalEulerAngles:
      t->SetLocalEulerAngles(glm::vec3(v));
      break;
    case ClipProperty::LocalScale:
      t->SetLocalScale(glm::vec3(v));
      break;
    case ClipProperty::LocalRotation:
      // Keyed values need not have unit length, so the rotation is normalized before it is set.
      t->SetLocalRotation(glm::normalize(glm::quat(v.w, v.x, v.y, v.z)));
      break;
    case ClipProperty::Color:
      if (auto* c = FindTarget<IColorTarget>(t->gameObject())) c->SetAnimatedColor(v);
      break;
    case ClipProperty::Color1:
    case ClipProperty::Color2:
    case ClipProperty::Color3:
      // The subtraction gives slots 1 to 3, which relies on Color1, Color2 and Color3 staying
      // consecutive in the enum.
      if (auto* c = FindTarget<IColorSlotsTarget>(t->gameObject()))
        c->SetAnimatedColorSlot(
            static_cast<int>(curve.property) - static_cast<int>(ClipProperty::Color1) + 1, v);
      break;
    case ClipProperty::Alpha:
      if (auto* a = FindTarget<IAlphaTarget>(t->gameObject())) a->SetAnimatedAlpha(v.x);
      break;
    case ClipProperty::Active:
      // A linear curve from 1 to 0 therefore switches the object off just past its midpoint.
      t->gameObject()->SetActive(v.x >= 0.5f);
      break;
    case ClipProperty::SiblingOrder:
      if (auto* o = FindTarget<ISiblingOrderTarget>(t->gameObject()))
        o->SetAnimatedSiblingOrder(v.x);
      break;
  }
}

}  // namespace Engine
