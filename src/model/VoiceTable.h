#pragma once

#include "model/Patch.h"

#include <array>

namespace tessivane
{
inline constexpr int voiceTableSize = 128;

// Voice count of each module by its position in the module list (positions from 128 on have no
// entry). Polyphony starts at note sources and spreads along cables into modules left in automatic
// voice mode; it stops at outputs, stereo effects, sequencers, controllers and anything set to mono.
std::array<int, voiceTableSize> computeVoiceTable (const Patch& patch);
} // namespace tessivane
