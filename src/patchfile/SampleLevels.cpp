/*
 * Derives from a sample's audio a chain of half-rate copies and a table of absolute peaks,
 * replacing earlier results and leaving the audio as it is. Each copy is filtered from the level
 * before it, so only the first comes straight from the audio. The filter is computed once, on
 * first use.
 */
#include "patchfile/SampleLevels.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int halfTapSpan = 31;
constexpr int tapCount = 2 * halfTapSpan + 1;

std::array<double, tapCount> makeHalfBandTaps()
{
    const auto pi = juce::MathConstants<double>::pi;
    std::array<double, tapCount> taps{};
    double sum = 0.0;
    for (int t = -halfTapSpan; t <= halfTapSpan; ++t)
    {
        // At t = 0 the quotient would be 0/0; its limit is 0.5.
        const double sinc = t == 0 ? 0.5 : std::sin (t * pi / 2.0) / (t * pi);
        const double blackman = 0.42 + 0.5 * std::cos (pi * t / 32.0) + 0.08 * std::cos (2.0 * pi * t / 32.0);
        taps[(size_t)(t + halfTapSpan)] = sinc * blackman;
        sum += sinc * blackman;
    }
    // Dividing by the sum keeps a constant signal at its level through every halving.
    for (auto& tap : taps)
        tap /= sum;
    return taps;
}

// One channel at half rate: output k is centred on input 2k; the ends repeat the edge samples.
void halveChannel (const float* input, int length, float* output, int outputLength)
{
    const auto& taps = halfBandTaps();
    for (int k = 0; k < outputLength; ++k)
    {
        const int centre = 2 * k;
        double sum = 0.0;
        if (centre - halfTapSpan >= 0 && centre + halfTapSpan < length)
        {
            const float* window = input + centre - halfTapSpan;
            for (int i = 0; i < tapCount; ++i)
                sum += taps[(size_t)i] * window[i];
        }
        else
        {
            // For output 0 the window covers inputs -31 to 31, so the 31 taps before the centre
            // all repeat sample 0.
            for (int i = 0; i < tapCount; ++i)
                sum += taps[(size_t)i] * input[std::clamp (centre + i - halfTapSpan, 0, length - 1)];
        }
        output[k] = (float)sum;
    }
}
} // namespace

const std::array<double, 63>& halfBandTaps()
{
    static const auto taps = makeHalfBandTaps();
    return taps;
}

void buildHalfRateLevels (SampleData& data)
{
    data.levels.clear();
    const auto* previous = &data.audio;
    for (int length = data.audio.getNumSamples(); length >= 2; length = (length + 1) / 2)
    {
        const int halfLength = (length + 1) / 2;
        juce::AudioBuffer<float> level (previous->getNumChannels(), halfLength);
        for (int channel = 0; channel < level.getNumChannels(); ++channel)
            halveChannel (previous->getReadPointer (channel), length, level.getWritePointer (channel), halfLength);
        data.levels.push_back (std::move (level));
        // Growing `levels` may move its buffers, so the pointer is taken again after the push.
        previous = &data.levels.back();
    }
}

// Channels share the bins, so a bin holds the loudest of them. With 96 frames, frame 1 lands in
// bin 2 and the odd bins stay 0; with no frames the inner loop never reaches the division.
void measurePeaks (SampleData& data)
{
    data.peaks.fill (0.0f);
    const auto frames = (std::int64_t)data.audio.getNumSamples();
    for (int channel = 0; channel < data.audio.getNumChannels(); ++channel)
    {
        const float* samples = data.audio.getReadPointer (channel);
        for (std::int64_t i = 0; i < frames; ++i)
        {
            // 64-bit: i * 192 passes the 32-bit range at about 11 million frames.
            auto& bin = data.peaks[(size_t)((i * samplePeakBins) / frames)];
            bin = std::max (bin, std::abs (samples[i]));
        }
    }
}
} // namespace tessivane
