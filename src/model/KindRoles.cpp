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
    return kind == kinds::wavetableOscillator || kind == kinds::wavetableFilter;
}

bool isStereoMixerKind (Kind kind) noexcept
{
    return kind == kinds::stereoMixer || kind == kinds::stereoAdvancedMixer;
}

bool isEnvelopeKind (Kind kind) noexcept
{
    // The two envelope generators, whose curve display and handles no other kind has.
    return kind == kinds::adsrEnvelope || kind == kinds::dahdEnvelope;
}

bool isAdvancedMixerKind (Kind kind) noexcept
{
    // The mono and stereo advanced mixers, whose strips carry the extra controls.
    return kind == kinds::advancedMixer || kind == kinds::stereoAdvancedMixer;
}

bool isChannelStripMixerKind (Kind kind) noexcept
{
    // The mixers whose definition and panel are built for a channel count.
    return kind == kinds::mixer || kind == kinds::advancedMixer || kind == kinds::cvMixer || isStereoMixerKind (kind);
}

bool isInstanceSizedKind (Kind kind) noexcept
{
    // The kinds whose instance keeps its own panel size.
    return kind == kinds::visualizer || kind == kinds::bouncePad || kind == kinds::cvShaper;
}
} // namespace tessivane
