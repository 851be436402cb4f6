/*
 * Blends the output buses from a frozen set of last samples into what the new graph renders.
 * holdLastValues records a block's final samples, start copies them as the fade's origin, and
 * apply overwrites the beginning of successive blocks in place until hold plus fade length have
 * passed.
 */
#include "engine/GraphCrossfade.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
std::int32_t GraphCrossfade::fadeLength (double sampleRate) noexcept
{
    // At 48000 Hz this gives 144 samples; the floor of 1 keeps the divisor in apply from being
    // zero.
    return std::max<std::int32_t> (1, (std::int32_t)std::lround (sampleRate * 0.003));
}

void GraphCrossfade::start (double sampleRate, std::int32_t holdSamples) noexcept
{
    if (!heldPresent)
        return;
    // A copy, because a fade can span several blocks while holdLastValues overwrites held.
    source = held;
    position = 0;
    length = fadeLength (sampleRate);
    hold = std::max<std::int32_t> (0, holdSamples);
    running = true;
}

void GraphCrossfade::apply (const OutputBusTargets& targets, int blockLength) noexcept
{
    if (!running)
        return;

    const auto total = (std::int64_t)hold + length;
    // With hold 100 and length 144, blocks of 128 process 128 and then 116 samples; position
    // reaches 244 and the fade stops.
    const int samples = (int)std::min<std::int64_t> (blockLength, total - position);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        auto* data = targets.channels[(size_t)channel];
        if (data == nullptr)
            continue;
        const float from = source[(size_t)channel];
        for (int i = 0; i < samples; ++i)
        {
            const auto faded = (std::int64_t)position + i - hold;
            if (faded < 0)
            {
                data[i] = from;
                continue;
            }
            const float weight = (float)faded / (float)length;
            data[i] = weight * data[i] + (1.0f - weight) * from;
        }
    }

    position += samples;
    running = position < total;
}

void GraphCrossfade::holdLastValues (const OutputBusTargets& targets, int blockLength) noexcept
{
    // An empty block has no last sample, so the earlier values stay.
    if (blockLength < 1)
        return;
    // Only the buses the host has carry channels; the others hold 0.
    held.fill (0.0f);
    for (std::int32_t i = 0; i < targets.presentCount; ++i)
        for (const auto channel : {targets.present[(size_t)i] * 2, targets.present[(size_t)i] * 2 + 1})
            if (const auto* data = targets.channels[(size_t)channel]; data != nullptr)
                held[(size_t)channel] = data[blockLength - 1];
    heldPresent = targets.presentCount > 0;
}
} // namespace tessivane
