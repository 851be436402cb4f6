#pragma once

#include "base/FiniteValues.h"
#include "catalogue/SyncParameters.h"
#include "dsp/FastMaths.h"

#include <algorithm>
#include <cmath>

// How the delay and modulation effects turn their time or rate parameters and a control input into
// seconds or hertz: synced, the input steps through the note divisions; free, it scales by octaves.
namespace tessivane::effectTiming
{
// 2^x with x held to -8..8 (not a number counts as 0).
inline double octaves (double x) noexcept
{
    return fastExp2 (std::clamp (finiteOrZero (x), -8.0, 8.0));
}

// The synced length in seconds of the division `division - divisionsLonger` at `tempo`.
inline double syncedSeconds (float division, float divisionsLonger, double tempo) noexcept
{
    return noteDivisionSeconds (division - finiteOrZero (divisionsLonger), tempo);
}

// The division index `division + divisionsShorter` (held to the table, halves away from zero): what a
// synced effect plays, and what its panel shows in place of a time or rate.
inline int syncedIndex (float division, float divisionsShorter) noexcept
{
    const float index = finiteOrZero (division + finiteOrZero (divisionsShorter));
    // Rounded here, halves away from zero; the whole number is then only held to the table.
    return noteDivisionIndex (std::round (std::clamp (index, 0.0f, 64.0f)));
}

// The beats of the division `division + divisionsShorter`.
inline double syncedBeats (float division, float divisionsShorter) noexcept
{
    return noteDivisionBeatCount (syncedIndex (division, divisionsShorter));
}

// A delay time: synced (`syncOn`) one division longer per +0.1 of `control`, else `freeTime` scaled by
// 2^(octavesPerUnit x control).
inline double delaySeconds (bool syncOn, float division, float freeTime, float control, double octavesPerUnit,
                            double tempo) noexcept
{
    if (syncOn)
        return syncedSeconds (division, 10.0f * finiteOrZero (control), tempo);
    return (double)freeTime * octaves (octavesPerUnit * (double)control);
}

// A modulation rate in Hz: synced, one cycle per division, one division faster per +0.1 of `control`;
// free, `freeRate` x 2^(4 control). Held to 0.001..32 Hz.
inline double modulationRate (bool syncOn, float division, float freeRate, float control, double tempo) noexcept
{
    const double rate = syncOn ? 1.0 / syncedSeconds (division, -10.0f * finiteOrZero (control), tempo)
                               : (double)freeRate * octaves (4.0 * (double)control);
    return std::clamp (finiteOr (rate, 0.4), 0.001, 32.0);
}
} // namespace tessivane::effectTiming
