#pragma once

// Measures of rendered sound for the processor tests: the amplitude of one sine in a signal (by
// correlation with a sine and a cosine over whole cycles), RMS and peak.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessivane::measures
{
inline float sineAt (double frequency, double sampleRate, int sample)
{
    return (float)std::sin (2.0 * std::numbers::pi * frequency * sample / sampleRate);
}

// The amplitude of the component at `frequency` in `signal` (best over a whole number of its cycles).
inline double amplitudeAt (const std::vector<float>& signal, double frequency, double sampleRate)
{
    double sine = 0.0, cosine = 0.0;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * (double)i / sampleRate;
        sine += signal[i] * std::sin (phase);
        cosine += signal[i] * std::cos (phase);
    }
    return 2.0 * std::hypot (sine, cosine) / (double)signal.size();
}

inline double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

inline double rms (const std::vector<float>& signal)
{
    double sum = 0.0;
    for (float value : signal)
        sum += (double)value * value;
    return signal.empty() ? 0.0 : std::sqrt (sum / (double)signal.size());
}

inline float peak (const std::vector<float>& signal)
{
    float highest = 0.0f;
    for (float value : signal)
        highest = std::max (highest, std::abs (value));
    return highest;
}

// The frequency of a steady oscillation, from its rising zero crossings.
inline double crossingFrequency (const std::vector<float>& signal, double sampleRate)
{
    int first = -1, last = -1, crossings = 0;
    for (size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
        {
            if (first < 0)
                first = (int)i;
            last = (int)i;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * sampleRate / (double)(last - first) : 0.0;
}
} // namespace tessivane::measures
