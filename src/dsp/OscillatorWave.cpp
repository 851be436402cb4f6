#include "dsp/OscillatorWave.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
double wrapPhaseFromOutside (double phase) noexcept
{
    if (phase < 0.0)
        phase += 1.0;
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

double noteIncrement (double note, double sampleRate) noexcept
{
    const double increment = 440.0 * std::pow (2.0, (note - 69.0) / 12.0) / sampleRate;
    return std::isfinite (increment) ? std::clamp (increment, 1.0e-6, 0.45) : 1.0e-6;
}

float NoteIncrement::follow (float newNote, double sampleRate) noexcept
{
    const float clamped = std::isfinite (newNote) ? std::clamp (newNote, -60.0f, 160.0f) : 60.0f;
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
