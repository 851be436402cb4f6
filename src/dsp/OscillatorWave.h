#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// The band-limited waveforms every oscillator shares, and the pitch-to-increment rule.
namespace tessivane
{
// Shapes of oscillatorWaveSample.
enum WaveShape : std::int32_t
{
    sineWave = 0,
    triangleWave = 1,
    sawWave = 2,
    squareWave = 3
};

// The polynomial step correction (polyBLEP) of width `width` at phase `phase`: what smooths a jump of
// the waveform at phase 0 over one increment on either side.
inline float polyBlep (double phase, double width) noexcept
{
    if (!(width > 0.0))
        return 0.0f;
    double correction = 0.0;
    if (phase < width)
    {
        const double x = phase / width;
        correction = 2.0 * x - x * x - 1.0;
    }
    else if (phase > 1.0 - width)
    {
        const double x = (phase - 1.0) / width;
        correction = x * x + 2.0 * x + 1.0;
    }
    return (float)correction;
}

// wrapPhase for a phase outside [0, 1) (or not finite).
double wrapPhaseFromOutside (double phase) noexcept;

// A phase moved back into [0, 1): a value of 1 or more loses its whole cycles, a negative one (after an
// offset) gets one cycle added first. A phase already in range, the usual case, returns without a call.
inline double wrapPhase (double phase) noexcept
{
    return phase >= 0.0 && phase < 1.0 ? phase : wrapPhaseFromOutside (phase);
}

// One sample of `shape` at `phase` in [0, 1): the saw and the square are corrected over `increment`
// (a phase increment of at most 0.45), the square has `pulseWidth`. The triangle and sine need no
// correction. Inline, since every oscillator calls it for every sample.
inline float oscillatorWaveSample (std::int32_t shape, double phase, double increment, float pulseWidth) noexcept
{
    switch (shape)
    {
        case sineWave:
            return (float)std::sin (2.0 * std::numbers::pi * phase);
        case triangleWave:
            return (float)(1.0 - 4.0 * std::abs (phase - 0.5));
        case sawWave:
            return (float)((2.0 * phase - 1.0) - (double)polyBlep (phase, increment));
        case squareWave:
        default:
        {
            const double width = (double)pulseWidth;
            double shifted = phase + 1.0 - width;
            shifted = shifted >= 1.0 && shifted < 2.0 ? shifted - 1.0 : shifted - std::floor (shifted);
            const double level = phase < width ? 1.0 : -1.0;
            return (float)(level + (double)polyBlep (phase, increment) - (double)polyBlep (shifted, increment));
        }
    }
}

// How many samples from `phase` on, stepping by `increment` (at most `limit` of them), all step to a
// phase below `end`: a margin of two steps keeps the count clear of what the repeated sums round off.
// (An increment of 0 never moves; one that is not finite gives no samples.)
inline int stepsBelow (double end, double phase, double increment, int limit) noexcept
{
    const double steps = (end - phase) / increment - 2.0;
    return steps >= 1.0 ? (int)std::min (steps, (double)limit) : 0;
}

// A stretch of the saw or the square from `phase` on in which oscillatorWaveSample needs no step
// correction (of width `width`) and holds its level (the square's), and the phase does not wrap:
// `end` bounds the phases after each step (0 where a correction applies at `phase` itself).
struct QuietStretch
{
    double end = 0.0;
    float level = 0.0f; // the square's level; the saw's value is 2 phase - 1
};

inline QuietStretch quietStretch (std::int32_t shape, double phase, double width, float pulseWidth) noexcept
{
    if (phase < width || phase > 1.0 - width)
        return {};
    if (shape == sawWave)
        return {1.0 - width, 0.0f};
    const double pulse = (double)pulseWidth;
    // The falling edge's correction reads the phase as oscillatorWaveSample shifts it.
    double shifted = phase + 1.0 - pulse;
    shifted = shifted >= 1.0 && shifted < 2.0 ? shifted - 1.0 : shifted - std::floor (shifted);
    if (shifted < width || shifted > 1.0 - width)
        return {};
    return phase < pulse ? QuietStretch{pulse - width, 1.0f} : QuietStretch{1.0 - width, -1.0f};
}

// The band-limited square of the simple oscillators: 50 % pulse width.
float bandLimitedSquare (double phase, double width) noexcept;

// A note's phase increment, cached until the note changes: the exponential is taken only then.
struct NoteIncrement
{
    float note = -1.0e9f; // no note yet
    double increment = 0.0;
    double displayIncrement = 0.0;

    // Follows `note` (held to -60..160) at `sampleRate`; returns the clamped note.
    float follow (float note, double sampleRate) noexcept;
};

// Cycles per sample of `note`: 440 Hz at note 69, held to 1e-6 .. 0.45.
double noteIncrement (double note, double sampleRate) noexcept;
} // namespace tessivane
