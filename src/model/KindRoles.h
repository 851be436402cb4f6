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

// The two envelopes (attack-decay-sustain-release and delay-attack-hold-decay): their displays plot
// the stages, whose points are dragged, held and double-clicked and whose stages answer the wheel.
bool isEnvelopeKind (Kind kind) noexcept;

// The Advanced Mixer in its mono and stereo forms: each channel strip carries a second column.
bool isAdvancedMixerKind (Kind kind) noexcept;

// The five channel mixers (Mixer, Advanced Mixer, CV Mixer and the two stereo mixers): a row of
// channels, each an input with its own level, that grows and shrinks by channels.
bool isChannelMixerKind (Kind kind) noexcept;

// The four drums (Kick, Snare, Glintra, Clapper): their display shows an outline of their sound
// rendered offline and its buttons play and hold it.
bool isDrumKind (Kind kind) noexcept;

// The filters whose display draws a response curve that a drag moves: cutoff across, resonance up.
bool isResponseFilterKind (Kind kind) noexcept;

// The Bounce Pad and the CV Shaper: their panels are resized freely by the corner square, which wins
// over a socket beneath it.
bool isCornerResizedKind (Kind kind) noexcept;

// The Visualizer, the Bounce Pad and the CV Shaper: their panel size is the instance's own, so their
// socket rows hang from it rather than from the catalogue's size.
bool isInstanceSizedKind (Kind kind) noexcept;

// The tilt and motion sensors and the Bounce Pad: their displays move with the device or the puck and
// are painted over the cached panel on every tick.
bool isMotionDisplayKind (Kind kind) noexcept;

// The Digital Delay and the All-Pass Filter: their time controls draw live arcs of the modulated time.
bool drawsLiveTimeArcs (Kind kind) noexcept;

// The Audio Output and the Audio Multi Out: the modules whose inputs play to the host's outputs.
bool isAudioOutputKind (Kind kind) noexcept;

// The Step and Euclidean Sequencers: they play notes from a row of steps of the same layout.
bool isNoteSequencerKind (Kind kind) noexcept;
} // namespace tessivane
