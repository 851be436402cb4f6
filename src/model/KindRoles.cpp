#include "model/KindRoles.h"

namespace tessivane
{
bool isOncePerPatchKind (Kind kind) noexcept
{
    // Kinds that stand for one thing of the host or the patch and so exist once per patch.
    switch (kind)
    {
        case kinds::audioOutput:
        case kinds::audioInput:
        case kinds::sidechainInput:
        case kinds::audioMultiOut:
        case kinds::midiOut:
        case kinds::tilt:
        case kinds::motion:
        case kinds::bouncePad:
        case kinds::snapshotSwitch:
            return true;
        default:
            return false;
    }
}

bool isFilterKind (Kind kind) noexcept
{
    // The filter kinds, whose response and spectrum display and place in a chain no other kind shares.
    switch (kind)
    {
        case kinds::multimodeFilter:
        case kinds::quadPeakFilter:
        case kinds::combResonator:
        case kinds::ironVcf:
        case kinds::ladderFilter:
        case kinds::dropsVcf:
        case kinds::wavetableFilter:
            return true;
        default:
            return false;
    }
}

bool isWavetableKind (Kind kind) noexcept
{
    // The two kinds that keep a wavetable beside their parameters.
    return kind == kinds::wavetableOscillator || kind == kinds::wavetableFilter;
}

bool isStereoMixerKind (Kind kind) noexcept
{
    // The stereo forms of the Mixer and the Advanced Mixer.
    return kind == kinds::stereoMixer || kind == kinds::stereoAdvancedMixer;
}

bool isChannelMixerKind (Kind kind) noexcept
{
    // The mixers whose channels are counted and sized, each with an input and a level.
    return kind == kinds::mixer || kind == kinds::advancedMixer || kind == kinds::cvMixer || isStereoMixerKind (kind);
}

bool isAdvancedMixerKind (Kind kind) noexcept
{
    // The mixers whose channels carry four controls and whose master follows them.
    return kind == kinds::advancedMixer || kind == kinds::stereoAdvancedMixer;
}

bool isAudioOutputKind (Kind kind) noexcept
{
    // The modules that play their inputs to the host's outputs.
    return kind == kinds::audioOutput || kind == kinds::audioMultiOut;
}

bool isNoteSequencerKind (Kind kind) noexcept
{
    // The sequencers that play a note from each of their steps.
    return kind == kinds::stepSequencer || kind == kinds::euclideanSequencer;
}
} // namespace tessivane
