/*
 * Splits a repaint region into at most `mostGroups` lists by greedy joining. Every area starts as
 * its own group, and the pair whose union adds the least area is joined until few enough are left.
 * All working state sits in fixed arrays on the stack, sized by `mostGroupedAreas`, which is why
 * larger regions are returned whole.
 */
#include "ui/canvas/RepaintGroups.h"

#include <array>
#include <cstdint>
#include <limits>

namespace tessivane
{
namespace
{
std::int64_t areaOf (juce::Rectangle<int> r) noexcept
{
    return (std::int64_t)r.getWidth() * r.getHeight();
}

// What joining two groups adds to their own bounds.
std::int64_t joiningCost (juce::Rectangle<int> a, juce::Rectangle<int> b) noexcept
{
    // Negative when the two overlap. Two 10x10 squares side by side cost 200 - 100 - 100 = 0; with
    // a gap of 10 between them, 300 - 200 = 100.
    return areaOf (a.getUnion (b)) - areaOf (a) - areaOf (b);
}

constexpr auto noGroup = std::numeric_limits<std::int64_t>::max();
} // namespace

std::vector<juce::RectangleList<int>> groupRepaintAreas (const juce::RectangleList<int>& areas, int mostGroups)
{
    const auto count = areas.getNumRectangles();
    if (count == 0)
        return {};
    // Also keeps the joining at two groups or more, so each live group always has a partner to
    // read.
    if (count > mostGroupedAreas || mostGroups <= 1)
        return {areas};

    // Group `i` starts as area `i`; a joined group hands its areas to the one it joined (`owner`).
    // Each live group keeps its cheapest partner, so a join looks again only at the groups it touched.
    const auto n = (size_t)count;
    std::array<juce::Rectangle<int>, mostGroupedAreas> bounds;
    std::array<size_t, mostGroupedAreas> owner, partner;
    std::array<std::int64_t, mostGroupedAreas> partnerCost;
    std::array<bool, mostGroupedAreas> live;
    for (size_t i = 0; i < n; ++i)
    {
        bounds[i] = areas.getRectangle ((int)i);
        owner[i] = i;
        live[i] = true;
    }
    const auto findPartner = [&] (size_t i)
    {
        partnerCost[i] = noGroup;
        for (size_t j = 0; j < n; ++j)
            if (j != i && live[j])
                if (const auto cost = joiningCost (bounds[i], bounds[j]); cost < partnerCost[i])
                {
                    partnerCost[i] = cost;
                    partner[i] = j;
                }
    };
    for (size_t i = 0; i < n; ++i)
        findPartner (i);

    for (auto left = n; left > (size_t)mostGroups; --left)
    {
        size_t into = n;
        // The strict comparison gives a tie to the lowest index.
        for (size_t i = 0; i < n; ++i)
            if (live[i] && (into == n || partnerCost[i] < partnerCost[into]))
                into = i;
        const auto from = partner[into];
        bounds[into] = bounds[into].getUnion (bounds[from]);
        live[from] = false;
        // Areas taken over in earlier joins move too, so `owner` always names a live group.
        for (size_t i = 0; i < n; ++i)
            if (owner[i] == from)
                owner[i] = into;
        findPartner (into);
        for (size_t k = 0; k < n; ++k)
        {
            if (!live[k] || k == into)
                continue;
            // These partners grew or vanished, so the stored cost is stale. Any other group only
            // needs comparing with the grown one.
            if (partner[k] == into || partner[k] == from)
                findPartner (k);
            else if (const auto cost = joiningCost (bounds[k], bounds[into]); cost < partnerCost[k])
            {
                partnerCost[k] = cost;
                partner[k] = into;
            }
        }
    }

    std::vector<juce::RectangleList<int>> groups;
    groups.reserve ((size_t)mostGroups);
    std::array<size_t, mostGroupedAreas> slot;
    for (size_t i = 0; i < n; ++i)
        if (live[i])
        {
            slot[i] = groups.size();
            groups.emplace_back();
        }
    // The areas go in unmerged and in their original order.
    for (size_t i = 0; i < n; ++i)
        groups[slot[owner[i]]].addWithoutMerging (areas.getRectangle ((int)i));
    return groups;
}
} // namespace tessivane
