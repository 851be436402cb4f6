#pragma once

#include "engine/PreviewState.h"

#include <cstdint>

// The canvas's copy of a granular module's grain block. The engine refreshes the block at its own pace
// under a sequence word of its own; the canvas copies it only when that word moved, and keeps the last
// good copy while the engine writes or stops.
namespace tessivane
{
struct GrainSnapshot
{
    static constexpr int maximumGrains = 64;

    std::int32_t moduleId = 0; // 0 while no snapshot was taken
    std::int32_t slot = -1;    // the engine record it came from
    std::int32_t sequence = 0; // the block's sequence word at the copy
    GrainDisplayArea grains;   // the copy; never more than 64 grains
};

// One attempt on one engine record; true when the snapshot holds the record's current block (copied
// now or already held).
[[nodiscard]] bool readGrainSnapshot (const PreviewState& preview, int slot, std::int32_t moduleId,
                                      std::uint64_t instanceToken, GrainSnapshot& snapshot) noexcept;

// The snapshot's last slot first, then every other; the snapshot changes only on success.
void findGrainSnapshot (const PreviewState& preview, std::int32_t moduleId, GrainSnapshot& snapshot,
                        std::uint64_t instanceToken) noexcept;

// The grain count strip and the grown grain area of the Granular Oscillator's face, and their parts.
inline constexpr float grainCountStrip[4] = {272.0f, 54.0f, 84.0f, 27.0f};
inline constexpr float grownGrainArea[4] = {42.0f, 200.0f, 412.0f, 108.0f};
inline constexpr float grownSampleWaveArea[4] = {43.0f, 87.0f, 410.0f, 106.0f};
inline constexpr float granularDisplay[4] = {20.0f, 54.0f, 440.0f, 270.0f};
} // namespace tessivane
