#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Kinds that exist once per patch (the audio inputs and outputs, the MIDI output, the tilt and motion
// sensors, the bounce pad and the snapshot switch): they cannot run one instance per voice.
bool isOncePerPatchKind (Kind kind) noexcept;

// The filters: they head a suggested signal chain, and their display draws one live response and
// spectrum.
bool isFilterKind (Kind kind) noexcept;

// The kinds that play or filter through a wavetable, which the module keeps beside its parameters.
bool isWavetableKind (Kind kind) noexcept;

// The mixers whose channels are stereo pairs.
bool isStereoMixerKind (Kind kind) noexcept;
} // namespace tessivane
