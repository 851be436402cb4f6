#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace tessivane
{
// The gliding parameters of one node during a snapshot morph: where each starts and where it ends,
// which may glide (set by the build: never choice or whole-number parameters), which glide now, and
// the list the pass interpolates every sample.
struct MorphedParameters
{
    std::array<float, maxParametersPerModule> targets{};
    std::array<float, maxParametersPerModule> start{};
    std::bitset<maxParametersPerModule> mask;       // may glide (set by the build)
    std::bitset<maxParametersPerModule> inProgress; // gliding now: smoothing of these is bypassed
    std::array<std::uint8_t, maxParametersPerModule> changed{};
    int changedCount = 0;

    void append (int parameter) noexcept { changed[(size_t)changedCount++] = (std::uint8_t)parameter; }
    bool isGliding() const noexcept { return changedCount != 0; }
};
} // namespace tessivane
