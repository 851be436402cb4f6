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

// The envelope generators (ADSR and DAHD): their display draws the curve with a handle on each corner.
bool isEnvelopeKind (Kind kind) noexcept;

// The advanced mixers, mono and stereo: each channel strip carries extra controls below the plain
// mixer's.
bool isAdvancedMixerKind (Kind kind) noexcept;

// The mixers counted in channels (Mixer, Advanced Mixer, CV Mixer and the two stereo mixers): their
// definition is built for their channel count, and their panel grows by one channel strip a channel.
bool isChannelStripMixerKind (Kind kind) noexcept;

// The kinds whose panel takes the instance's own size (the Visualizer, the Bounce Pad and the CV
// Shaper): their socket rows hang from that box, not from the catalogue's.
bool isInstanceSizedKind (Kind kind) noexcept;
} // namespace tessivane
