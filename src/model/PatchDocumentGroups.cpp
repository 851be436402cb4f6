#include "model/PatchDocument.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/ModuleLookup.h"

#include <algorithm>
#include <set>

namespace tessivane
{
namespace
{
constexpr int groupColourCount = 8;
constexpr int maxGroupTitleLength = 128;
// Room for the title bar above a member: the group's top margin plus the bar itself.
constexpr float titleClearance = 48.0f;

// One line of at most 128 characters, as every caller must store it.
juce::String normaliseGroupTitle (const juce::String& text)
{
    return text.replaceCharacters ("\r\n\t", "   ").trim().substring (0, maxGroupTitleLength);
}

bool listsAny (const ModuleGroup& group, const std::vector<int>& moduleIds)
{
    return std::any_of (group.members.begin(), group.members.end(),
                        [&moduleIds] (int member)
                        { return std::find (moduleIds.begin(), moduleIds.end(), member) != moduleIds.end(); });
}

// A group that gains a title grows upwards so the title bar does not cover its members; its bottom
// edge stays.
void makeRoomForTitle (ModuleGroup& group, const Patch& patch)
{
    auto top = group.y;
    for (const auto member : group.members)
        if (const auto* module = findModule (patch, member))
            top = std::min (top, module->y - titleClearance);

    group.height = std::max (group.y + group.height - top, 0.0f);
    group.y = top;
}
} // namespace

int PatchDocument::groupModules (const std::vector<int>& moduleIds)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    if (moduleIds.empty() || patch.modules.empty())
        return 0;

    // A module that already has a group brings the whole group along. Member ids that name no module
    // (only a broken patch has them) are left behind.
    std::set<int> members, absorbed;
    for (const auto id : moduleIds)
    {
        if (findModule (patch, id) == nullptr)
            continue;

        members.insert (id);
        if (const auto* group = groupOfModule (patch, id))
        {
            absorbed.insert (group->id);
            for (const auto member : group->members)
                if (findModule (patch, member) != nullptr)
                    members.insert (member);
        }
    }

    if (members.empty())
        return 0;

    if (absorbed.size() == 1)
        if (const auto* existing = findGroup (patch, *absorbed.begin()); existing->members.size() == members.size())
            return existing->id;

    ModuleGroup group;
    group.id = firstFreeGroupId (patch);
    group.members.assign (members.begin(), members.end());
    setGroupBounds (group, groupExtentOfMembers (patch, group));

    applyEdit (
        [group, absorbed] (DocumentState& state)
        {
            auto& groups = state.patch.groups;
            groups.erase (std::remove_if (groups.begin(), groups.end(),
                                          [&absorbed] (const ModuleGroup& g) { return absorbed.count (g.id) != 0; }),
                          groups.end());
            groups.push_back (group);
        },
        true, 0);
    return group.id;
}

void PatchDocument::ungroupModules (const std::vector<int>& moduleIds)
{
    const juce::ScopedLock sl (lock);
    const auto& groups = live.patch.groups;
    if (moduleIds.empty() ||
        std::none_of (groups.begin(), groups.end(),
                      [&moduleIds] (const ModuleGroup& group) { return listsAny (group, moduleIds); }))
        return;

    // A group is dissolved whole, even when only some of its members were named.
    applyEdit (
        [moduleIds] (DocumentState& state)
        {
            auto& remaining = state.patch.groups;
            remaining.erase (std::remove_if (remaining.begin(), remaining.end(),
                                             [&moduleIds] (const ModuleGroup& group)
                                             { return listsAny (group, moduleIds); }),
                             remaining.end());
        },
        true, 0);
}

void PatchDocument::setGroupTitle (int groupId, juce::String title)
{
    title = normaliseGroupTitle (title);

    const juce::ScopedLock sl (lock);
    const auto* group = findGroup (live.patch, groupId);
    if (group == nullptr || group->title == title)
        return;

    applyEdit (
        [groupId, title] (DocumentState& state)
        {
            for (auto& target : state.patch.groups)
            {
                if (target.id != groupId)
                    continue;
                if (target.title.isEmpty() && title.isNotEmpty())
                    makeRoomForTitle (target, state.patch);
                target.title = title;
            }
        },
        true, 0);
}

void PatchDocument::setGroupColour (int groupId, int colour)
{
    const juce::ScopedLock sl (lock);
    const auto* group = findGroup (live.patch, groupId);
    if (group == nullptr || colour < 0 || colour >= groupColourCount || group->colour == colour)
        return;

    applyEdit (
        [groupId, colour] (DocumentState& state)
        {
            if (auto* target = findGroup (state.patch, groupId))
                target->colour = colour;
        },
        true, 0);
}
} // namespace tessivane
