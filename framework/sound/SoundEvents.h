#pragma once
/// \file
/// What the sound event components share: plays that skip empty addresses and
/// a missing sound manager.
#include <string>

namespace SoundEvents {

void PlaySE(const std::string& filename, int maxCount = 0, float volume = 1);
void PlayVoice(const std::string& filename, int maxCount = 0, float volume = 1);

}  // namespace SoundEvents
