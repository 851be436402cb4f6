#pragma once

#include "dsp/SineTable.h"
#include "engine/interface/ModuleNode.h"

#include <algorithm>
#include <cstdint>

// What the two granular kinds share in showing their grains: when a module draws them, how many one
// refresh may show, and reading their tables.
namespace tessivane
{
inline constexpr std::int32_t grainDisplayStreamBit = 1 << 8;

// The row's block preparation: the grains are drawn while the editor asks for them and the module is
// not bypassed (and, when `playable` is false, never).
inline void wantGrainDisplay (ModuleNode& node, bool playable = true) noexcept
{
    node.display.grainDisplay = playable && !node.bypassed && (node.display.streamMask & grainDisplayStreamBit) != 0;
}

// The entries one refresh may show: 24 at the lowest quality choice, else 64.
inline int grainDisplayLimit (std::int32_t quality) noexcept
{
    return quality > 0 ? 64 : 24;
}

// A table of 2048 steps and a closing entry (a sine or a window) read with linear interpolation at
// `index`, held to the table.
inline double tableAt (const SineTable& table, double index) noexcept
{
    const int i = std::clamp ((int)index, 0, sineTableSteps - 1);
    const double d = index - i;
    return (double)table[(size_t)i] + d * ((double)table[(size_t)i + 1] - (double)table[(size_t)i]);
}
} // namespace tessivane
