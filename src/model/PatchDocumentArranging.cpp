/*
 * Tidies module layouts, either for a selection across the whole patch or for the members of one
 * group. Modules and groups become rectangular blocks, packLayoutBlocks arranges them relative to
 * a common origin, and findFreePlacement looks for an origin that clears the obstacles within the
 * position limits. The resulting positions and bounds collect in a LayoutChange, which is applied
 * as one edit after any open gesture has ended. Nothing in the live patch is touched while the
 * layout is being worked out.
 */
#include "model/PatchDocument.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/LayoutChange.h"
#include "model/LayoutPacking.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"

#include <algorithm>
#include <set>

namespace tessivane
{
namespace
{
using Point = juce::Point<float>;
using Rect = juce::Rectangle<float>;

// Space kept between a group's edge and its packed members on all four sides; the title bar height
// comes on top of it.
constexpr float groupMargin = 24.0f;

// Inside a group a member takes whichever is larger of its placement footprint and its box.
Rect memberFootprint (const Module& module)
{
    const auto footprint = moduleFootprint (module);
    const auto box = moduleBox (module);
    return {module.x, module.y, std::max (footprint.getWidth(), box.getWidth()),
            std::max (footprint.getHeight(), box.getHeight())};
}

// Where each module of an arrangement goes, relative to the cluster origin.
struct ModuleOffset
{
    // Module id, not a group id; members of a group block get their own entries.
    int id = 0;
    Point offset;
};

// The lowest and highest cluster origins that keep every module within the position limits.
std::pair<Point, Point> originLimits (const std::vector<ModuleOffset>& offsets)
{
    // Starts from the limits for a group and narrows them per module. A module at offset x 24
    // needs an origin between -modulePositionLimit - 24 and modulePositionLimit - 24. Widely
    // spread offsets can push lowest past highest, which means no origin fits.
    Point lowest{-groupPositionLimit, -groupPositionLimit};
    Point highest{groupPositionLimit, groupPositionLimit};
    for (const auto& entry : offsets)
    {
        lowest.x = std::max (lowest.x, -modulePositionLimit - entry.offset.x);
        lowest.y = std::max (lowest.y, -modulePositionLimit - entry.offset.y);
        highest.x = std::min (highest.x, modulePositionLimit - entry.offset.x);
        highest.y = std::min (highest.y, modulePositionLimit - entry.offset.y);
    }
    return {lowest, highest};
}

// Blocks start with the modules' current positions, and packing then replaces these with positions
// relative to the packed origin.
std::vector<LayoutBlock> memberBlocks (const std::vector<const Module*>& members)
{
    std::vector<LayoutBlock> blocks;
    for (const auto* member : members)
        blocks.push_back ({member->id, memberFootprint (*member), false});
    return blocks;
}

// Packed members sit inside their group's margins, below its title bar.
std::vector<ModuleOffset> offsetsInsideGroup (const std::vector<LayoutBlock>& packed, const ModuleGroup& group)
{
    // This inset must agree with groupSizeAround and with the block origin computed in
    // arrangeModules, or members would drift out of their margins.
    const Point inset{groupMargin, groupMargin + groupTitleBarHeight (group)};
    std::vector<ModuleOffset> offsets;
    for (const auto& block : packed)
        offsets.push_back ({block.id, block.bounds.getPosition() + inset});
    return offsets;
}

// The bounds of a group around members packed to `size`.
Point groupSizeAround (Point size, const ModuleGroup& group)
{
    // Members packed to 200 by 100 under a title bar of 20 give a group of 248 by 168.
    return {std::max (size.x + 2.0f * groupMargin, 0.0f),
            std::max (std::max (size.y + 2.0f * groupMargin, 0.0f) + groupTitleBarHeight (group), 0.0f)};
}

// Selected members of a group that keeps unselected ones are packed within its inner area, around
// the others.
void arrangeWithinGroup (const ModuleGroup& group, const std::vector<const Module*>& selected,
                         const std::vector<const Module*>& others, LayoutChange& change)
{
    // Packing rewrites the bounds in blocks, so from here on each block's position is an offset
    // from the shared origin.
    auto blocks = memberBlocks (selected);
    const auto packed = packLayoutBlocks (blocks);

    const auto inner = groupInnerArea (group);
    const Point lowest{std::max (-modulePositionLimit, inner.getX()), std::max (-modulePositionLimit, inner.getY())};
    // The packed area must end inside the inner area: with an inner right edge at 500 and a packed
    // width of 200, the origin can go no further right than 300.
    auto highest = inner.getBottomRight() - packed.size;
    for (const auto& block : blocks)
    {
        highest.x = std::min (highest.x, modulePositionLimit - block.bounds.getX());
        highest.y = std::min (highest.y, modulePositionLimit - block.bounds.getY());
    }

    std::vector<Rect> obstacles;
    for (const auto* other : others)
        obstacles.push_back (memberFootprint (*other));

    // Without a free spot no positions are recorded, and the selected members stay where they are.
    if (const auto origin = findFreePlacement (blocks, obstacles, packed.origin, lowest, highest))
        for (const auto& block : blocks)
            change.modulePositions.emplace_back (block.id, *origin + block.bounds.getPosition());
}

// The module as it would be after arrangeGroup's minimise request.
void applyMinimiseRequest (Module& module, bool minimized)
{
    // A visualizer expresses the request through visualizerGraphOnly and has its minimized flag
    // cleared either way, so a request can change both fields.
    if (module.kind == kinds::visualizer)
    {
        module.visualizerGraphOnly = minimized;
        module.minimized = false;
    }
    else
    {
        module.minimized = minimized;
    }
}
} // namespace

// Fully selected groups move as single blocks together with selected ungrouped modules. A partly
// selected group stays put, and its selected members are rearranged inside it.
void PatchDocument::arrangeModules (const std::vector<int>& moduleIds)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    // The set drops repeated ids, and counting over the patch's modules ignores unknown ones, so
    // passing the same module twice does not count as two.
    const std::set<int> selected (moduleIds.begin(), moduleIds.end());
    const auto isSelected = [&selected] (int id) { return selected.count (id) != 0; };

    if (std::count_if (patch.modules.begin(), patch.modules.end(),
                       [&isSelected] (const Module& module) { return isSelected (module.id); }) < 2)
        return;

    LayoutChange change;
    std::vector<LayoutBlock> topBlocks; // whole groups first, then single modules
    std::vector<Rect> topObstacles;
    std::map<int, std::vector<ModuleOffset>> memberOffsets; // per group block

    for (const auto& group : patch.groups)
    {
        std::vector<const Module*> chosen, others;
        for (const auto member : group.members)
            if (const auto* module = findModule (patch, member))
                (isSelected (member) ? chosen : others).push_back (module);

        // A group with no members fails this test too and becomes an obstacle below.
        if (others.empty() && !chosen.empty())
        {
            auto blocks = memberBlocks (chosen);
            const auto packed = packLayoutBlocks (blocks);
            memberOffsets[group.id] = offsetsInsideGroup (blocks, group);
            const auto size = groupSizeAround (packed.size, group);
            // The packed origin belongs to the members, so the group's corner lies up and to the
            // left. For an origin of 100, 100 and a title bar of 20 the corner is 76, 56, and the
            // inset of 24, 44 leads back to 100, 100.
            topBlocks.push_back ({group.id,
                                  {packed.origin.x - groupMargin,
                                   packed.origin.y - groupMargin - groupTitleBarHeight (group), size.x, size.y},
                                  true});
            continue;
        }

        // A group that stays put blocks the top level with its full bounds. Rearranging one
        // selected member alone would achieve nothing, hence the minimum of two.
        topObstacles.push_back (groupBounds (group));
        if (chosen.size() >= 2)
            arrangeWithinGroup (group, chosen, others, change);
    }

    for (const auto& module : patch.modules)
    {
        // Grouped modules were dealt with in the loop above, through their group.
        if (groupOfModule (patch, module.id) != nullptr)
            continue;
        if (isSelected (module.id))
            topBlocks.push_back ({module.id, moduleFootprint (module), false});
        else
            topObstacles.push_back (moduleFootprint (module));
    }

    if (!topBlocks.empty())
    {
        const auto packed = packLayoutBlocks (topBlocks);

        // Flattens the blocks to individual modules, because the position limits apply to each
        // module and not just to its group. A group and a module can share an id, so isGroup
        // decides how the id is read.
        std::vector<ModuleOffset> offsets;
        for (const auto& block : topBlocks)
        {
            const auto position = block.bounds.getPosition();
            if (!block.isGroup)
                offsets.push_back ({block.id, position});
            else
                for (const auto& member : memberOffsets[block.id])
                    offsets.push_back ({member.id, member.offset + position});
        }

        const auto [lowest, highest] = originLimits (offsets);
        // If no place is found the top-level blocks stay put, but rearrangements inside partly
        // selected groups are still applied.
        if (const auto origin = findFreePlacement (topBlocks, topObstacles, packed.origin, lowest, highest))
        {
            for (const auto& entry : offsets)
                change.modulePositions.emplace_back (entry.id, *origin + entry.offset);
            // Members and group bounds shift by the same origin, which keeps each group around its
            // modules.
            for (const auto& block : topBlocks)
                if (block.isGroup)
                    change.groupBounds.emplace_back (block.id, block.bounds + *origin);
        }
    }

    // Leaving here avoids an empty undo step and keeps a gesture in progress open.
    if (!change.changes (patch))
        return;

    // An arrangement is an undo step of its own, never part of a drag still in progress.
    if (gestureStart.has_value())
        endGesture();
    applyEdit ([change = std::move (change)] (DocumentState& state) { change.applyTo (state.patch); }, false, 0);
}

// Packs all members of a group, optionally minimising or restoring them, and resizes the group to
// fit. An empty minimize leaves the members' state alone.
void PatchDocument::arrangeGroup (int groupId, const std::vector<int>& memberIds, std::optional<bool> minimize)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    const auto* group = findGroup (patch, groupId);
    // The list must match the group's members exactly, order included, so a request based on
    // outdated membership does nothing.
    if (group == nullptr || memberIds.empty() || memberIds != group->members)
        return;

    bool minimiseChanges = false;
    std::vector<LayoutBlock> blocks;
    for (const auto id : memberIds)
    {
        const auto* module = findModule (patch, id);
        if (module == nullptr)
            return;

        // The request is tried on a copy so that packing uses the size the module will have
        // afterwards, while the live module stays untouched until the edit.
        auto arranged = *module;
        if (minimize.has_value())
        {
            applyMinimiseRequest (arranged, *minimize);
            minimiseChanges = minimiseChanges || arranged.minimized != module->minimized ||
                              arranged.visualizerGraphOnly != module->visualizerGraphOnly;
        }
        blocks.push_back ({id, memberFootprint (arranged), false});
    }

    const auto packed = packLayoutBlocks (blocks);
    const auto offsets = offsetsInsideGroup (blocks, *group);
    const auto size = groupSizeAround (packed.size, *group);

    const auto [lowest, highest] = originLimits (offsets);
    // Crossed limits mean the members cannot all fit within range. This also has to precede
    // jlimit, which needs its lower bound not to exceed its upper one.
    if (lowest.x > highest.x || lowest.y > highest.y)
        return;

    // The group keeps its current corner if that is allowed; otherwise it moves to the nearest
    // permitted position.
    const Point desired{juce::jlimit (lowest.x, highest.x, group->x), juce::jlimit (lowest.y, highest.y, group->y)};

    std::vector<Rect> obstacles;
    for (const auto& other : patch.groups)
        if (&other != group)
            obstacles.push_back (groupBounds (other));
    for (const auto& module : patch.modules)
        if (groupOfModule (patch, module.id) == nullptr)
            obstacles.push_back (moduleFootprint (module));

    // The block sits at 0, 0, so the origin found is directly the group's new top left corner.
    const std::vector<LayoutBlock> groupBlock{{groupId, {0.0f, 0.0f, size.x, size.y}, true}};
    // When no free spot exists, the group is arranged at the desired position anyway, even if it
    // overlaps something there.
    const auto origin = findFreePlacement (groupBlock, obstacles, desired, lowest, highest).value_or (desired);

    LayoutChange change;
    change.groupBounds.emplace_back (groupId, Rect (origin.x, origin.y, size.x, size.y));
    for (const auto& entry : offsets)
        change.modulePositions.emplace_back (entry.id, origin + entry.offset);

    // The minimise state is tracked separately from the LayoutChange, so a request that leaves the
    // layout the same must still go through.
    if (!minimiseChanges && !change.changes (patch))
        return;

    if (gestureStart.has_value())
        endGesture();
    // The edit carries ids and looks the modules up again in the state it is given, instead of
    // keeping pointers into the patch. Layout and minimise state change together in one edit.
    applyEdit (
        [change = std::move (change), memberIds, minimize] (DocumentState& state)
        {
            change.applyTo (state.patch);
            if (minimize.has_value())
                for (const auto id : memberIds)
                    if (auto* module = findModule (state.patch, id))
                        applyMinimiseRequest (*module, *minimize);
        },
        false, 0);
}
} // namespace tessivane
