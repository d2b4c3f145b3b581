/*
 * Builds a controller from JSON and answers lookups of states and parameters by hash. Load parses
 * the text and hands it to a Builder, which fills the lists in an order that lets later entries
 * refer to earlier ones by index. Names are resolved while loading, so a wrong reference fails the
 * load with a message and does not surface during play. The controller keeps its clips available
 * for as long as it lives, since the states hold plain pointers to them.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/animation/StateMachineBehaviour.h"

namespace Engine {

// FNV-1a in 32 bits. The product wraps, which unsigned arithmetic allows, and reading the
// characters as unsigned char gives bytes above 127 the same hash on every platform. The result
// may be negative as an int.
int AnimatorHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}

// Handles are held until now because states point into the clips loaded through them. Inline clips
// are owned directly and need no release.
AnimatorController::~AnimatorController() {
  for (auto& h : _clipHandles) h.Release();
}

int AnimatorController::FindState(const std::string& name) const {
  // "Base Layer.Name" is accepted too: there is one layer.
  const std::string prefix = "Base Layer.";
  const std::string bare = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
  return FindStateByHash(AnimatorHash(bare));
}

// Accepts a short or full path hash and returns the position in states, or -1. Animators store
// that position, so the list must not be reordered while one is using it.
int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

namespace {

// Writes straight into the controller through references. Each step returns false after setting
// error, often in one statement with the comma operator, and the caller passes the failure up.
struct Builder {
  AnimatorController& c;
  std::vector<LoadHandle>& handles;
  std::vector<std::unique_ptr<AnimationClip>>& inlineClips;
  std::string& error;

  bool Clip(const nlohmann::json& v, const AnimationClip*& out) {
    // A state may have no clip; out then keeps the value it came with.
    if (v.is_null()) return true;
    if (v.is_object()) {
      auto clip = std::make_unique<AnimationClip>();
      if (!AnimationClip::Parse(v, *clip, error)) return false;
      // The address is taken before the move; the clip stays where it is on the heap when its
      // owner goes into the list.
      out = clip.get();
      inlineClips.push_back(std::move(clip));
      return true;
    }
    const std::string address = v.get<std::string>();
    LoadHandle h = Assets::LoadSync(address);
    out = h.As<AnimationClip>();
    if (!out) {
      // A failed handle is not put in the list, so the destructor would not release it.
      h.Release();
      return error = "cannot load clip '" + address + "'", false;
    }
    handles.push_back(h);
    return true;
  }

  bool State(const nlohmann::json& s) {
    AnimatorState st;
    st.name = s.at("name").get<std::string>();
    st.hash = AnimatorHash(st.name);
    st.fullPathHash = AnimatorHash("Base Layer." + st.name);
    // Names are compared by hash, so two different names with the same hash are refused as well;
    // lookups could not tell them apart.
    if (c.FindStateByHash(st.hash) >= 0) return error = "duplicate state '" + st.name + "'", false;
    if (!Clip(s.value("clip", nlohmann::json()), st.clip))
      return error = st.name + ": " + error, false;
    st.speed = s.value("speed", 1.0f);
    // The state's own setting wins; without one the clip decides, and a state without a clip does
    // not loop.
    st.loop = s.value("loop", st.clip ? st.clip->loop : false);
    for (const auto& b : s.value("behaviours", nlohmann::json::array())) {
      const std::string type = b.at("type").get<std::string>();
      // Checked at load time because Bind later makes the behaviours from these names alone.
      if (!StateMachineBehaviour::IsRegistered(type))
        return error = st.name + ": unknown state behaviour '" + type + "'", false;
      st.behaviours.push_back(type);
    }
    c.states.push_back(std::move(st));
    return true;
  }

  // Full path names work too, since the lookup also compares fullPathHash. On failure out is -1.
  bool StateIndex(const std::string& name, int& out) {
    out = c.FindStateByHash(AnimatorHash(name));
    return out >= 0 || (error = "unknown state '" + name + "'", false);
  }

  bool Condition(const nlohmann::json& k, AnimatorControllerParameterType type,
                 AnimatorCondition& out) {
    using T = AnimatorControllerParameterType;
    // For these types only "value" is read, true if left out; mode and threshold apply to numbers.
    if (type == T::Bool || type == T::Trigger) {
      out.mode = k.value("value", true) ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
      return true;
    }
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"Greater", AnimatorConditionMode::Greater},
        {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},
        {"NotEqual", AnimatorConditionMode::NotEqual}};
    const std::string mode = k.value("mode", "");
    out.threshold = k.value("threshold", 0.0f);
    for (auto& [n, m] : modes)
      if (mode == n) return out.mode = m, true;
    return error = "unknown condition mode '" + mode + "'", false;
  }

  bool Parameter(const nlohmann::json& p) {
    using T = AnimatorControllerParameterType;
    static const std::pair<const char*, T> types[] = {
        {"bool", T::Bool}, {"int", T::Int}, {"float", T::Float}, {"trigger", T::Trigger}};
    AnimatorControllerParameter param;
    param.name = p.at("name").get<std::string>();
    param.hash = AnimatorHash(param.name);
    const std::string type = p.value("type", "bool");
    bool known = false;
    for (auto& [n, t] : types)
      if (type == n) param.type = t, known = true;
    if (!known) return error = "unknown parameter type '" + type + "'", false;
    if (c.FindParameter(param.hash) >= 0)
      return error = "duplicate parameter '" + param.name + "'", false;
    // A default of the wrong kind is ignored: the text "5" for an int gives 0. A trigger's default
    // is not read at all.
    const nlohmann::json d = p.value("default", nlohmann::json());
    if (param.type == T::Bool) param.defaultValue.b = d.is_boolean() && d.get<bool>();
    if (param.type == T::Int) param.defaultValue.i = d.is_number() ? d.get<int>() : 0;
    if (param.type == T::Float) param.defaultValue.f = d.is_number() ? d.get<float>() : 0;
    c.parameters.push_back(std::move(param));
    return true;
  }

  bool Transition(const nlohmann::json& t) {
    AnimatorTransition tr;
    const std::string from = t.at("from").get<std::string>();
    // "Any" leaves tr.from at its initial value and skips the lookup, so a state with that name
    // cannot be a source. The animator takes a negative from as any state.
    if (from != "Any" && !StateIndex(from, tr.from)) return false;
    if (!StateIndex(t.at("to").get<std::string>(), tr.to)) return false;
    for (const auto& k : t.value("conditions", nlohmann::json::array())) {
      const std::string p = k.at("parameter").get<std::string>();
      // The condition stores the index, which the animator uses directly on its own parameter
      // values.
      const int index = c.FindParameter(AnimatorHash(p));
      if (index < 0) return error = "unknown parameter '" + p + "'", false;
      AnimatorCondition cond{index};
      if (!Condition(k, c.parameters[static_cast<size_t>(index)].type, cond)) return false;
      tr.conditions.push_back(cond);
    }
    tr.hasExitTime = t.value("hasExitTime", false);
    // By default the exit time is the end of the first pass, and the duration of 0 below makes the
    // switch immediate.
    tr.exitTime = t.value("exitTime", 1.0f);
    tr.duration = t.value("duration", 0.0f);
    tr.fixedDuration = t.value("fixedDuration", true);
    tr.offset = t.value("offset", 0.0f);
    // With nothing to wait for, such a transition would fire at the first test after its state was
    // entered.
    if (tr.conditions.empty() && !tr.hasExitTime)
      return error = "a transition from '" + from + "' has neither conditions nor an exit time",
             false;
    c.transitions.push_back(std::move(tr));
    return true;
  }

  // The order matters: conditions need the parameters and their types, and the default state and
  // transitions need the states.
  bool Build(const nlohmann::json& j) {
    for (const auto& p : j.value("parameters", nlohmann::json::array()))
      if (!Parameter(p)) return false;
    for (const auto& s : j.at("states"))
      if (!State(s)) return false;
    if (c.states.empty()) return error = "a controller needs at least one state", false;
    if (j.contains("defaultState") &&
        !StateIndex(j["defaultState"].get<std::string>(), c.defaultState))
      return false;
    for (const auto& t : j.value("transitions", nlohmann::json::array()))
      if (!Transition(t)) return false;
    return true;
  }
};

}  // namespace

std::unique_ptr<Asset> AnimatorController::Load(const std::string& address,
                                                const std::string& bytes, std::string& error) {
  // If the build fails halfway, this pointer destroys the partial controller, and its destructor
  // releases the clips loaded so far.
  auto c = std::make_unique<AnimatorController>();
  // Missing required keys, wrong value types and malformed text arrive as JSON exceptions; errors
  // found by Builder come back as false.
  try {
    Builder b{*c, c->_clipHandles, c->_inlineClips, error};
    if (!b.Build(nlohmann::json::parse(bytes))) {
      error = address + ": " + error;
      return nullptr;
    }
  } catch (const nlohmann::json::exception& e) {
    error = address + ": bad controller: " + e.what();
    return nullptr;
  }
  return c;
}

}  // namespace Engine
