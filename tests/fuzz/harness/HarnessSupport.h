#pragma once
// One headless engine per process for the harnesses, on a content directory that
// is the game's own with a writable folder "Fuzz/" beside it for the inputs.
#include <filesystem>
#include <string>

namespace Fuzz {

// Boots the engine the first time; the content directory then stays.
void EnsureEngine();
std::filesystem::path FuzzContentDir();
std::filesystem::path DataDir();
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Runs one frame so that objects and assets let go this time are freed.
void Settle();

}  // namespace Fuzz
