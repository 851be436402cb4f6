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

bool isEnvelopeKind (Kind kind) noexcept
{
    // Both envelopes plot their stages with draggable points.
    return kind == kinds::adsrEnvelope || kind == kinds::dahdEnvelope;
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

bool isDrumKind (Kind kind) noexcept
{
    // The drums, whose sound is rendered offline for their display.
    return kind == kinds::kick || kind == kinds::snare || kind == kinds::glintra || kind == kinds::clapper;
}

bool isResponseFilterKind (Kind kind) noexcept
{
    // The filters whose response curve is dragged by its cutoff and resonance.
    return kind == kinds::multimodeFilter || kind == kinds::ironVcf || kind == kinds::ladderFilter ||
           kind == kinds::dropsVcf;
}

bool isCornerResizedKind (Kind kind) noexcept
{
    // The freely resized panels.
    return kind == kinds::bouncePad || kind == kinds::cvShaper;
}

bool isInstanceSizedKind (Kind kind) noexcept
{
    // The panels sized by the instance: the Visualizer's and the freely resized ones.
    return kind == kinds::visualizer || isCornerResizedKind (kind);
}

bool isMotionDisplayKind (Kind kind) noexcept
{
    // The sensors and the Bounce Pad's puck move every tick.
    return kind == kinds::tilt || kind == kinds::motion || kind == kinds::bouncePad;
}

bool drawsLiveTimeArcs (Kind kind) noexcept
{
    // The two delays whose time controls show the modulated time.
    return kind == kinds::digitalDelay || kind == kinds::allPassFilter;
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
