#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Kinds that exist once per patch, as their entries state (catalogue/KindTraits.h `oncePerPatch`):
// they cannot run one instance per voice.
bool isOncePerPatchKind (Kind kind) noexcept;

// The filters: they head a suggested signal chain, and their display draws one live response and
// spectrum.
bool isFilterKind (Kind kind) noexcept;

// The kinds that play or filter through a wavetable (their entries' `wavetable`).
bool isWavetableKind (Kind kind) noexcept;

// The mixers whose channels are stereo pairs.
bool isStereoMixerKind (Kind kind) noexcept;

// The envelopes (their entries' `envelopeStages`): their displays plot the stages, whose points are
// dragged, held and double-clicked and whose stages answer the wheel.
bool isEnvelopeKind (Kind kind) noexcept;

// The mixers whose channel strips carry a second column (their entries' `twoColumnStrips`).
bool isAdvancedMixerKind (Kind kind) noexcept;

// The channel mixers (their entries' `channelMixer`): a row of channels, each an input with its own
// level, that grows and shrinks by channels.
bool isChannelMixerKind (Kind kind) noexcept;

// The kinds that grow and shrink by channels or inputs the instance counts (their entries'
// `mostChannels`): the channel mixers, the Passive Mixer and the Sequential Switch.
bool isSizedMixerKind (Kind kind) noexcept;

// The drums (their entries' `drumOutline`): their display shows an outline of their sound rendered
// offline and its buttons play and hold it.
bool isDrumKind (Kind kind) noexcept;

// The filters whose response curve a drag moves (their entries' `responseCurve`).
bool isResponseFilterKind (Kind kind) noexcept;

// The kinds whose panels are resized freely by the corner square, which wins over a socket beneath
// it (their entries' `cornerResized`).
bool isCornerResizedKind (Kind kind) noexcept;

// The kinds whose panel size is the instance's own, so their socket rows hang from it rather than
// from the catalogue's size (their entries' `instanceSized`).
bool isInstanceSizedKind (Kind kind) noexcept;

// The kinds whose displays move with the device or the puck and are painted over the cached panel on
// every tick (their entries' `motionDisplay`).
bool isMotionDisplayKind (Kind kind) noexcept;

// The Digital Delay and the All-Pass Filter: their time controls draw live arcs of the modulated time.
bool drawsLiveTimeArcs (Kind kind) noexcept;

// The Audio Output and the Audio Multi Out: the modules whose inputs play to the host's outputs.
bool isAudioOutputKind (Kind kind) noexcept;

// The kinds that play notes from a row of steps of the same layout (their entries' `noteSteps`).
bool isNoteSequencerKind (Kind kind) noexcept;
} // namespace tessivane
