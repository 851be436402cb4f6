#include "model/KindRoles.h"

#include "catalogue/KindTraits.h"

namespace tessivane
{
// The roles the kinds' entries state (catalogue/KindTraits.h) are read from there; the others are
// lists of kinds that share a form.
bool isOncePerPatchKind (Kind kind) noexcept
{
    return kindTraits (kind).oncePerPatch;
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
    return kindTraits (kind).wavetable;
}

bool isStereoMixerKind (Kind kind) noexcept
{
    // The stereo forms of the Mixer and the Advanced Mixer.
    return kind == kinds::stereoMixer || kind == kinds::stereoAdvancedMixer;
}

bool isEnvelopeKind (Kind kind) noexcept
{
    return kindTraits (kind).envelopeStages;
}

bool isChannelMixerKind (Kind kind) noexcept
{
    return kindTraits (kind).channelMixer;
}

bool isSizedMixerKind (Kind kind) noexcept
{
    return kindTraits (kind).mostChannels > 0;
}

bool isAdvancedMixerKind (Kind kind) noexcept
{
    return kindTraits (kind).twoColumnStrips;
}

bool isDrumKind (Kind kind) noexcept
{
    return kindTraits (kind).drumOutline;
}

bool isResponseFilterKind (Kind kind) noexcept
{
    return kindTraits (kind).responseCurve;
}

bool isCornerResizedKind (Kind kind) noexcept
{
    return kindTraits (kind).cornerResized;
}

bool isInstanceSizedKind (Kind kind) noexcept
{
    return kindTraits (kind).instanceSized;
}

bool isMotionDisplayKind (Kind kind) noexcept
{
    return kindTraits (kind).motionDisplay;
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
    return kindTraits (kind).noteSteps;
}
} // namespace tessivane
