#pragma once

#include "catalogue/Kinds.h"
#include "engine/interface/AnalyserStreams.h"
#include "model/KindRoles.h"

namespace tessivane
{
// The filters, whose display draws one live response and spectrum (a single stream of the engine's
// display data).
inline bool drawsSingleSpectrum (Kind kind) noexcept
{
    return isFilterKind (kind);
}

// The faces that draw the input and output spectra over their live history area: those whose
// processors publish the analysers' history streams (the shifters, the equalisers, the Tiltwerk).
inline bool drawsHistorySpectra (Kind kind) noexcept
{
    return analyserStreamsOf (kind) != 0;
}
} // namespace tessivane
