#pragma once
/// \file
/// What the sound event components share: plays that skip empty addresses and
/// a missing sound manager, and a uniform pick from a list.
#include <string>
#include <vector>

namespace SoundEvents {

void PlaySE(const std::string& filename, int maxCount = 0, float volume = 1);
void PlayVoice(const std::string& filename, int maxCount = 0, float volume = 1);
// One element with equal chance; an empty list gives "".
const std::string& RandomChoose(const std::vector<std::string>& list);

}  // namespace SoundEvents
