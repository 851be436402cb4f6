#pragma once

#include "catalogue/Kinds.h"

namespace tessivane
{
// The filters whose display draws one live response and spectrum (a single stream of the engine's
// display data).
inline bool drawsSingleSpectrum (Kind kind) noexcept
{
    // The filters' display shows one live response and spectrum; no other kind's does.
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

// The drums, whose display shows an outline of their sound rendered offline.
inline bool isDrumKind (Kind kind) noexcept
{
    return kind == kinds::kick || kind == kinds::snare || kind == kinds::glintra || kind == kinds::clapper;
}
} // namespace tessivane
