/*
 * Moves, resizes, restacks and minimises modules and groups. The two drag methods add the whole
 * offset to positions noted when the drag began, so repeated calls do not build up error. They
 * first narrow an OffsetRange with the limits of what is dragged, clamp the offset once, and
 * collect the resulting positions and bounds in a LayoutChange that goes in as a single edit.
 * Resizing a group also uses a LayoutChange, while restacking and minimising edit the state
 * directly. Everything is checked under the lock, and a call that would change nothing makes no
 * edit.
 */
#include "model/PatchDocument.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/LayoutChange.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/ModuleStacking.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using Point = juce::Point<float>;
using Rect = juce::Rectangle<float>;

// Callers test this before clamping, because every comparison with NaN is false and a NaN offset
// would pass through OffsetRange::clamp into the positions.
bool isFinite (Point p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}

Point perAxisMax (Point a, Point b) noexcept
{
    return {std::max (a.x, b.x), std::max (a.y, b.y)};
}

Point perAxisMin (Point a, Point b) noexcept
{
    return {std::min (a.x, b.x), std::min (a.y, b.y)};
}

// The offsets a drag may take: low when the request lies below, otherwise at most high.
struct OffsetRange
{
    Point low;
    Point high;

    void keepWithin (Point lowest, Point highest) noexcept
    {
        // Limits only ever narrow the range, so the order in which modules add theirs does not
        // matter. Limits that conflict leave low above high, which isEmpty reports.
        low = perAxisMax (low, lowest);
        high = perAxisMin (high, highest);
    }

    // A module at `start` stays on the board.
    void keepOnBoard (Point start) noexcept
    {
        // Subtracting the start turns board limits into offset limits: a module starting at x =
        // 100 may move right by 100 less than the limit and left by 100 more.
        keepWithin (Point (-modulePositionLimit, -modulePositionLimit) - start,
                    Point (modulePositionLimit, modulePositionLimit) - start);
    }

    bool isEmpty() const noexcept { return high.x < low.x || high.y < low.y; }

    Point clamp (Point offset) const noexcept
    {
        // Unlike std::clamp, this is defined even when the ends have crossed: with low 5 and high
        // 3, a request of 4 gives 5 and a request of 6 gives 3.
        return {offset.x < low.x ? low.x : std::min (offset.x, high.x),
                offset.y < low.y ? low.y : std::min (offset.y, high.y)};
    }
};

// The module's box may go only as far as its group, grown to hold it, stays within 400000 a side.
void keepGroupWithinSizeLimit (OffsetRange& range, const ModuleGroup& reference, const Module& module, Point start)
{
    const auto inner = groupInnerArea (reference);
    const auto box = moduleBox (module);
    // Slack is how much the group may still grow on each axis. It is allowed on either side of the
    // inner area, hence twice in the span. With slack 100, inner x 20 and width 300, a box 50 wide
    // starting at 40 may have its left edge between -80 and 370, which is an offset from -120 to
    // 330. A group already over the limit has negative slack, so the span is kept from going below
    // zero.
    const Point slack{groupSizeLimit - reference.width, groupSizeLimit - reference.height};
    const auto lowest = inner.getPosition() - slack;
    const Point span{std::max (2.0f * slack.x + inner.getWidth(), 0.0f),
                     std::max (2.0f * slack.y + inner.getHeight(), 0.0f)};
    range.keepWithin (lowest - start, lowest + span - Point (box.getWidth(), box.getHeight()) - start);
}

// Null means the module is not part of the drag. The pointer leads into the change's own list, so
// do not add positions while holding it.
const Point* findPosition (const LayoutChange& change, int moduleId) noexcept
{
    for (const auto& [id, position] : change.modulePositions)
        if (id == moduleId)
            return &position;
    return nullptr;
}
} // namespace

void PatchDocument::moveModules (const std::map<int, juce::Point<float>>& startPositions, juce::Point<float> offset,
                                 bool)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    if (!isFinite (offset) || startPositions.empty() || patch.modules.empty())
        return;

    // Groups are measured against their bounds when the drag began, so a member dragged out and back
    // leaves its group as it was.
    const auto referenceOf = [this] (const ModuleGroup& group)
    {
        // Outside a gesture, or for a group that did not exist when it began, the live bounds
        // serve as the reference.
        if (gestureStart.has_value())
            if (const auto* atStart = findGroup (gestureStart->patch, group.id))
                return groupFrame (groupBounds (*atStart), atStart->title);
        return groupFrame (groupBounds (group), group.title);
    };

    OffsetRange range{{-groupPositionLimit, -groupPositionLimit}, {groupPositionLimit, groupPositionLimit}};
    LayoutChange change;
    change.modulePositions.reserve (startPositions.size());
    std::vector<ModuleGroup> references; // bounds and titles only

    for (const auto& [id, start] : startPositions)
    {
        const auto* module = findModule (patch, id);
        // An unknown module or unusable start is skipped and the others still move, whereas
        // moveGroup gives up entirely in that case.
        if (module == nullptr || !isFinite (start))
            continue;

        change.modulePositions.emplace_back (id, start);
        range.keepOnBoard (start);

        const auto* group = groupOfModule (patch, id);
        if (group == nullptr)
            continue;

        // Dragged modules of one group share a single reference, so the group is measured once.
        auto reference = std::find_if (references.begin(), references.end(),
                                       [group] (const ModuleGroup& noted) { return noted.id == group->id; });
        if (reference == references.end())
        {
            references.push_back (referenceOf (*group));
            // The frame is built from bounds and a title alone; the id is added because the
            // searches here and further down match on it.
            references.back().id = group->id;
            // Taken again because push_back may have moved the vector's storage.
            reference = references.end() - 1;
        }
        keepGroupWithinSizeLimit (range, *reference, *module, start);
    }

    // Rather than move part of the way, a drag with no room on an axis does nothing.
    if (change.modulePositions.empty() || range.isEmpty())
        return;

    // One offset serves all dragged modules, so they keep their arrangement: starts at 0 and 50
    // with a request of 100 and room for 80 end at 80 and 130.
    const auto moved = range.clamp (offset);
    for (auto& entry : change.modulePositions)
        entry.second += moved;

    // Groups grow to hold their members where they now are, never shrinking below their start.
    for (const auto& group : patch.groups)
    {
        const auto reference = std::find_if (references.begin(), references.end(),
                                             [&group] (const ModuleGroup& noted) { return noted.id == group.id; });
        if (reference == references.end())
            continue;

        // Each member widens the result of the one before. Members that are not being dragged
        // count too, at their live positions, so the group keeps holding them.
        auto bounds = groupBounds (*reference);
        for (const auto member : group.members)
        {
            const auto* module = findModule (patch, member);
            if (module == nullptr)
                continue;
            const auto* position = findPosition (change, member);
            const auto box =
                moduleBox (*module).withPosition (position != nullptr ? *position : Point (module->x, module->y));
            bounds = boundsHoldingMargin (bounds, groupMarginRectangle (group, box));
        }
        change.groupBounds.emplace_back (group.id, bounds);
    }

    // Once a drag is pinned at a limit, pulling further gives the same layout again, and this
    // stops it from becoming another edit.
    if (!change.changes (patch))
        return;

    applyEdit ([change = std::move (change)] (DocumentState& state) { change.applyTo (state.patch); }, false, 0);
}

void PatchDocument::moveGroup (int groupId, juce::Rectangle<float> startBounds,
                               const std::map<int, juce::Point<float>>& startPositions, juce::Point<float> offset)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    const auto* group = findGroup (patch, groupId);
    if (group == nullptr || !isFinite (offset))
        return;

    // Resized since the drag began: the start values describe another group.
    if (group->width != startBounds.getWidth() || group->height != startBounds.getHeight())
        return;

    const auto startPosition = startBounds.getPosition();
    OffsetRange range{Point (-groupPositionLimit, -groupPositionLimit) - startPosition,
                      Point (groupPositionLimit, groupPositionLimit) - startPosition};
    const auto frame = groupFrame (startBounds, group->title);

    LayoutChange change;
    change.modulePositions.reserve (group->members.size());
    for (const auto member : group->members)
    {
        const auto entry = startPositions.find (member);
        const auto* module = findModule (patch, member);
        // Every member needs a finite start position that lies inside the group's starting frame.
        // One failure abandons the move before anything is edited, as moving the rest would tear
        // the group apart.
        if (entry == startPositions.end() || module == nullptr || !isFinite (entry->second) ||
            !isInsideGroup (frame, moduleBox (*module).withPosition (entry->second)))
            return;

        range.keepOnBoard (entry->second);
        change.modulePositions.emplace_back (member, entry->second);
    }

    const auto moved = range.clamp (offset);
    const auto bounds = startBounds + moved;
    // Compared with the live bounds, not the start, so dragging back to the origin still counts as
    // a change.
    if (bounds == groupBounds (*group))
        return;

    for (auto& entry : change.modulePositions)
        entry.second += moved;
    change.groupBounds.emplace_back (groupId, bounds);

    applyEdit ([change = std::move (change)] (DocumentState& state) { change.applyTo (state.patch); }, false, 0);
}

void PatchDocument::resizeGroup (int groupId, juce::Rectangle<float> bounds)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    const auto* group = findGroup (patch, groupId);
    if (group == nullptr || bounds == groupBounds (*group))
        return;

    // Testing the far edges also catches a width or height that is not finite, and sums that
    // overflow: an x of 3e38 plus a width of 3e38 is infinite as a float.
    if (!std::isfinite (bounds.getX()) || !std::isfinite (bounds.getY()) ||
        !std::isfinite (bounds.getX() + bounds.getWidth()) || !std::isfinite (bounds.getY() + bounds.getHeight()) ||
        bounds.getWidth() < 0.0f || bounds.getHeight() < 0.0f)
        return;

    if (std::any_of (group->members.begin(), group->members.end(),
                     [&patch] (int member) { return findModule (patch, member) == nullptr; }))
        return;

    const auto resized = resizedGroupBounds (groupBounds (*group), bounds, groupExtentOfMembers (patch, *group));
    // A second comparison is needed because a request that differs from the present bounds can
    // still resolve to them once the members' extent is taken into account.
    if (resized == groupBounds (*group))
        return;

    LayoutChange change;
    change.groupBounds.emplace_back (groupId, resized);
    applyEdit ([change = std::move (change)] (DocumentState& state) { change.applyTo (state.patch); }, false, 0);
}

void PatchDocument::reorderModules (const std::vector<int>& moduleIds, bool toFront)
{
    const juce::ScopedLock sl (lock);
    if (live.patch.modules.empty() || !restackingChangesOrder (live.patch.modules, moduleIds, toFront))
        return;

    applyEdit ([moduleIds, toFront] (DocumentState& state)
               { restackModules (state.patch.modules, moduleIds, toFront); },
               true, 0);
}

void PatchDocument::setMinimized (int moduleId, bool minimized)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr)
        return;

    // A Visualizer's compact form is its graph-only view; it changes nothing the engine plays.
    if (module->kind == kinds::visualizer)
    {
        // The plain minimized flag must be off as well. A Visualizer that has it set still gets an
        // edit, which clears it and stores the request in visualizerGraphOnly.
        if (!module->minimized && module->visualizerGraphOnly == minimized)
            return;

        applyModuleEdit (
            moduleId,
            [minimized] (Module& target, DocumentState& state)
            {
                target.visualizerGraphOnly = minimized;
                target.minimized = false;
                // Called after the flags are set, so the group is fitted to the form the module
                // now has.
                growGroupToFitModule (state.patch, target.id);
            },
            false, 0);
        return;
    }

    if (module->minimized == minimized)
        return;

    applyModuleEdit (
        moduleId,
        [minimized] (Module& target, DocumentState& state)
        {
            target.minimized = minimized;
            // Only restoring adjusts the group; minimising leaves its bounds as they are. The flag
            // has to be cleared first, so that the fit is made for the restored module.
            if (!minimized)
                fitRestoredModuleIntoGroup (state.patch, target.id);
        },
        true, 0);
}
} // namespace tessivane
