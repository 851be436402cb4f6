/*
 * Computes where a group's edges go when its members or its own edges change, and writes the
 * result back to the patch where a restored module needs it. The measuring functions return
 * rectangles and leave the patch alone; setGroupBounds and fitRestoredModuleIntoGroup change what
 * they are given. Title bar and margin arithmetic comes from groupMarginRectangle and
 * groupInnerArea, so both directions agree.
 */
#include "model/GroupBounds.h"

#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Must equal the margin used in GroupGeometry.cpp: fitRestoredModuleIntoGroup adds it below the
// panel and relies on groupInnerArea taking the same amount off again.
constexpr float groupMargin = 24.0f;
constexpr float holdTolerance = 0.01f;
} // namespace

juce::Rectangle<float> groupBounds (const ModuleGroup& group) noexcept
{
    return {group.x, group.y, group.width, group.height};
}

void setGroupBounds (ModuleGroup& group, juce::Rectangle<float> bounds) noexcept
{
    group.x = bounds.getX();
    group.y = bounds.getY();
    group.width = bounds.getWidth();
    group.height = bounds.getHeight();
}

ModuleGroup groupFrame (juce::Rectangle<float> bounds, const juce::String& title)
{
    ModuleGroup frame;
    setGroupBounds (frame, bounds);
    frame.title = title;
    return frame;
}

juce::Rectangle<float> groupExtentOfMembers (const Patch& patch, const ModuleGroup& group)
{
    // Starts empty, and unionOfBoxes ignores empty boxes, so the origin does not stretch the
    // result. One untitled member at (100, 100) sized 50 by 50 gives (76, 76, 98, 98).
    juce::Rectangle<float> members;
    for (const auto id : group.members)
        if (const auto* module = findModule (patch, id))
            members = unionOfBoxes (members, moduleBox (*module));

    // A union of nothing stays the empty rectangle at the origin, whose margin rectangle is the
    // smallest group there is.
    return groupMarginRectangle (group, members);
}

juce::Rectangle<float> boundsHoldingMargin (juce::Rectangle<float> bounds, juce::Rectangle<float> margin) noexcept
{
    const auto holds = margin.getX() >= bounds.getX() - holdTolerance &&
                       margin.getY() >= bounds.getY() - holdTolerance &&
                       margin.getRight() <= bounds.getRight() + holdTolerance &&
                       margin.getBottom() <= bounds.getBottom() + holdTolerance;
    // Once one edge is out by more than the tolerance, all four follow the exact union, including
    // edges that were only slightly out.
    return holds ? bounds : unionOfBoxes (bounds, margin);
}

juce::Rectangle<float> resizedGroupBounds (juce::Rectangle<float> current, juce::Rectangle<float> requested,
                                           juce::Rectangle<float> extent) noexcept
{
    // With current x edges 0 and 300 and an extent from 50 to 250, dragging the left edge to 100
    // gives 50 to 300: the extent stops the left edge and the right edge stays.
    const auto requestedRight = requested.getX() + requested.getWidth();
    const auto requestedBottom = requested.getY() + requested.getHeight();

    // The size limit is measured from the edge that stays put: the unmoved far edge, or else the
    // members' extent.
    const auto farX = requestedRight == current.getX() + current.getWidth() ? requestedRight : extent.getRight();
    const auto farY = requestedBottom == current.getY() + current.getHeight() ? requestedBottom : extent.getBottom();

    // With the right edge fixed at 300000 the size limit is the tighter one, and left stops at
    // -100000 rather than -200000.
    const auto leftLimit = std::max (farX - groupSizeLimit, -groupPositionLimit);
    const auto topLimit = std::max (farY - groupSizeLimit, -groupPositionLimit);
    const auto left = requested.getX() < leftLimit ? leftLimit : std::min (requested.getX(), extent.getX());
    const auto top = requested.getY() < topLimit ? topLimit : std::min (requested.getY(), extent.getY());
    // Measured from the left edge already limited above, so left has to be settled first.
    const auto right =
        requestedRight < extent.getRight() ? extent.getRight() : std::min (requestedRight, left + groupSizeLimit);
    const auto bottom =
        requestedBottom < extent.getBottom() ? extent.getBottom() : std::min (requestedBottom, top + groupSizeLimit);

    // Left and top keep the opposite edge; right and bottom push the near edge along when they pass it.
    auto result = extent;
    result.setLeft (left);
    result.setTop (top);
    result.setRight (right);
    result.setBottom (bottom);
    return result;
}

void fitRestoredModuleIntoGroup (Patch& patch, std::int32_t moduleId)
{
    auto* group = groupOfModule (patch, moduleId);
    auto* module = findModule (patch, moduleId);
    if (group == nullptr || module == nullptr)
        return;

    const auto height = moduleBox (*module).getHeight();
    auto inner = groupInnerArea (*group);
    // A group may lie higher than a module may, so the module's own limit can replace the inner
    // top.
    const auto top = std::max (inner.getY(), -modulePositionLimit);

    if (top + height > inner.getBottom())
    {
        // For an untitled group at y 0 with height 100 and a panel 80 high, top is 24, the bottom
        // becomes 128 and the inner area then ends at 104, just below the panel.
        const auto bottom = top + height + groupMargin;
        group->y = std::min (group->y, bottom);
        group->height = std::max (bottom - group->y, 0.0f);
        inner = groupInnerArea (*group);
    }

    if (module->y < top)
        module->y = top;
    else
        module->y = std::min ({module->y, std::max (inner.getBottom() - height, top), modulePositionLimit});
}
} // namespace tessivane
