#include "dsp/QualityPitchShifterSetup.h"

#include "base/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// Every count below is a product of the rate (at most maxSampleRate) with a short time, so it fits
// an int; ties go to the even neighbour.
int samplesIn (double seconds, double rate) noexcept
{
    return (int)std::nearbyint (seconds * rate);
}

int hopFor (double rate) noexcept
{
    return std::max (samplesIn (0.008, rate), 8);
}

double latencySecondsFor (int mode) noexcept
{
    switch (mode)
    {
        case QualityPitchShifter::qualityMode:
            return 0.048;
        case QualityPitchShifter::balancedMode:
            return 0.024;
        default:
            return 0.0;
    }
}

// At least two hops, so that the window range below is never empty and the synthesis window keeps
// at least one hop; the spectral modes always have that much at any rate.
int latencyFor (int mode, double rate, int hop) noexcept
{
    return std::max ({samplesIn (latencySecondsFor (mode), rate), 64, 2 * hop});
}

// The analysis frame reaches at least one hop past the latency and leaves at least one hop of
// synthesis window (2L - W >= H); with L >= 2H both hold together.
int windowFor (int mode, double rate, int hop, int latency) noexcept
{
    const double seconds = mode == QualityPitchShifter::balancedMode ? 0.032 : 0.072;
    return std::max (std::min (samplesIn (seconds, rate), 2 * latency - hop), latency + hop);
}

int orderFor (int size) noexcept
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

// Hann over `length` points, sampled at the centres of the samples.
double hann (int index, int length) noexcept
{
    return 0.5 - 0.5 * std::cos (2.0 * pi * (index + 0.5) / length);
}
} // namespace

double QualityPitchShifter::Setup::rateFor (double sampleRate) noexcept
{
    return std::min (usableSampleRate (sampleRate), maxSampleRate);
}

QualityPitchShifter::Setup::Setup (int mode, double sampleRate)
    : rate (rateFor (sampleRate))
    , shifterMode (mode)
    , hopSize (hopFor (rate))
    , latencySamples (latencyFor (mode, rate, hopSize))
    , analysisLength (windowFor (mode, rate, hopSize, latencySamples))
    , transformSize (1 << orderFor (analysisLength))
    , transform (orderFor (analysisLength))
{
    const int w = analysisLength;
    const int e = lead();
    const int m = synthesisLength();
    const int h = hopSize;

    std::vector<double> window ((size_t)w);
    for (int i = 0; i < w; ++i)
        window[(size_t)i] = hann (i, w);
    analysis.assign (window.begin(), window.end());

    // Each output sample sums the frames that overlap it, one per residue of the hop: dividing by
    // that residue's sum of (synthesis Hann x analysis window) makes the sum exactly one.
    std::vector<double> overlapSums ((size_t)h, 0.0);
    for (int k = 0; k < m; ++k)
        overlapSums[(size_t)(k % h)] += hann (k, m) * window[(size_t)(e + k)];

    synthesis.resize ((size_t)m);
    product.resize ((size_t)m);
    for (int k = 0; k < m; ++k)
    {
        const double value = hann (k, m) / overlapSums[(size_t)(k % h)];
        synthesis[(size_t)k] = (float)value;
        product[(size_t)k] = (float)(value * window[(size_t)(e + k)]);
    }

    const int n = transformSize;
    sideLobes.assign ((size_t)((12 * n + w - 1) / w), 0.0f);
    for (size_t i = 1; i < sideLobes.size(); ++i)
    {
        const double v = std::max (((double)i - 0.5) * w / n, 2.3);
        const double g = 0.41380283 / ((v * v - 1.0) * v);
        sideLobes[i] = (float)(g * g);
    }
}
} // namespace tessivane
