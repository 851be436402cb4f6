/*
 * Finds which parameter of a kind is its sync switch, and turns a note division into seconds at a
 * tempo.
 */
#include "modules/SyncParameters.h"

#include "catalogue/DefinitionBuilders.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// A tempo from the host may be missing or broken; synced times then count at 120 BPM.
double syncTempo (double tempo) noexcept
{
    return std::isfinite (tempo) && tempo > 0.0 ? tempo : 120.0;
}
} // namespace

int syncParameterIndex (Kind kind) noexcept
{
    // The labels are plain kind numbers and the results parameter positions, so both must stay in
    // step with the catalogue.
    switch (kind)
    {
        case 5:
        case 19:
            return 3;
        case 8:
        case 90:
        case 101:
            return 4;
        case 11:
        case 17:
        case 20:
        case 22:
        case 49:
        case 66:
            return 6;
        case 83:
            return 7;
        case 18:
            return 8;
        case 42:
        case 44:
        case 57:
            return 9;
        case 24:
            return 12;
        case 10:
            return 21;
        case 54:
            return 23;
        case 15:
            return 24;
        default:
            return -1;
    }
}

double noteDivisionSeconds (float division, double tempo) noexcept
{
    // A value that is not finite is caught first, as clamping would let not a number through to
    // the index conversion.
    const auto index =
        std::isfinite (division) ? std::clamp ((double)division, 0.0, (double)(noteDivisionCount - 1)) : 0.0;
    // Beats times 60 over the tempo: an entry of one beat lasts 0.5 s at 120 BPM.
    return noteDivisionBeats()[(size_t)std::round (index)] * 60.0 / syncTempo (tempo);
}
} // namespace tessivane
