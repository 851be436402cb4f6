/*
 * Turns a note number into a phase step and a phase into one waveform sample. A caller follows the
 * note for its increment, samples the shape at the current phase, then adds the increment and
 * wraps. Only NoteIncrement keeps state between calls; the rest depends on the arguments alone.
 */
#include "modules/oscillators/OscillatorWave.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
}

float polyBlep (double phase, double width) noexcept
{
    // Written as a negation so that a NaN width returns here too, before the divisions.
    if (!(width > 0.0))
        return 0.0f;
    double correction = 0.0;
    if (phase < width)
    {
        const double x = phase / width;
        // Equals -(1 - x)^2: -1 at the jump, fading to 0 at `width`. The other branch climbs from
        // 0 towards 1, so a saw minus this passes through 0 at its wrap.
        correction = 2.0 * x - x * x - 1.0;
    }
    else if (phase > 1.0 - width)
    {
        const double x = (phase - 1.0) / width;
        correction = x * x + 2.0 * x + 1.0;
    }
    return (float)correction;
}

double wrapPhaseFromOutside (double phase) noexcept
{
    if (phase < 0.0)
        phase += 1.0;
    // A tiny negative phase can round to exactly 1 in the addition above, and becomes 0 here.
    if (phase >= 1.0)
        phase = phase < 2.0 ? phase - 1.0 : phase - std::trunc (phase);
    // A large negative offset may still be below 0 after one cycle.
    if (phase < 0.0 || !(phase < 1.0))
        phase = phase - std::floor (phase);
    return std::isfinite (phase) && phase < 1.0 ? phase : 0.0;
}

float bandLimitedSquare (double phase, double width) noexcept
{
    return oscillatorWaveSample (squareWave, phase, width, 0.5f);
}

float oscillatorWaveSample (std::int32_t shape, double phase, double increment, float pulseWidth) noexcept
{
    switch (shape)
    {
        case sineWave:
            return (float)std::sin (twoPi * phase);
        case triangleWave:
            return (float)(1.0 - 4.0 * std::abs (phase - 0.5));
        case sawWave:
            return (float)((2.0 * phase - 1.0) - (double)polyBlep (phase, increment));
        case squareWave:
        default:
        {
            const double width = (double)pulseWidth;
            // Moves the falling edge to phase 0: with width 0.25, phase 0.30 gives 1.05, then
            // 0.05.
            double shifted = phase + 1.0 - width;
            shifted = shifted >= 1.0 && shifted < 2.0 ? shifted - 1.0 : shifted - std::floor (shifted);
            const double level = phase < width ? 1.0 : -1.0;
            return (float)(level + (double)polyBlep (phase, increment) - (double)polyBlep (shifted, increment));
        }
    }
}

double noteIncrement (double note, double sampleRate) noexcept
{
    const double increment = 440.0 * std::pow (2.0, (note - 69.0) / 12.0) / sampleRate;
    return std::isfinite (increment) ? std::clamp (increment, 1.0e-6, 0.45) : 1.0e-6;
}

float NoteIncrement::follow (float newNote, double sampleRate) noexcept
{
    const float clamped = std::isfinite (newNote) ? std::clamp (newNote, -60.0f, 160.0f) : 60.0f;
    // The initial note lies outside the clamped range, so the first call always computes.
    if (clamped != note)
    {
        note = clamped;
        increment = noteIncrement ((double)clamped, sampleRate);
        displayIncrement =
            std::clamp (std::pow (2.0, ((double)clamped - 60.0) / 24.0) * 0.3125, 0.0625, 1.0) / sampleRate;
    }
    return note;
}
} // namespace tessivane
