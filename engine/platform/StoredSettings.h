#pragma once
/// \file
/// The engine's stored settings: a small key-value store (ints, floats, strings)
/// kept in "prefs.json" in the data directory. Changes stay in memory until Save.
#include <filesystem>
#include <string>

namespace Engine::StoredSettings {

// Points the store at a data directory and reads what is stored there.
// An unreadable file (damaged, not a regular file, above 1 MB, a link that
// cannot be followed) is logged and treated as empty, and kept until the next
// Save.
void Open(const std::filesystem::path& dataDir);
// Why the file Open found could not be read; empty when it read (or was
// absent) and after a Save.
const std::string& Damage();

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

// Writes the store to disk atomically. Throws std::system_error on failure.
void Save();

}  // namespace Engine::StoredSettings
