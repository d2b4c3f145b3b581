/*
 * Holds the layer names, the table of colliding layer pairs and the tag list, and fills them from
 * a JSON project file. Load begins with the built-in values from Reset and lays the file's entries
 * over them. The table has one 32-bit row per layer, where bit b of row a says whether a and b
 * collide; SetCollide writes both rows to keep it symmetric.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Engine {

static const char* const kBuiltinTags[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                           "MainCamera", "Player",  "GameController"};

void Layers::Reset() {
  // Slots not named below, such as 3, stay empty and count as unnamed.
  _names.fill("");
  _names[0] = "Default";
  _names[1] = "TransparentFX";
  _names[2] = "Ignore Raycast";
  _names[4] = "Water";
  _names[5] = "UI";
  _collides.fill(0xFFFFFFFFu);
  Tags::_tags.assign(std::begin(kBuiltinTags), std::end(kBuiltinTags));
}

int Layers::NameToLayer(const std::string& name) {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (_names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < Count ? _names[static_cast<size_t>(layer)] : std::string();
}

int Layers::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  // Unknown names add nothing. With the built-in names, Water and UI give 16 | 32 = 48.
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

bool Layers::Collide(int a, int b) {
  if (a < 0 || b < 0 || a >= Count || b >= Count) return false;
  return (_collides[static_cast<size_t>(a)] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= Count || b >= Count) return;
  auto set = [collide](uint32_t& row, int bit) {
    // Clearing bit 4 of a full row turns 0xFFFFFFFF into 0xFFFFFFEF.
    row = collide ? (row | (1u << bit)) : (row & ~(1u << bit));
  };
  set(_collides[static_cast<size_t>(a)], b);
  set(_collides[static_cast<size_t>(b)], a);
}

bool Layers::Load(const std::filesystem::path& file) {
  // Done first, so a missing or unreadable file still leaves usable built-ins.
  Reset();
  try {
    const std::optional<std::string> text = Files::ReadIfPresent(file, Files::Kind::Content);
    if (!text) {
      Log::Warning("No project file at {}; only the built-in layers and tags exist.",
                   file.string());
      return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text);
    const nlohmann::json layers = j.value("layers", nlohmann::json::object());
    const nlohmann::json tags = j.value("tags", nlohmann::json::array());
    const nlohmann::json ignores = j.value("ignoreCollisions", nlohmann::json::array());
    for (auto& [index, name] : layers.items()) {
      // JSON keys are strings, so "8" becomes slot 8; a key that is not a number throws and ends
      // in the handler below.
      const int i = std::stoi(index);
      if (i < 0 || i >= Count) throw std::runtime_error("layer index " + index + " out of range");
      _names[static_cast<size_t>(i)] = name.get<std::string>();
    }
    for (auto& t : tags) {
      auto tag = t.get<std::string>();
      // Repeating a built-in or earlier tag has no effect.
      if (!Tags::Exists(tag)) Tags::_tags.push_back(tag);
    }
    for (auto& pair : ignores) {
      // Resolved after the layers are stored, so pairs can use names defined in the same file.
      const int a = NameToLayer(pair.at(0).get<std::string>());
      const int b = NameToLayer(pair.at(1).get<std::string>());
      if (a < 0 || b < 0) throw std::runtime_error("unknown layer in ignoreCollisions");
      SetCollide(a, b, false);
    }
  } catch (const Files::Error& e) {
    Log::Error("Cannot read the project file {}; only the built-in layers and tags exist.",
               e.what());
    return false;
  } catch (const std::exception& e) {
    Log::Error("{}: {}", file.string(), e.what());
    return false;
  }
  return true;
}

bool Tags::Exists(const std::string& tag) {
  return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

}  // namespace Engine
