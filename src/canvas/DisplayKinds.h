#pragma once

#include "catalogue/Kinds.h"
#include "model/KindRoles.h"

namespace tessivane
{
// The filters, whose display draws one live response and spectrum (a single stream of the engine's
// display data).
inline bool drawsSingleSpectrum (Kind kind) noexcept
{
    return isFilterKind (kind);
}

// The shifters, the equalisers and the Tiltwerk, whose displays draw the input and output spectra
// (the history streams of the engine's display data) over their live history area.
inline bool drawsHistorySpectra (Kind kind) noexcept
{
    return kind == kinds::frequencyShifter || kind == kinds::pitchShifter || kind == kinds::tenBandEq ||
           kind == kinds::fourBandParametricEq || kind == kinds::tiltwerk;
}

// The drums, whose display shows an outline of their sound rendered offline.
inline bool isDrumKind (Kind kind) noexcept
{
    return kind == kinds::kick || kind == kinds::snare || kind == kinds::glintra || kind == kinds::clapper;
}
} // namespace tessivane
