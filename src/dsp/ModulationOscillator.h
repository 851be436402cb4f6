#pragma once

#include "dsp/IirFilter.h"

#include <cstdint>
#include <vector>

namespace tessivane
{
// A per-channel low-frequency oscillator's record: rate, depth and shape, its phase increment, one
// smoothed depth per channel (starting at `initialValue`) and one phase per channel, in radians. Its
// owner runs the waveform; prepare sizes it for a channel count and sample rate.
struct ModulationOscillator
{
    double sampleRate = 44100.0;
    float rate = 1.0f; // Hz
    float depth = 0.5f;
    std::int32_t shape = 1; // 1: triangle
    double phaseIncrement = 0.0;
    std::vector<SmoothedValueArray> smoothedDepths; // one lane each
    float initialValue = 0.5f;
    std::vector<double> phases;

    void prepare (int channels, double rate);
};
} // namespace tessivane
