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

// The five channel mixers (Mixer, Advanced Mixer, CV Mixer and the two stereo mixers): a row of
// channels, each an input with its own level, that grows and shrinks by channels.
bool isChannelMixerKind (Kind kind) noexcept;

// The Advanced Mixer and the Stereo Advanced Mixer: four controls to a channel and a master.
bool isAdvancedMixerKind (Kind kind) noexcept;

// The Audio Output and the Audio Multi Out: the modules whose inputs play to the host's outputs.
bool isAudioOutputKind (Kind kind) noexcept;

// The Step and Euclidean Sequencers: they play notes from a row of steps of the same layout.
bool isNoteSequencerKind (Kind kind) noexcept;
} // namespace tessivane
