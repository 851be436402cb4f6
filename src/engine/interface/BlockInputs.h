#pragma once

#include "engine/interface/LinearRamp.h"

#include <array>
#include <cstdint>

namespace tessivane
{
// The host's transport for one block, as the processor reads it from the play head.
struct HostTransport
{
    double tempo = 0.0; // BPM; 0 when the host gives none
    double ppqPosition = 0.0;
    bool hostPositionValid = false;
    bool ppqValid = false;
    bool playing = true;
    double quarterNotesPerBar = 4.0;
    std::int32_t numerator = 4;
    std::int32_t denominator = 4;
    std::int64_t timeInSamples = 0;
    bool timeInSamplesValid = false;
    double timeInSeconds = 0.0;
    bool timeInSecondsValid = false;
    bool nonRealtime = false; // the host renders offline
};

// The audio and ramps the processor feeds into one block. Any pointer may be null.
struct BlockInputs
{
    const float* mainLeft = nullptr;
    const float* mainRight = nullptr;
    const float* sidechainLeft = nullptr;
    const float* sidechainRight = nullptr;
    // Set by the effect edition: the host mixes and limits the output itself.
    bool noClip = false;
    // The effect edition's bypass ramp: bus 0 blends from the latency-aligned dry input to the patch.
    LinearRamp* wetRamp = nullptr;
    // The instrument edition's bypass ramp, which the processor applies after the block; the block loop
    // only reads it (for the Multi Out meters).
    const LinearRamp* outputGainRamp = nullptr;
    float gainFactor = 1.0f;
};

// Left and right channel of the output buses 2 to 9; null where the host has no such bus or channel.
using ExtraOutputChannels = std::array<float*, 16>;

// A Snapshot Switch's request to recall a snapshot, handed from the block loop to the processor.
struct SnapshotRecallExchange
{
    // In: set by the processor before the block.
    std::uint64_t usedSlotMask = 0;
    bool active = false;
    // Out: the slot to recall (-1 for none) and the module that asked for it.
    std::int32_t sampleIndex = -1;
    std::int32_t slot = -1;
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    std::int32_t requestKind = 0;
};

// The snapshot slots in use: the set bits of a used-slot mask in ascending order.
struct SnapshotSlotList
{
    std::uint64_t mask = 0;
    std::int32_t count = 0;
    std::array<std::int8_t, 64> slots{};

    // Rebuilds the list when `usedMask` differs from the one it holds.
    void follow (std::uint64_t usedMask) noexcept
    {
        if (usedMask == mask)
            return;
        mask = usedMask;
        count = 0;
        for (int slot = 0; slot < 64; ++slot)
            if ((usedMask >> slot) & 1u)
                slots[(size_t)count++] = (std::int8_t)slot;
    }
};
} // namespace tessivane
