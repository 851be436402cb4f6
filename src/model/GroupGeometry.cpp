/*
 * Converts between a group's outer bounds and the area its members may fill, and finds and widens
 * the group around a module. groupInnerArea takes the margins and title bar off, and
 * groupMarginRectangle puts them back on, so a change to one needs the same change in the other.
 * The remaining functions build on these terms and on the module's box.
 */
#include "model/GroupGeometry.h"

#include "model/ModuleGeometry.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr float groupMargin = 24.0f;
constexpr float insideTolerance = 0.01f;

// A box with no extent in one direction counts as empty even if it is long in the other.
bool isEmptyBox (juce::Rectangle<float> box) noexcept
{
    return box.getWidth() <= 0.0f || box.getHeight() <= 0.0f;
}

// One search serves both groupOfModule overloads; the return type takes its constness from the
// patch. The pointer refers to the patch's own group.
template <typename PatchType>
auto findGroup (PatchType& patch, std::int32_t moduleId) noexcept -> decltype (&patch.groups.front())
{
    for (auto& group : patch.groups)
        if (std::find (group.members.begin(), group.members.end(), moduleId) != group.members.end())
            return &group;
    return nullptr;
}
} // namespace

float groupTitleBarHeight (const ModuleGroup& group) noexcept
{
    return group.title.isEmpty() ? 0.0f : 24.0f;
}

juce::Rectangle<float> groupInnerArea (const ModuleGroup& group) noexcept
{
    // A titled group at (0, 0) sized 200 by 100 has the inner area (24, 48, 152, 28). Groups too
    // small for their margins get a zero size instead of a negative one.
    const auto titleBar = groupTitleBarHeight (group);
    return {group.x + groupMargin, group.y + groupMargin + titleBar, std::max (group.width - 2.0f * groupMargin, 0.0f),
            std::max (std::max (group.height - 2.0f * groupMargin, 0.0f) - titleBar, 0.0f)};
}

juce::Rectangle<float> groupMarginRectangle (const ModuleGroup& group, juce::Rectangle<float> box) noexcept
{
    // Only the title is read from the group; its present position and size play no part.
    const auto titleBar = groupTitleBarHeight (group);
    return {box.getX() - groupMargin, box.getY() - groupMargin - titleBar,
            std::max (box.getWidth() + 2.0f * groupMargin, 0.0f),
            std::max (box.getHeight() + 2.0f * groupMargin + titleBar, 0.0f)};
}

bool isInsideGroup (const ModuleGroup& group, juce::Rectangle<float> box) noexcept
{
    const auto inner = groupInnerArea (group);
    // The origin moves out by one tolerance, so the size grows by two to move the right and bottom
    // edges out by one as well.
    const juce::Rectangle<float> tolerant{inner.getX() - insideTolerance, inner.getY() - insideTolerance,
                                          inner.getWidth() + 2.0f * insideTolerance,
                                          inner.getHeight() + 2.0f * insideTolerance};
    return box.getX() >= tolerant.getX() && box.getY() >= tolerant.getY() && box.getRight() <= tolerant.getRight() &&
           box.getBottom() <= tolerant.getBottom();
}

juce::Rectangle<float> unionOfBoxes (juce::Rectangle<float> a, juce::Rectangle<float> b) noexcept
{
    if (isEmptyBox (a))
        return b;
    if (isEmptyBox (b))
        return a;
    const auto left = std::min (a.getX(), b.getX());
    const auto top = std::min (a.getY(), b.getY());
    return {left, top, std::max (a.getRight(), b.getRight()) - left, std::max (a.getBottom(), b.getBottom()) - top};
}

const ModuleGroup* groupOfModule (const Patch& patch, std::int32_t moduleId) noexcept
{
    return findGroup (patch, moduleId);
}

ModuleGroup* groupOfModule (Patch& patch, std::int32_t moduleId) noexcept
{
    return findGroup (patch, moduleId);
}

void growGroupToFitModule (Patch& patch, std::int32_t moduleId)
{
    auto* group = groupOfModule (patch, moduleId);
    const auto module = std::find_if (patch.modules.begin(), patch.modules.end(),
                                      [moduleId] (const Module& candidate) { return candidate.id == moduleId; });
    if (group == nullptr || module == patch.modules.end())
        return;

    // Both rectangles are measured once, before any edge moves. The right overflow below can still
    // use the old inner area because widening to the left leaves the right edge in place.
    const auto box = moduleBox (*module);
    const auto inner = groupInnerArea (*group);

    // Left overflow moves the left edge out and keeps the right edge where it was.
    if (box.getX() < inner.getX())
    {
        // Negative here: a box at 10 with the inner area at 24 gives -14, which moves x left by 14
        // and adds 14 to the width.
        const auto shift = box.getX() - inner.getX();
        group->x += shift;
        group->width = std::max (group->width - shift, 0.0f);
    }

    const auto overflowRight = box.getRight() - inner.getRight();
    // The inner min stops growth at the size limit; the outer max keeps a group that is already
    // wider from being cut down to it.
    if (overflowRight > 0.0f)
        group->width = std::max (group->width, std::min (group->width + overflowRight, groupSizeLimit));

    const auto overflowBottom = box.getBottom() - inner.getBottom();
    if (overflowBottom > 0.0f)
        group->height += overflowBottom;
}
} // namespace tessivane
