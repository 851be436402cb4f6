#pragma once

#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace tessivane
{
// New places for some modules and new bounds for some groups, by id: what a layout edit writes. It
// touches nothing else, so an edit made of it changes the live patch in place.
struct LayoutChange
{
    std::vector<std::pair<std::int32_t, juce::Point<float>>> modulePositions;
    std::vector<std::pair<std::int32_t, juce::Rectangle<float>>> groupBounds;

    // Whether the patch would look any different afterwards.
    bool changes (const Patch& patch) const noexcept;
    // Writes the positions and bounds into the first module or group with each id.
    void applyTo (Patch& patch) const noexcept;
};
} // namespace tessivane
