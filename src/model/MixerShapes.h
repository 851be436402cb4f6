#pragma once

#include "model/KindRoles.h"
#include "model/Patch.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tessivane
{
// Shapes of the kinds that grow and shrink by channels or inputs: the four mixers (7, 59, 26, 60),
// the CV Mixer (27), the Passive Mixer (87) and the Sequential Switch (52). A change of shape
// renumbers inputs and parameters, so these functions also repair everything in the patch that
// points into the module by index. They work on a patch inside an edit; the checks that decide
// whether an edit may run are separate so that a refused edit changes nothing.

// For each old input index: its index after a change of shape, -1 when the input disappears.
using MixerInputRemap = std::array<int, 65>;

// The counted channels (inputs) of a sized kind.
struct ChannelLimits
{
    int minimum = 0;
    int maximum = 0;
};

// Kinds 7, 26, 59 and 60: the mixers with a mono and a stereo form.
bool hasStereoForm (Kind kind) noexcept;
// The channel count range of a sized kind (its entry's `fewestChannels` and `mostChannels`); {0, 0}
// for any other kind.
ChannelLimits channelLimits (Kind kind) noexcept;
// The module's current channel (input) count: `extraInputs` plus the kind's minimum.
int channelCount (const Module& module) noexcept;

// The input indices [first, end) that the channels [start, end) of a sized kind occupy.
juce::Range<int> inputsOfChannels (Kind kind, juce::Range<int> channels) noexcept;

// Whether a cable of the patch ends at the module on one of the inputs.
bool hasCableIntoInputs (const Patch& patch, int moduleId, juce::Range<int> inputs);

// Removes the channels [start, end) from the module (start at or above the kind's minimum): their
// cables go, later inputs move down, and on the mixers and the CV Mixer the channel parameters,
// their locks, controller numbers and macro targets close the gap. The module gets a new instance.
void removeMixerChannels (Patch& patch, int moduleId, juce::Range<int> channels);

// Grows the module to `count` channels; the new parameter slots take their defaults and the module's
// group grows around it.
void growMixerChannels (Patch& patch, int moduleId, int count);

// The kind a mixer becomes when switched to stereo or mono.
Kind mixerKindForForm (Kind kind, bool stereo) noexcept;

// How the inputs of a mixer move when it changes to `newKind` (its other form). A channel keeps its
// audio on the left (mono) input; a right input survives as the mono input only when nothing is
// patched into the left one.
MixerInputRemap mixerFormRemap (const Patch& patch, const Module& mixer, Kind newKind);

// Whether switching the mixer to `newKind` would lose a cable: one into an input that disappears, or
// one from the second output when the new kind has a single output.
bool mixerFormSwitchDisconnects (const Patch& patch, const Module& mixer, Kind newKind);

// Switches the mixer to `newKind` in place, keeping it centred and moving its cables with the remap.
void switchMixerForm (Patch& patch, int moduleId, Kind newKind);
} // namespace tessivane
