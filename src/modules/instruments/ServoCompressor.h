#pragma once

#include "dsp/InstrumentSmoother.h"

#include <algorithm>
#include <array>
#include <cmath>

// The level regulation of the noise and sine-random generators: a 10 ms detector of the source (an
// external signal or the generator's own last output) drives a gain reduction that moves at the
// selected speed toward holding the source at the reference level.
namespace tessivane
{
struct ServoCompressor
{
    double detector = 0.0, reduction = 0.0; // reduction in dB, 0..80
    double detectorCoefficient = 0.0;
    double sampleRate = 44100.0;
    InstrumentSmoother gain;

    void prepare (double rate) noexcept
    {
        sampleRate = rate;
        detectorCoefficient = -std::expm1 (-1.0 / (0.01 * rate));
        gain.setTime (0.005, rate);
    }

    // The gain for this sample; `speedIndex` 0 ("Off") or `off` clears the reduction at once.
    double next (double source, double referenceDb, int speedIndex, bool off) noexcept
    {
        static constexpr std::array<double, 7> speeds{0.0, 3.0, 10.0, 30.0, 100.0, 300.0, 1000.0}; // dB/s
        detector += (std::abs (source) - detector) * detectorCoefficient;
        speedIndex = std::clamp (speedIndex, 0, 6);
        if (speedIndex == 0 || off)
            reduction = 0.0;
        else
        {
            const double level = 20.0 * std::log10 (std::max (detector, 1e-12));
            const double direction = std::clamp ((level - referenceDb) / 6.0, -1.0, 1.0);
            reduction = std::clamp (reduction + speeds[(size_t)speedIndex] / sampleRate * direction, 0.0, 80.0);
        }
        return gain.next (std::pow (10.0, -reduction / 20.0));
    }
};
} // namespace tessivane
