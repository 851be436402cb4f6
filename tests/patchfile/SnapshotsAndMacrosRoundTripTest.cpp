/*
 * Builds one document state that fills macros, macro targets, a meter and the snapshots with
 * varied values, sends it through writing and reading, and compares the result with the original.
 * The values are derived from slot numbers by small moduli, so neighbouring slots differ and a
 * mix-up between them shows. fullState works in a fixed order: modules, then their keys, then
 * macros, whose targets look the modules up, then snapshots, whose maps use the keys. A last check
 * writes the read state again and expects identical text.
 */
#include "MacroPatchTestSupport.h"
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::snapshots_and_macros_round_trip_test
{
namespace
{
struct Candidate
{
    // Counts from 1 like the module ids, so targetFor subtracts 1 to index patch.modules;
    // parameter counts from 0.
    int module;
    int parameter;
};

// Parameters a macro may drive in the patch below; none of them is a rate whose macro value the
// reader would take from the module again.
const std::vector<Candidate> candidates{{1, 1}, {1, 2}, {1, 5}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5},
                                        {2, 6}, {2, 7}, {2, 8}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
                                        {4, 0}, {4, 1}, {4, 2}, {4, 4}, {4, 5}, {5, 0}, {5, 1}};

void giveValueList (MacroTarget& target, const Parameter& parameter, int seed)
{
    auto& list = target.values;
    list.mode = seed % 3 == 0 ? MacroValueList::switchedOff : MacroValueList::switchedOn;
    if (parameter.integer || !parameter.choices.isEmpty())
    {
        const auto first = (int)parameter.minimum;
        // The end of a range is exclusive. With a minimum of 0 and a maximum of 2 this selects 0
        // and 2, and the gap at 1 keeps two separate ranges to store.
        list.selectedRanges.addRange ({first, first + 1});
        if ((int)parameter.maximum >= first + 2)
            list.selectedRanges.addRange ({first + 2, first + 3});
    }
    else
    {
        list.numbers = {{parameter.minimum, seed % 2 == 0},
                        {(parameter.minimum + parameter.maximum) / 2.0f, true},
                        {parameter.maximum, false}};
    }
}

MacroTarget targetFor (const Patch& patch, int slot, int j)
{
    // A slot has at most three targets, so stepping by 3 gives them neighbouring entries and no
    // parameter twice. The index wraps at the 25 entries: slot 8 with j = 1 gives 25 % 25 = 0, the
    // first candidate again.
    const auto& candidate = candidates[(size_t)(slot * 3 + j) % candidates.size()];
    MacroTarget target;
    target.module = candidate.module;
    target.parameter = candidate.parameter;
    // The start stays within 0 to 0.4 and the end within 0.7 to 1, so a range is never empty or
    // reversed. Slot 5 with j = 2 gives 0.2 to 0.8.
    target.range = {(float)((slot + j) % 5) / 10.0f, 1.0f - (float)((slot * j) % 4) / 10.0f};
    target.inverted = (slot + j) % 2 == 1;
    target.unipolarAmount = candidate.module == 1 && candidate.parameter == 1 && slot % 2 == 0;
    const auto& module = patch.modules[(size_t)candidate.module - 1];
    if (slot % 4 == 1)
        giveValueList (target, definitionOf (module).parameters[(size_t)candidate.parameter], slot + j);
    return target;
}

DocumentState fullState()
{
    DocumentState state;
    auto& patch = state.patch;
    patch.modules = {makeCatalogueModule (1, kinds::lfo, 0, 0), makeCatalogueModule (2, kinds::advancedMixer, 400, 0),
                     makeCatalogueModule (3, kinds::cvMixer, 800, 0),
                     makeCatalogueModule (4, kinds::pitchShifter, 1200, 0),
                     makeCatalogueModule (5, kinds::vca, 1600, 0)};
    patch.modules[1].extraInputs = 2;
    patch.modules[2].extraInputs = 2;
    // The snapshots below file their values under these keys, so the keys must be set first and
    // must differ between modules.
    for (auto& module : patch.modules)
        module.snapshotKey = juce::Uuid();

    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        auto& macro = patch.macros[(size_t)slot];
        macro.name = slot % 5 == 0 ? juce::String() : "Macro " + juce::String (slot);
        macro.value = (float)slot / 63.0f;
        for (int j = 0; j < 1 + slot % 3; ++j)
            macro.targets.push_back (targetFor (patch, slot, j));
        patch.macroMidiCC[(size_t)slot] = slot % 2 == 0 ? slot : -1;
        if (slot % 3 == 0)
            patch.performancePlacement[(size_t)slot] = juce::Point<float> ((float)slot * 10.5f, -(float)slot);
        auto& look = patch.macroAppearance[(size_t)slot];
        look.uiColour = slot % 7 == 0 ? 0u : 0x05000000u + (std::uint32_t)slot;
        look.knobStyle = slot % 5;
        look.controlLayout = slot % 3;
        look.controlSize = slot % 3;
        look.showLabel = slot % 2 == 0;
        patch.macroOrder[(size_t)slot] = macroSlotCount - 1 - slot;
    }
    // The loop gave each slot at least one target (1 + slot % 3), so no macro is empty here.
    patch.initialEmptyMacro = -1;

    PerformanceElement meter;
    meter.id = 7;
    meter.kind = PerformanceElementKind::stereoBarMeter;
    meter.width = 200.0f;
    meter.height = 300.0f;
    meter.connection = {2, 0, 1};
    meter.text = "Label"; // a meter's text is not stored; this is what reading gives it
    patch.performanceElements.push_back (meter);

    for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
    {
        auto snapshot = std::make_shared<SnapshotParameters>();
        // The modulo wraps the second position, so slot 63 pairs macro 63 with macro 0.
        snapshot->macroPositions = {{slot, (float)slot / 63.0f}, {(slot + 1) % 64, 0.5f}};
        for (const auto& module : patch.modules)
        {
            auto& values = snapshot->moduleParameters[module.snapshotKey];
            const auto& parameters = definitionOf (module).parameters;
            // The stride is 1, 2 or 3 depending on the slot, so many snapshots hold only some of a
            // module's parameters, and reading must not fill in the rest.
            for (size_t p = 0; p < parameters.size(); p += 1 + (size_t)slot % 3)
                values[parameters[p].id] = parameters[p].minimum + (float)slot * 0.01f;
        }
        state.snapshots[(size_t)slot] = snapshot;
        state.snapshotNames[(size_t)slot] = slot % 4 == 0 ? juce::String() : "Snap " + juce::String (slot);
    }
    state.selectedSnapshot = 17;
    return state;
}

TEST (SnapshotsAndMacros, FullPatchRoundTripsEqual)
{
    const auto state = fullState();
    const auto read = test::roundTrip (state);

    test::expectSameMacros (state.patch, read.patch);
    test::expectSamePerformanceElements (state.patch, read.patch);
    for (size_t m = 0; m < state.patch.modules.size(); ++m)
        test::expectSameStoredModule (state.patch.modules[m], read.patch.modules[m]);

    EXPECT_EQ (read.selectedSnapshot, 17);
    for (size_t slot = 0; slot < (size_t)snapshotSlotsPerDocument; ++slot)
    {
        SCOPED_TRACE ("snapshot " + std::to_string (slot));
        // Stops the test on a missing snapshot, because the next lines dereference it.
        ASSERT_NE (read.snapshots[slot], nullptr);
        EXPECT_EQ (read.snapshots[slot]->moduleParameters, state.snapshots[slot]->moduleParameters);
        EXPECT_EQ (read.snapshots[slot]->macroPositions, state.snapshots[slot]->macroPositions);
        EXPECT_EQ (read.snapshotNames[slot], state.snapshotNames[slot]);
    }

    // What was read writes the same text again.
    EXPECT_EQ (writePatchXml (read, {})->toString(), writePatchXml (state, {})->toString());
}
} // namespace
} // namespace tessivane::snapshots_and_macros_round_trip_test
