/*
 * Builds the document from the modules outward: the mixers come first, and the cables, groups,
 * macro targets and snapshots then refer to them by number or by snapshot key. Module ids run from
 * 1 in the order of the vector, so id - 1 is a module's index throughout. Since every module is
 * the same kind with the same inputs, the first one's parameter count holds for all of them. The
 * totals come from the limit constants, so the document grows or shrinks with them.
 */
#pragma once

// The largest patch document every read limit allows: 128 eight-input CV Mixers, 256 cables, 128 groups,
// 128 performance elements, 12,288 macro targets with 12,288 value-list entries and 64 full snapshots.
// For the patch file's tests and the benchmark of reading it.

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/DocumentState.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "patchfile/DocumentAllowance.h"

namespace tessivane::test
{
// CV Mixers at their largest: eight inputs, every parameter continuous.
inline constexpr int mixerExtraInputs = 6;
inline constexpr int mixerInputs = 8;
// Whole division: a remainder would leave the document short of its target limit, never over it.
inline constexpr int targetsPerMacro = documentMacroTargets / macroSlotCount;
inline constexpr int fullValueList = maxMacroValueListNumbers;

inline Module largestMixer (int id)
{
    // A grid of 16 columns, 500 by 400 apart: id 1 is in column 1 of row 0, id 16 in column 0 of
    // row 1.
    auto module = makeCatalogueModule (id, kinds::cvMixer, (float)(id % 16) * 500.0f, (float)(id / 16) * 400.0f);
    module.extraInputs = mixerExtraInputs;
    // A new random key for each module keeps its entries apart in a snapshot's map, which is keyed
    // by it; it also makes two built documents differ.
    module.snapshotKey = juce::Uuid();
    return module;
}

inline Cable cable (int fromModule, int toModule, int input)
{
    return {{fromModule, 0, true}, {toModule, input, false}, false};
}

// Chains forward only, so no cable closes a loop.
inline std::vector<Cable> mostCables()
{
    std::vector<Cable> cables;
    // The step is the distance between the two modules and also picks the input, so no input gets
    // two cables. With 128 modules and 256 cables, step 1 gives 127 cables into input 0, step 2
    // gives 126 into input 1, and step 3 adds the last 3 into input 2.
    for (int step = 1; (int)cables.size() < maxCablesPerPatch; ++step)
        for (int from = 1; from + step <= maxModulesPerPatch && (int)cables.size() < maxCablesPerPatch; ++from)
            cables.push_back (cable (from, from + step, step - 1));
    return cables;
}

// Spreads the numbers evenly from the parameter's minimum at the first entry to its maximum at the
// last, with the flag on at even entries. Dividing by one less than the length is what makes the
// last entry land on the maximum.
inline void giveFullValueList (MacroTarget& target, const Parameter& parameter)
{
    target.values.mode = MacroValueList::switchedOn;
    for (int i = 0; i < fullValueList; ++i)
    {
        const auto number =
            parameter.minimum + (parameter.maximum - parameter.minimum) * (float)i / (fullValueList - 1);
        target.values.numbers.push_back ({number, i % 2 == 0});
    }
}

// Every macro drives its share of the targets a document may hold; the first targets carry full value
// lists until the value-list allowance is used up.
inline void fillMacros (Patch& patch)
{
    // Needs the modules in place already, as front() on an empty vector is undefined.
    const auto parametersPerModule = (int)definitionOf (patch.modules.front()).parameters.size();
    const auto pairs = maxModulesPerPatch * parametersPerModule;
    int entries = 0;
    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        auto& macro = patch.macros[(size_t)slot];
        macro.name = "Macro " + juce::String (slot);
        for (int t = 0; t < targetsPerMacro; ++t)
        {
            // Numbers every module and parameter pair in one row and wraps at its end. If a module
            // had 10 parameters, pair 25 would be parameter 5 of module 3.
            const auto pair = (slot * targetsPerMacro + t) % pairs;
            auto& target = macro.targets.emplace_back();
            target.module = 1 + pair / parametersPerModule;
            target.parameter = pair % parametersPerModule;
            target.range = {0.0f, 1.0f};
            // A list is given whole or not at all, so the total cannot pass the allowance.
            if (entries + fullValueList <= documentValueListEntries)
            {
                const auto& module = patch.modules[(size_t)target.module - 1];
                giveFullValueList (target, definitionOf (module).parameters[(size_t)target.parameter]);
                entries += fullValueList;
            }
        }
    }
}

inline DocumentState largestState()
{
    DocumentState state;
    auto& patch = state.patch;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (largestMixer (id));
    patch.cables = mostCables();

    for (int id = 1; id <= maxModulesPerPatch; ++id)
    {
        const auto& module = patch.modules[(size_t)id - 1];
        // Each group holds one module. At 480 by 380 it is smaller than the grid spacing, so
        // neighbouring groups do not overlap.
        patch.groups.push_back (
            {id, {id}, module.x - 10.0f, module.y - 10.0f, 480.0f, 380.0f, "Group " + juce::String (id), id % 8});
    }

    for (int id = 1; id <= maxPerformanceElements; ++id)
    {
        PerformanceElement panel;
        panel.id = id;
        panel.x = (float)id * 10.0f;
        panel.width = 600.0f;
        panel.height = 600.0f;
        patch.performanceElements.push_back (panel);
    }

    fillMacros (patch);

    for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
    {
        // A separate object for each slot, so no two slots share their contents. Macro positions
        // cycle through 0.0 to 1.0 in tenths: slot 3, macro 9 gives 12 % 11 = 1, so 0.1.
        auto snapshot = std::make_shared<SnapshotParameters>();
        for (int macro = 0; macro < macroSlotCount; ++macro)
            snapshot->macroPositions[macro] = (float)((slot + macro) % 11) / 10.0f;
        for (const auto& module : patch.modules)
            for (const auto& parameter : definitionOf (module).parameters)
                snapshot->moduleParameters[module.snapshotKey][parameter.id] = parameter.defaultValue;
        state.snapshots[(size_t)slot] = snapshot;
        state.snapshotNames[(size_t)slot] = "Snapshot " + juce::String (slot);
    }
    return state;
}
} // namespace tessivane::test
