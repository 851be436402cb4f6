/*
 * Measures peak and RMS of one output block and folds them into the levels stored in the preview
 * state. The request flag decides whether anything is measured, and the active flag records that
 * levels may need clearing later. The stored levels are atomics and also serve as the filter
 * memory from one block to the next.
 */
#include "processor/OutputLevelMeter.h"

#include "engine/PreviewState.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr float ceiling = 4.0f;

float finiteOrZero (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}
} // namespace

void meterOutput (PreviewState& preview, const juce::AudioBuffer<float>& output, double sampleRate) noexcept
{
    const int length = output.getNumSamples();
    if (!preview.outputMeterRequested.load())
    {
        if (preview.outputMeterActive.load())
            preview.switchOutputMeterOff();
        return;
    }
    // The negated comparison also catches a sample rate that is NaN. The stored levels stay as
    // they were.
    if (length < 1 || output.getNumChannels() < 1 || !(sampleRate > 0.0))
        return;

    preview.outputMeterActive.store (true);
    // Scaling by block duration makes the decay independent of block size: 480 samples at 48000 Hz
    // last 0.01 s, so peakDecay is exp (-0.01 / 0.18), about 0.946.
    const double d = -(double)length / sampleRate;
    const auto peakDecay = (float)std::exp (d / 0.18);
    const auto rmsAttack = (float)std::exp (d / 0.018);
    const auto rmsRelease = (float)std::exp (d / 0.1);
    const bool clear = output.hasBeenCleared();
    for (int side = 0; side < 2; ++side)
    {
        const int channel = std::min (side, output.getNumChannels() - 1);
        const float r = clear ? 0.0f : std::min (ceiling, finiteOrZero (output.getRMSLevel (channel, 0, length)));
        const float storedRms = preview.outputRms[(size_t)side].load();
        const float coefficient = r > storedRms ? rmsAttack : rmsRelease;
        // The smoothing works on squares, that is on power: from 0 towards 1.0 with a coefficient
        // of 0.574 the result is sqrt (1 - 0.574), about 0.65.
        const float rms = std::sqrt (std::max (0.0f, r * r + (storedRms * storedRms - r * r) * coefficient));
        preview.outputRms[(size_t)side].store (std::min (ceiling, finiteOrZero (rms)));

        float peak = 0.0f;
        if (!clear)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (output.getReadPointer (channel), length);
            peak = std::min (ceiling, finiteOrZero (std::max (std::abs (range.getStart()), std::abs (range.getEnd()))));
        }
        const float storedPeak = preview.outputPeak[(size_t)side].load();
        preview.outputPeak[(size_t)side].store (std::min (ceiling, std::max (storedPeak * peakDecay, peak)));
    }
}
} // namespace tessivane
