#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A frame's repaint areas gathered into a few groups of neighbours, each painted as a pass of its own.
// A pass clipped to a few nearby rectangles meets only the panels and paths inside them, and draws a
// panel's image over the rectangles' bounds alone; one pass over a region spread across the window
// would blit every panel it meets whole and cut it, row by row, against every rectangle of the region.
namespace tessivane
{
// The areas of `areas` in at most `mostGroups` groups: each area in exactly one group, each group a
// list of whole areas. Neighbours go together first: the two groups whose joined bounds add the least
// area to their own bounds are joined, until no more than `mostGroups` are left. Past
// `mostGroupedAreas` areas (the joining looks at every pair) the areas stay one group.
std::vector<juce::RectangleList<int>> groupRepaintAreas (const juce::RectangleList<int>& areas, int mostGroups);

inline constexpr int mostGroupedAreas = 64;
} // namespace tessivane
