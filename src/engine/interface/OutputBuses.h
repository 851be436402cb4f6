#pragma once

#include "engine/interface/BlockInputs.h"
#include "engine/interface/CableSample.h"
#include "engine/interface/RunLength.h"
#include "engine/interface/StereoRun.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace tessivane
{
// Bus 0 is the main "Output"; buses 1 to 8 are the ones named "Output 2" to "Output 9".
inline constexpr int outputBusCount = 9;

// The per-sample sums that Audio Output and Audio Multi Out add to; cleared before every sample.
using BusAccumulators = std::array<CableSample, (size_t)outputBusCount>;

// Where each bus writes in this block: a left and a right channel per bus (the right one null for a
// mono bus, both null for a bus the host does not have), and the buses present, main bus first.
struct OutputBusTargets
{
    std::array<float*, (size_t)outputBusCount * 2> channels{};
    std::array<std::int32_t, (size_t)outputBusCount> present{};
    std::int32_t presentCount = 0;

    bool has (int bus) const noexcept { return channels[(size_t)bus * 2] != nullptr; }
};

OutputBusTargets outputBusTargets (juce::AudioBuffer<float>& mainOutput,
                                   const ExtraOutputChannels& extraOutputs) noexcept;

// How one sample's bus sums reach the host's buffers.
struct BusWriteSettings
{
    bool noClip = false;
    bool hasWetRamp = false;
    float wet = 1.0f;         // the wet ramp's value for the sample (1 without a ramp)
    CableSample alignedDry{}; // the latency-aligned main input, mixed into bus 0 by the wet ramp
};

// Mixes the dry input into bus 0 (with a wet ramp), scales, makes non-finite values 0, clamps unless
// told not to, and stores the sample; a mono bus receives the average of left and right.
void writeOutputBuses (const OutputBusTargets& targets, BusAccumulators& buses, int sampleIndex,
                       const BusWriteSettings& settings) noexcept;

// The bus sums of one run: Audio Output and Audio Multi Out add to them. They are 0 at the start of
// every run: writeOutputBusRun clears what it reads, and a failed block clears them all.
struct RunBuses
{
    std::array<std::array<float, (size_t)maxRunLength>, (size_t)outputBusCount> left{};
    std::array<std::array<float, (size_t)maxRunLength>, (size_t)outputBusCount> right{};
};

// What writeOutputBuses does, for the `count` samples of a run from block sample `start`, with the wet
// ramp's values (read only when `settings` has a wet ramp: without one they are 1) and the aligned
// inputs by run position; leaves the run's sums at 0.
void writeOutputBusRun (const OutputBusTargets& targets, RunBuses& sums, int start, int count, const float* wet,
                        const StereoRun& alignedDry, const BusWriteSettings& settings) noexcept;

// Silence for a whole block: the main buffer (marked clear) and every extra channel.
void clearOutputBuses (juce::AudioBuffer<float>& mainOutput, const ExtraOutputChannels& extraOutputs,
                       int blockLength) noexcept;
} // namespace tessivane
