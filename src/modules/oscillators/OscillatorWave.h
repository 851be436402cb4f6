#pragma once

#include <cstdint>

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
float polyBlep (double phase, double width) noexcept;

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
// correction.
float oscillatorWaveSample (std::int32_t shape, double phase, double increment, float pulseWidth) noexcept;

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
