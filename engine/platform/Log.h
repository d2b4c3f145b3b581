#pragma once
/// \file
/// The engine's log. Everything goes through spdlog; errors and warnings are also
/// kept in memory so tests (and the headless report) can read what went wrong.
#include <fmt/format.h>

#include <string>
#include <vector>

namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, const std::string& message);

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Errors written since start-up or since the last ClearCaptured.
const std::vector<std::string>& Errors();
const std::vector<std::string>& Warnings();
void ClearCaptured();
// Hides Info/Debug output (headless runs and tests keep the console quiet).
void SetQuiet(bool quiet);

}  // namespace Engine::Log
