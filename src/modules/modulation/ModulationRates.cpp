/*
 * Turns control values, tempo and transport position into the rates, phases, gates and pulse
 * lengths that the modulation processors use sample by sample. The functions keep no state of
 * their own; recordHistory advances a countdown and a scope that its caller owns. Non-finite
 * controls and tempos are replaced before they reach a rate.
 */
#include "modules/modulation/ModulationRates.h"

#include "modules/NodeAccess.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
double exponentialRate (double base, double control, double octaveLimit) noexcept
{
    // Made finite first, since clamp would pass a NaN on. A control of 0.5 gives 2 octaves, 4
    // times `base`.
    const double octaves = std::clamp (4.0 * finiteOrZero (control), -octaveLimit, octaveLimit);
    return base * std::exp2 (octaves);
}

DivisionRate shiftedDivision (double control, float division, double tempo) noexcept
{
    DivisionRate shifted;
    shifted.beats = effectTiming::syncedBeats (division, 10.0f * finiteOrZero ((float)control));
    const double beatsPerMinute = std::isfinite (tempo) && tempo > 0.0 ? tempo : 120.0;
    // Half a beat at 120 bpm gives 120 / (0.5 x 60) = 4 Hz.
    shifted.rate = beatsPerMinute / (shifted.beats * 60.0);
    return shifted;
}

int shiftedDivisionIndex (double control, float division) noexcept
{
    return effectTiming::syncedIndex (division, 10.0f * finiteOrZero ((float)control));
}

bool followsHost (const BlockContext& context) noexcept
{
    return context.transport.playing && context.transport.positionUsable;
}

double followedBeatPosition (const BlockContext& context, int position) noexcept
{
    const int sample = context.runStart + position;
    return followsHost (context) ? context.transport.positionAt (sample) : context.transport.beatsAt (sample);
}

double snappedFraction (double cycles) noexcept
{
    if (!std::isfinite (cycles))
        return 0.0;
    const double nearest = std::round (cycles);
    // Without the snap, 2.9999999999 would read as the end of a cycle instead of the start of the
    // next.
    if (std::abs (cycles - nearest) < 1.0e-9)
        return 0.0;
    return cycles - std::floor (cycles);
}

std::int32_t pulseSamples (double sampleRate, double seconds) noexcept
{
    return (std::int32_t)std::max (1L, std::lround (seconds * sampleRate));
}

bool voiceGateHigh (const BlockContext& context, const ModuleNode& node, int input, int position) noexcept
{
    if (!inputPatched (node, input) && node.voices > 1)
        return context.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)].active;
    return readInput (context.nodes, context.voiceFor (node), node.input (input), 0.0f, context.at (position)) > 0.5f;
}
} // namespace tessivane

namespace tessivane
{
void recordHistory (ScopeHistory& scope, std::int32_t& countdown, double sampleRate, float first, float second) noexcept
{
    // A countdown of 0 records at once, then every 2000 samples at 48 kHz.
    if (--countdown > 0)
        return;
    countdown = std::max (1, (int)(sampleRate / 24.0));
    scope.push (finiteOrZero (first), finiteOrZero (second));
}
} // namespace tessivane
