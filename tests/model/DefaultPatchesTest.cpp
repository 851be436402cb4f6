/*
 * Pins down the built-in patches: the effect default, the instrument voice and the starter patch.
 * Modules, positions and cables are compared with literal tables, so a change to one of those
 * layouts has to be repeated here. Other tests check rules behind the layouts: new modules take
 * catalogue defaults, macros start at their parameters' values, cables name real sockets, ids are
 * distinct and panels do not overlap.
 */
#include "model/DefaultPatches.h"
#include "catalogue/DefinitionLookup.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "model/VoiceTable.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::default_patches_test
{
namespace
{
Cable wire (int fromModule, int fromPort, int toModule, int toPort)
{
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, false};
}

struct Placed
{
    int id;
    Kind kind;
    float x;
    float y;
};

// Order counts: row n is compared with module n. The size check is an ASSERT because the loop
// indexes patch.modules once per row and would read past the end of a shorter list.
void expectModules (const Patch& patch, std::initializer_list<Placed> expected)
{
    ASSERT_EQ (patch.modules.size(), expected.size());
    size_t index = 0;
    for (const auto& placed : expected)
    {
        const auto& module = patch.modules[index++];
        SCOPED_TRACE (placed.id);
        EXPECT_EQ (module.id, placed.id);
        EXPECT_EQ (module.kind, placed.kind);
        EXPECT_EQ (module.x, placed.x);
        EXPECT_EQ (module.y, placed.y);
    }
}

// Every cable of a built-in patch must name sockets that exist and join an output to an input.
void expectCablesResolve (const Patch& patch)
{
    for (const auto& cable : patch.cables)
    {
        // Both pointers start as null for each cable and are set when a module has the wanted id,
        // so null after the loop means the cable names an id the patch lacks. The ASSERTs stop
        // there, before the pointers are dereferenced.
        const Module* from = nullptr;
        const Module* to = nullptr;
        for (const auto& module : patch.modules)
        {
            from = module.id == cable.from.module ? &module : from;
            to = module.id == cable.to.module ? &module : to;
        }
        ASSERT_NE (from, nullptr);
        ASSERT_NE (to, nullptr);
        EXPECT_TRUE (cable.from.output);
        EXPECT_FALSE (cable.to.output);
        EXPECT_NE (socketDefinition (*from, cable.from), nullptr) << "from " << cable.from.module;
        EXPECT_NE (socketDefinition (*to, cable.to), nullptr) << "to " << cable.to.module;
    }
}

TEST (DefaultPatches, CatalogueModuleTakesItsKindsDefaults)
{
    const auto module = makeCatalogueModule (7, kinds::multimodeFilter, 32.0f, 48.0f);
    const auto& parameters = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters;
    // With an empty list the first loop below would pass without comparing anything.
    ASSERT_FALSE (parameters.empty());
    EXPECT_EQ (module.id, 7);
    EXPECT_EQ (module.kind, kinds::multimodeFilter);
    EXPECT_EQ (module.x, 32.0f);
    EXPECT_EQ (module.y, 48.0f);
    for (size_t index = 0; index < parameters.size(); ++index)
        EXPECT_EQ (module.parameters[index], parameters[index].defaultValue) << index;
    // The array has room for more parameters than this kind defines; the slots left over must be
    // 0.
    for (size_t index = parameters.size(); index < module.parameters.size(); ++index)
        EXPECT_EQ (module.parameters[index], 0.0f) << index;
}

TEST (DefaultPatches, EffectDefaultPassesInputToOutputAtUnityGain)
{
    Patch patch;
    // This tempo and the oscillator below are not part of the default, so they show whether
    // makeDefaultPatch really overwrites its argument.
    patch.bpm = 90.0f;
    patch.modules.push_back (makeCatalogueModule (5, kinds::oscillator, 0.0f, 0.0f));
    makeDefaultPatch (patch);

    expectModules (patch, {{1, kinds::audioInput, 0.0f, 0.0f}, {2, kinds::audioOutput, 416.0f, 0.0f}});
    EXPECT_EQ (patch.modules[1].parameters[0], 0.0f); // Level in dB, whatever the edition's default
    EXPECT_EQ (patch.cables, (std::vector<Cable>{wire (1, 0, 2, 0), wire (1, 1, 2, 1)}));
    EXPECT_EQ (patch.bpm, 120.0f) << "the patch passed in is replaced, not merged";
    EXPECT_EQ (patch.initialEmptyMacro, 0);
    expectCablesResolve (patch);
}

TEST (DefaultPatches, InstrumentPatchIsAnEightModuleVoice)
{
    const auto patch = makeInstrumentPatch();
    expectModules (patch, {{1, kinds::midiIn, 0.0f, 0.0f},
                           {2, kinds::oscillator, 416.0f, 0.0f},
                           {3, kinds::multimodeFilter, 832.0f, 0.0f},
                           {4, kinds::vca, 1248.0f, 0.0f},
                           {5, kinds::lfo, 0.0f, 560.0f},
                           {6, kinds::adsrEnvelope, 432.0f, 560.0f},
                           {7, kinds::tapeEcho, 960.0f, 560.0f},
                           {8, kinds::audioOutput, 1456.0f, 560.0f}});
    // The order of the list is fixed too. Audio runs through modules 2, 3, 4, 7 and 8, and the
    // echo's output 0 feeds both channels of the Audio Output. Output 1 of MIDI In triggers
    // envelope 6, which drives input 1 of the VCA.
    EXPECT_EQ (patch.cables, (std::vector<Cable>{wire (1, 0, 2, 0), wire (1, 1, 6, 0), wire (2, 0, 3, 0),
                                                 wire (3, 0, 4, 0), wire (6, 0, 4, 1), wire (5, 0, 3, 1),
                                                 wire (4, 0, 7, 0), wire (7, 0, 8, 0), wire (7, 0, 8, 1)}));
    expectCablesResolve (patch);

    // The voice uses catalogue defaults throughout. A module's position has no influence on its
    // parameters, so 0, 0 will do for the comparison.
    for (const auto& module : patch.modules)
        EXPECT_EQ (module.parameters, makeCatalogueModule (module.id, module.kind, 0, 0).parameters) << module.id;
}

TEST (DefaultPatches, InstrumentMacrosStartWhereTheirParametersAre)
{
    const auto patch = makeInstrumentPatch();
    struct Expected
    {
        int module;
        int parameter;
        float value;
    };
    // Module 3 is the filter and module 7 the Tape Echo. The values are macro positions from 0 to
    // 1, not plain units such as Hz.
    const Expected expected[] = {{3, 0, 0.693f}, {3, 1, 0.28f}, {7, 2, 0.25f}};

    for (int slot = 0; slot < 3; ++slot)
    {
        SCOPED_TRACE (slot);
        const auto& macro = patch.macros[(size_t)slot];
        ASSERT_EQ (macro.targets.size(), 1u);
        const auto& target = macro.targets.front();
        EXPECT_EQ (target.module, expected[slot].module);
        EXPECT_EQ (target.parameter, expected[slot].parameter);
        EXPECT_EQ (target.range, (std::pair{0.0f, 1.0f}));
        EXPECT_FALSE (target.inverted);
        EXPECT_EQ (target.values, MacroValueList{});
        EXPECT_EQ (target.alternateRateValues, MacroValueList{});
        EXPECT_TRUE (macro.name.isEmpty());
        EXPECT_NEAR (macro.value, expected[slot].value, 0.001f);
    }

    // The cutoff macro sits exactly on the cutoff default of 2400 Hz.
    const auto& cutoff = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[0];
    EXPECT_NEAR (cutoff.toPlainValue (patch.macros[0].value), 2400.0f, 0.5f);
    // The three macros above occupy slots 0 to 2, so the first empty one is 3.
    EXPECT_EQ (patch.initialEmptyMacro, 3);
}

TEST (DefaultPatches, FirstEmptyMacroSkipsEverySlotThatHoldsAnything)
{
    auto patch = makeInstrumentPatch();
    // Slots 3, 4 and 5 get one thing each: a name, a controller mapping and a placement. Slots 0
    // to 2 already hold targets, so 6 is the first slot with nothing in it.
    patch.macros[3].name = "Drive";
    patch.macroMidiCC[4] = 20;
    patch.performancePlacement[5] = juce::Point<float>{10.0f, 10.0f};
    EXPECT_EQ (firstEmptyMacroSlot (patch), 6);

    // A name alone occupies a slot, so once all are named the answer is -1 for none.
    for (auto& macro : patch.macros)
        macro.name = "x";
    EXPECT_EQ (firstEmptyMacroSlot (patch), -1);
}

TEST (DefaultPatches, StarterPatchIsASmallMonoVoice)
{
    const auto patch = makeStarterPatch (false);
    expectModules (patch, {{1, kinds::midiIn, 0.0f, 192.0f},
                           {2, kinds::oscillator, 384.0f, 0.0f},
                           {3, kinds::adsrEnvelope, 128.0f, 640.0f},
                           {4, kinds::vca, 800.0f, 128.0f},
                           {5, kinds::audioOutput, 1168.0f, 192.0f}});
    EXPECT_EQ (patch.modules[0].voiceMode, VoiceMode::mono);
    const auto& envelope = patch.modules[2].parameters;
    EXPECT_EQ (envelope[0], 0.01f);
    EXPECT_EQ (envelope[1], 0.24f);
    EXPECT_EQ (envelope[2], 0.7f);
    EXPECT_EQ (envelope[3], 0.22f);
    // Unlike the echo in the instrument patch, the VCA here feeds the two channels from separate
    // outputs, 0 to 0 and 1 to 1.
    EXPECT_EQ (patch.cables, (std::vector<Cable>{wire (1, 0, 2, 0), wire (1, 1, 3, 0), wire (2, 0, 4, 0),
                                                 wire (3, 0, 4, 1), wire (4, 0, 5, 0), wire (4, 1, 5, 1)}));
    expectCablesResolve (patch);

    // A mono MIDI In starts no polyphony, however many voices the patch allows.
    auto polyphonic = patch;
    polyphonic.voices = 8;
    for (auto voices : computeVoiceTable (polyphonic))
        EXPECT_EQ (voices, 1);
}

TEST (DefaultPatches, StarterPatchWithDefaultIsTheEffectDefault)
{
    const auto starter = makeStarterPatch (true);
    const auto effect = makeDefaultPatch();
    // Checked first because the loop indexes both lists with one counter.
    ASSERT_EQ (starter.modules.size(), effect.modules.size());
    for (size_t index = 0; index < starter.modules.size(); ++index)
    {
        EXPECT_EQ (starter.modules[index].kind, effect.modules[index].kind);
        EXPECT_EQ (starter.modules[index].parameters, effect.modules[index].parameters);
    }
    EXPECT_EQ (starter.cables, effect.cables);
}

TEST (DefaultPatches, BuiltInPatchesUseDistinctIds)
{
    for (const auto& patch : {makeDefaultPatch(), makeInstrumentPatch(), makeStarterPatch (false)})
    {
        // A new set for each patch, since ids have to differ only within one patch; all three use
        // id 1. insert reports false for an id that is already present.
        std::set<int> ids;
        for (const auto& module : patch.modules)
            EXPECT_TRUE (ids.insert (module.id).second) << module.id;
    }
}

// The patch a new instance opens with shows each panel whole: none lies over another.
TEST (DefaultPatches, InitialPatchesPlaceNoPanelOverAnother)
{
    // Starting b at a + 1 visits each pair once: one pair in the default patch, 28 among the eight
    // modules of the instrument patch. The starter patch is not part of this check.
    for (const auto& patch : {makeDefaultPatch(), makeInstrumentPatch()})
        for (size_t a = 0; a < patch.modules.size(); ++a)
            for (size_t b = a + 1; b < patch.modules.size(); ++b)
                EXPECT_FALSE (moduleBox (patch.modules[a]).intersects (moduleBox (patch.modules[b])))
                    << moduleBox (patch.modules[a]).toString() << " and " << moduleBox (patch.modules[b]).toString();
}
} // namespace
} // namespace tessivane::default_patches_test
