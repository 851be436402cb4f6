#pragma once

#include "catalogue/Kinds.h"

#include <algorithm>
#include <array>

namespace tessivane
{
// Kinds that process a stereo signal as one unit: they run once per patch, never once per voice.
inline constexpr std::array<Kind, 23> stereoEffectKinds{
    kinds::tapEcho,          kinds::waveshaper,   kinds::phaser,     kinds::resonator,    kinds::flanger,
    kinds::springReverb,     kinds::diode,        kinds::bbdEcho,    kinds::chorus,       kinds::roomReverb,
    kinds::frequencyShifter, kinds::pitchShifter, kinds::pitchRelay, kinds::digitalDelay, kinds::allPassFilter,
    kinds::tenBandEq,        kinds::limiter,      kinds::granularFx, kinds::bassMono,     kinds::fourBandParametricEq,
    kinds::tiltwerk,         kinds::hallReverb,   kinds::cassette};

// The names hide the numbers, so the order the search needs is checked here.
static_assert (std::is_sorted (stereoEffectKinds.begin(), stereoEffectKinds.end()));

bool isStereoEffectKind (Kind kind) noexcept;
} // namespace tessivane
