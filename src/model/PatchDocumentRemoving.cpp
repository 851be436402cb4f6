/*
 * Removes modules from the live patch together with the group memberships, cables, macro targets
 * and performance connections that refer to them, and can close the gap a single module leaves
 * with new cables. removeModules works out the candidate cables while the old ones still exist,
 * then one edit first clears the modules away and then tries each candidate against validation.
 */
#include "model/PatchDocument.h"

#include "model/IndexRepair.h"
#include "model/ModuleLookup.h"
#include "model/PatchValidation.h"
#include "model/RemovalBridges.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tessivane
{
namespace
{
// Takes the modules out of the patch with everything that names them.
void removeFromPatch (Patch& patch, const std::set<int>& removed)
{
    const auto isRemoved = [&removed] (int id) { return removed.count (id) != 0; };

    for (auto& group : patch.groups)
        std::erase_if (group.members, isRemoved);
    // Runs after the members are erased, so that a group emptied by this removal goes too.
    std::erase_if (patch.groups, [] (const ModuleGroup& group) { return group.members.empty(); });

    std::erase_if (patch.modules, [&isRemoved] (const Module& module) { return isRemoved (module.id); });
    std::erase_if (patch.cables, [&isRemoved] (const Cable& cable)
                   { return isRemoved (cable.from.module) || isRemoved (cable.to.module); });

    // The range is as wide as int allows, so a macro target goes whatever parameter of the removed
    // module it points at.
    const juce::Range<int> everyParameter{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const auto id : removed)
        removeMacroTargets (patch, id, everyParameter, 0);

    for (auto& element : patch.performanceElements)
    {
        auto& connection = element.connection;
        if (isRemoved (connection.sourceModule))
        {
            // The element itself stays in the patch and only loses its source.
            connection.sourceModule = -1;
            connection.sourcePort = -1;
            connection.sourceRightPort = -1;
        }
    }
}

// Adds each bridge that the patch accepts. Across a removed Feedback Delay a bridge that closes a
// loop may carry the delay itself as a feedback cable.
void addBridges (Patch& patch, const std::vector<Cable>& bridges, bool acrossFeedbackDelay)
{
    // Bridges are tried one at a time on top of those already accepted, so an earlier bridge can
    // cause a later one to be refused. The candidate is the last cable throughout, which is why
    // back and pop_back reach it.
    for (const auto& bridge : bridges)
    {
        patch.cables.push_back (bridge);

        bool needsDelay = false;
        auto failure = validatePatch (patch, needsDelay);
        if (failure.isNotEmpty() && acrossFeedbackDelay && needsDelay)
        {
            patch.cables.back().feedback = true;
            failure = validatePatch (patch, needsDelay);
        }

        if (failure.isNotEmpty())
            patch.cables.pop_back();
    }
}
} // namespace

void PatchDocument::removeModules (const std::vector<int>& moduleIds, bool bridge)
{
    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    // Unknown ids are tolerated as long as one module exists. An empty list also returns here.
    if (std::none_of (moduleIds.begin(), moduleIds.end(),
                      [&patch] (int id) { return findModule (patch, id) != nullptr; }))
        return;

    // The gesture is ended only after that check, so a call that removes nothing leaves it
    // running.
    if (gestureStart.has_value())
        endGesture();

    // Only a single module leaves a gap that is clear to bridge.
    const auto single = moduleIds.size() == 1;
    // This must happen before the edit, which erases the cables the bridges are derived from. The
    // size counts entries, not distinct ids, so a list naming the same module twice gets no
    // bridges.
    const auto bridges = bridge && single ? bridgeCablesForRemoval (patch, moduleIds.front()) : std::vector<Cable>{};
    const auto* lone = single ? findModule (patch, moduleIds.front()) : nullptr;
    const auto acrossFeedbackDelay = lone != nullptr && lone->kind == kinds::feedbackDelay;

    applyEdit (
        [removed = std::set<int> (moduleIds.begin(), moduleIds.end()), bridges,
         acrossFeedbackDelay] (DocumentState& state)
        {
            removeFromPatch (state.patch, removed);
            addBridges (state.patch, bridges, acrossFeedbackDelay);
        },
        true, 0);
}
} // namespace tessivane
