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

inline bool drawsHistorySpectra (Kind kind) noexcept
{
    // The shifters, the equalisers and the Tiltwerk draw the input and output spectra (the history
    // streams of the engine's display data) over their live history area.
    return kind == kinds::frequencyShifter || kind == kinds::pitchShifter || kind == kinds::tenBandEq ||
           kind == kinds::fourBandParametricEq || kind == kinds::tiltwerk;
}
} // namespace tessivane
