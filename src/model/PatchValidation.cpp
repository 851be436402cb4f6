/*
 * Checks a whole patch rule by rule and stops at the first broken one with its message. The size
 * limits come first, because tables used by later checks are sized by them. One ModuleIndex, built
 * from the modules, then serves the module, group, cable, macro and performance checks as their
 * lookup from id to position.
 */
#include "model/PatchValidation.h"

#include "model/GroupGeometry.h"
#include "model/ValidationSteps.h"
#include "tuning/ScalaTuning.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace validation
{
// Builds two lookups: a direct table for small ids and a list sorted by id for the rest. They are
// filled once, here, and do not follow later changes to the modules.
ModuleIndex::ModuleIndex (const std::vector<Module>& modulesToIndex)
    : modules (modulesToIndex)
{
    indexed = modules.size() <= (size_t)maxModulesPerPatch;
    if (!indexed)
        return; // too many to index: lookups fall back to scanning

    directPositions.fill (noModule);
    indexedCount = (int)modules.size();
    for (int position = 0; position < indexedCount; ++position)
    {
        const int id = modules[(size_t)position].id;
        sortedIds[(size_t)position] = {id, position};
        // The first module with an id keeps the slot, and positions stay below 128, so they fit a
        // byte. With ids 7, 3, 7 in the direct range, slot 7 holds position 0, not 2.
        if (id >= 0 && id < directIdCount && directPositions[(size_t)id] == noModule)
            directPositions[(size_t)id] = (std::uint8_t)position;
    }
    // Equal ids sort by position, so a lookup finds the first module with an id.
    std::sort (sortedIds.begin(), sortedIds.begin() + indexedCount);
}

// Returns the position of the first module with the id, or -1. The scan, the direct table and the
// binary search all keep that rule, so duplicate ids give the same answer on each path.
int ModuleIndex::positionOf (int id) const noexcept
{
    if (!indexed)
    {
        const auto found = std::find_if (modules.begin(), modules.end(), [id] (const Module& m) { return m.id == id; });
        return found == modules.end() ? -1 : (int)(found - modules.begin());
    }

    if (id >= 0 && id < directIdCount)
        return directPositions[(size_t)id] == noModule ? -1 : directPositions[(size_t)id];

    const auto end = sortedIds.begin() + indexedCount;
    // Pairs compare by id, then by position, and no position is below 0, so this lands on the
    // first entry with the id. With entries {5, 2} and {5, 9}, a search for 5 gives 2.
    const auto found = std::lower_bound (sortedIds.begin(), end, std::pair{id, 0});
    return found != end && found->first == id ? found->second : -1;
}

const Module* ModuleIndex::find (int id) const noexcept
{
    const int position = positionOf (id);
    return position < 0 ? nullptr : &modules[(size_t)position];
}

namespace
{
bool isValidGroupBounds (const ModuleGroup& group)
{
    // The smallest group still holds its 24-unit margins around a module.
    constexpr float widthFloor = 48.0f;
    constexpr float heightFloor = 72.0f;

    // The floors are exclusive and the size limits inclusive: a width of exactly 48 fails, one
    // equal to groupSizeLimit passes. A NaN size fails as well, since its comparisons are false.
    return isInRange (group.x, -groupPositionLimit, groupPositionLimit) &&
           isInRange (group.y, -groupPositionLimit, groupPositionLimit) && group.width > widthFloor &&
           group.width <= groupSizeLimit && group.height > heightFloor && group.height <= groupSizeLimit;
}

// Judges the record by itself; whether its members exist and belong to no other group is checked
// in validateGroups.
bool isValidGroupRecord (const ModuleGroup& group)
{
    constexpr int titleLimit = 128;
    constexpr int colourCount = 8;

    return group.id >= 1 && group.id <= maxObjectId && !group.members.empty() && group.title.length() <= titleLimit &&
           group.colour >= 0 && group.colour < colourCount && isValidGroupBounds (group);
}
} // namespace

juce::String validateGroups (const Patch& patch, const ModuleIndex& index)
{
    // Groups have at least one member and share none, so a valid patch cannot hold more groups
    // than modules. Testing this first also bounds the pairwise id comparison below.
    if (patch.groups.size() > patch.modules.size())
        return "Too many module groups.";

    // One bit per module position, kept across all groups, so a module listed twice is caught
    // within one group and between two. The module count must have been checked before, or a
    // position could lie past the last bit.
    std::bitset<maxModulesPerPatch> grouped;

    for (size_t g = 0; g < patch.groups.size(); ++g)
    {
        const auto& group = patch.groups[g];
        // Compares with earlier groups only, so a group never meets itself. With ids 4, 9, 4 the
        // third group fails.
        const bool repeatedId = std::any_of (patch.groups.begin(), patch.groups.begin() + (std::ptrdiff_t)g,
                                             [&] (const ModuleGroup& earlier) { return earlier.id == group.id; });
        if (repeatedId || !isValidGroupRecord (group))
            return "Invalid module group.";

        for (const int member : group.members)
        {
            const int position = index.positionOf (member);
            if (position < 0 || grouped[(size_t)position])
                return "Invalid or repeated group member.";
            grouped.set ((size_t)position);
        }
    }
    return {};
}
} // namespace validation

namespace
{
juce::String validateTuning (const Patch& patch)
{
    auto frequencies = equalTemperamentFrequencies();
    const auto result = parseScalaTuning (patch.tuning, frequencies);
    return result.wasOk() ? juce::String() : result.getErrorMessage();
}
} // namespace

juce::String validatePatch (const Patch& patch, bool& needsDelay, CableSet* feedbackCables)
{
    // Both outputs are cleared before the first return, so a failure leaves nothing from an
    // earlier call.
    needsDelay = false;
    if (feedbackCables != nullptr)
        feedbackCables->reset();

    if (patch.modules.size() > (size_t)maxModulesPerPatch || patch.cables.size() > (size_t)maxCablesPerPatch)
        return "This patch is too large.";
    if (!validation::isInRange (patch.bpm, minPatchTempo, maxPatchTempo))
        return "Invalid tempo.";
    if (patch.voices < 1 || patch.voices > maxPatchVoices)
        return "Voice count must be 1-16.";

    if (auto message = validateTuning (patch); message.isNotEmpty())
        return message;
    const validation::ModuleIndex index (patch.modules);
    if (auto message = validation::validateModules (patch.modules, index); message.isNotEmpty())
        return message;

    if (auto message = validation::validateGroups (patch, index); message.isNotEmpty())
        return message;

    // Kept local because a later check can still fail after the cables have passed; the caller's
    // set then stays empty.
    CableSet loopCables;
    if (auto message = validation::validateCables (patch, index, needsDelay, loopCables); message.isNotEmpty())
        return message;

    // One set runs through all slots, carrying the targets seen in one over to the next.
    validation::MacroTargetSet seenTargets;
    for (int slot = 0; slot < macroSlotCount; ++slot)
        if (auto message = validation::validateMacroSlot (patch, slot, index, seenTargets); message.isNotEmpty())
            return message;

    if (auto message = validation::validateMacroTables (patch); message.isNotEmpty())
        return message;
    if (auto message = validation::validatePerformanceView (patch, index); message.isNotEmpty())
        return message;

    if (feedbackCables != nullptr)
        *feedbackCables = loopCables;
    return {};
}
} // namespace tessivane
