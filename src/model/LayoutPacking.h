#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace tessivane
{
// The routines behind "Rearrange": a cluster of blocks is packed onto a 16-unit grid measured from
// the cluster's own origin, with at least 16 between any two blocks, and then set down in the free
// space nearest to where the cluster was.

// One item being laid out: a module, or a whole group that moves with its members.
struct LayoutBlock
{
    int id = 0;
    juce::Rectangle<float> bounds; // relative to the cluster while it is laid out
    bool isGroup = false;

    bool operator== (const LayoutBlock&) const = default;
};

// The smallest multiple of 16 that is at least `value`.
float roundUpToLayoutGrid (float value) noexcept;

// One compaction pass along x (`alongX`) or y: every block slides towards 0 until it meets, 16 apart,
// a block before it whose span on the other axis comes within 16 of its own. Leaves the list sorted
// along that axis; true when any coordinate changed.
bool compactLayoutBlocks (std::vector<LayoutBlock>& blocks, bool alongX);

struct PackedLayout
{
    juce::Point<float> origin; // top-left of the blocks' union before packing
    juce::Point<float> size;   // size of their union after packing
};

// Lays the blocks out from (0, 0): compacted, wrapped into rows when one row would be too wide, then
// compacted both ways until nothing moves.
PackedLayout packLayoutBlocks (std::vector<LayoutBlock>& blocks);

// The cluster origin nearest to `desired`, within `lowest`..`highest`, at which no block comes within
// 16 of an obstacle, searched along x and along y from the desired origin. None when no candidate
// lies within the limits.
[[nodiscard]] std::optional<juce::Point<float>>
findFreePlacement (const std::vector<LayoutBlock>& blocks, const std::vector<juce::Rectangle<float>>& obstacles,
                   juce::Point<float> desired, juce::Point<float> lowest, juce::Point<float> highest);
} // namespace tessivane
