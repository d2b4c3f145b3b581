/*
 * Holds the settings as one JSON object in memory, where each key maps to a kind "k" and a value
 * "v". Open loads that object from disk, the getters read it through Find, the setters replace
 * whole entries, and Save writes everything back.
 */
#include "engine/platform/StoredSettings.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Engine::StoredSettings {
namespace {

constexpr int MaxJsonDepth = 32;

struct Store {
  std::filesystem::path file;
  nlohmann::json values = nlohmann::json::object();
  std::string damage;  // why the file on disk could not be read, else empty
};

Store& S() {
  static Store s;
  return s;
}

// Each value is stored with its kind so a float never reads back as an int.
const nlohmann::json* Find(const std::string& key, const char* kind) {
  // The returned pointer goes into the live store, so it must be used before the store changes.
  auto& v = S().values;
  auto it = v.find(key);
  if (it == v.end() || !it->is_object() || it->value("k", "") != kind) return nullptr;
  auto val = it->find("v");
  return val == it->end() ? nullptr : &*val;
}

}  // namespace

void Open(const std::filesystem::path& dataDir) {
  Store& s = S();
  s.file = dataDir / "prefs.json";
  // Reset before reading, so a second Open carries nothing over and the early return for a missing
  // file leaves an empty store.
  s.values = nlohmann::json::object();
  s.damage.clear();
  Files::RemoveLeftoverTemporaryFiles(s.file);
  try {
    const std::optional<std::string> text = Files::ReadIfPresent(s.file, Files::Kind::Record);
    if (!text) return;
    auto j = ParseBoundedJson(*text, MaxJsonDepth);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    // Reached only after parsing and the object check succeed; a throw before it leaves the store
    // empty.
    s.values = std::move(j);
  } catch (const std::exception& e) {
    s.damage = e.what();
    Log::Error("Stored settings in {} are unreadable ({}); starting empty.", s.file.string(),
               e.what());
  }
}

const std::string& Damage() {
  return S().damage;
}

// Ignores the kind: a key stored as a float is present here, yet GetInt returns its fallback for
// it.
bool HasKey(const std::string& key) {
  return S().values.contains(key);
}
void DeleteKey(const std::string& key) {
  S().values.erase(key);
}
void DeleteAll() {
  S().values = nlohmann::json::object();
}

int GetInt(const std::string& key, int fallback) {
  const auto* v = Find(key, "i");
  // The kind tag alone is not enough: an entry with "k" of "i" but text in "v" gives the fallback.
  return v && v->is_number_integer() ? v->get<int>() : fallback;
}
float GetFloat(const std::string& key, float fallback) {
  const auto* v = Find(key, "f");
  return v && v->is_number() ? v->get<float>() : fallback;
}
std::string GetString(const std::string& key, const std::string& fallback) {
  const auto* v = Find(key, "s");
  return v && v->is_string() ? v->get<std::string>() : fallback;
}
void SetInt(const std::string& key, int value) {
  // The nested braces become an object because each inner pair starts with a string. The old entry
  // goes with its kind, so GetFloat on this key now returns its fallback.
  S().values[key] = {{"k", "i"}, {"v", value}};
}
void SetFloat(const std::string& key, float value) {
  S().values[key] = {{"k", "f"}, {"v", value}};
}
void SetString(const std::string& key, const std::string& value) {
  S().values[key] = {{"k", "s"}, {"v", value}};
}

void Save() {
  Store& s = S();
  if (s.file.empty())
    throw std::system_error(ENOENT, std::generic_category(),
                            "stored settings saved before a data directory was opened");
  Files::Replace(s.file, s.values.dump());
  // Reached only when Replace did not throw, so a failed Save keeps the reason.
  s.damage.clear();
}

}  // namespace Engine::StoredSettings
