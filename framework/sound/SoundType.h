#pragma once
/// \file
/// The sound manager's channels.
#include <cstdint>

// The sound manager's channels. Operations taking one treat every value other
// than BGM and Voice as sound effects.
enum class SoundType : int32_t { BGM = 0, SE = 1, Voice = 2 };
