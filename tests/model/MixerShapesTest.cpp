/*
 * Checks what happens to a patch when a mixer or sequential switch loses channels, gains them or
 * changes between mono and stereo. Each patch places the shaped module between an oscillator and a
 * filter, so cables on either side can be followed. Removing channels or switching form renumbers
 * inputs, so cables, parameters, macro targets and meter connections must move together with them.
 * The tests compare the results with numbers worked out by hand, and several finish by validating
 * the whole patch.
 */
#include "model/MixerShapes.h"
#include "catalogue/DefinitionLookup.h"
#include "model/DefaultPatches.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

namespace tessivane::mixer_shapes_test
{
namespace
{
constexpr int source = 1; // an Oscillator feeding the shaped module
// The ids match the order in the patch, so this module is also modules[1].
constexpr int shaped = 2;
constexpr int listener = 3; // a Multimode Filter fed by the shaped module

// A cable runs from its first socket to its second, and a socket's flag is true for an output.
Cable into (int port)
{
    return {{source, 0, true}, {shaped, port, false}, false};
}
Cable outOf (int port, int listenerInput = 0)
{
    return {{shaped, port, true}, {listener, listenerInput, false}, false};
}

// A stereo meter of the performance view showing the given outputs.
PerformanceElement meterOn (PerformanceConnection connection)
{
    PerformanceElement meter;
    meter.id = 1;
    meter.kind = PerformanceElementKind::stereoBarMeter;
    meter.width = 400.0f;
    meter.height = 400.0f;
    meter.connection = connection;
    return meter;
}

MacroTarget targetOn (int parameter)
{
    return {shaped, parameter};
}

// The shaped module of `kind` with `channels` channels and its parameters at their defaults for
// that size, between a source and a listener.
Patch patchWith (Kind kind, int channels)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (source, kinds::oscillator, 0.0f, 0.0f),
                     makeCatalogueModule (shaped, kind, 400.0f, 0.0f),
                     makeCatalogueModule (listener, kinds::multimodeFilter, 1200.0f, 0.0f)};
    auto& module = patch.modules[1];
    // extraInputs counts channels above the kind's minimum, so a five-channel mixer stores 3. It
    // must be set before definitionOf is called, since the number of parameters depends on it.
    module.extraInputs = channels - channelLimits (kind).minimum;
    const auto& parameters = definitionOf (module).parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
        module.parameters[i] = parameters[i].defaultValue;
    return patch;
}

Module& shapedModule (Patch& patch)
{
    return *findModule (patch, shaped);
}

std::vector<int> inputsInto (const Patch& patch)
{
    // Ports come back in the order of the cable list, unsorted, so the tests also notice when
    // surviving cables change their order.
    std::vector<int> ports;
    for (const auto& cable : patch.cables)
        if (cable.to.module == shaped)
            ports.push_back (cable.to.port);
    return ports;
}

void expectValid (const Patch& patch)
{
    bool needsDelay = false;
    // An empty string means that no problem was found. needsDelay is an output argument whose
    // result doesn't matter here.
    EXPECT_EQ (validatePatch (patch, needsDelay), juce::String());
}

//==============================================================================
// Removing channels

class FiveChannelMixer : public ::testing::Test
{
protected:
    FiveChannelMixer()
    {
        auto& mixer = shapedModule (patch);
        mixer.instanceToken = 17;
        // Levels run from 0.1 for A to 0.5 for E, and only E gets a cc entry and a lock, so
        // whatever moves can be traced to its channel.
        for (int channel = 0; channel < 5; ++channel)
            mixer.parameters[(size_t)channel] = 0.1f * (float)(channel + 1);
        mixer.cc[4] = 44;
        mixer.locks[4] = true;

        // A, then channel D's audio and level CV (6, 7), then channel E's (8, 9).
        patch.cables = {into (0), into (6), into (7), into (8), into (9)};

        patch.macros[0] = {{targetOn (3)}, 0.7f, "D only"};
        patch.macros[1] = {{targetOn (4)}, 0.6f, "E only"};
        patch.macros[2] = {{targetOn (3), targetOn (1)}, 0.9f, "D and B"};
    }

    // Initialised before the constructor's body runs, although it is declared below it, so the
    // body can edit a complete patch.
    Patch patch = patchWith (kinds::mixer, 5);
};

TEST_F (FiveChannelMixer, ChannelDOccupiesInputsSixAndSeven)
{
    // Channel ranges are half-open and count from 0, so {3, 4} is D alone. The first two channels
    // share inputs 0 to 3, audio before level; each later one adds a pair, C at 4 and 5, D at 6
    // and 7.
    EXPECT_EQ (inputsOfChannels (kinds::mixer, {3, 4}), juce::Range<int> (6, 8));
    EXPECT_TRUE (hasCableIntoInputs (patch, shaped, {6, 8}));
}

TEST_F (FiveChannelMixer, RemovingChannelDRepairsCablesParametersAndMacros)
{
    removeMixerChannels (patch, shaped, {3, 4});
    const auto& mixer = shapedModule (patch);

    // D's two cables go, A's stays at 0, and E's move down by two, from 8 and 9 to 6 and 7.
    EXPECT_EQ (inputsInto (patch), (std::vector<int>{0, 6, 7}));
    EXPECT_EQ (mixer.extraInputs, 2);
    // Removing channels clears the instance token, whereas switching the form keeps it.
    EXPECT_EQ (mixer.instanceToken, 0u);

    EXPECT_FLOAT_EQ (mixer.parameters[2], 0.3f);
    EXPECT_FLOAT_EQ (mixer.parameters[3], 0.5f); // E's level took D's place
    // The slot that E left is reset, here and in cc and locks below; otherwise its settings would
    // remain as a second copy.
    EXPECT_EQ (mixer.parameters[4], 0.0f);
    EXPECT_EQ (mixer.cc[3], 44);
    EXPECT_TRUE (mixer.locks[3]);
    EXPECT_EQ (mixer.cc[4], -1);
    EXPECT_FALSE (mixer.locks[4]);

    // A macro that loses its only target returns to 0. One that loses none keeps its value while
    // its target moves from 4 to 3, and one left with a single target takes that parameter's
    // position.
    EXPECT_TRUE (patch.macros[0].targets.empty());
    EXPECT_EQ (patch.macros[0].value, 0.0f);
    ASSERT_EQ (patch.macros[1].targets.size(), 1u);
    EXPECT_EQ (patch.macros[1].targets[0].parameter, 3);
    EXPECT_FLOAT_EQ (patch.macros[1].value, 0.6f); // kept every target: left alone
    ASSERT_EQ (patch.macros[2].targets.size(), 1u);
    EXPECT_EQ (patch.macros[2].targets[0].parameter, 1);
    EXPECT_FLOAT_EQ (patch.macros[2].value, 0.2f); // follows B's level, its only target now

    expectValid (patch);
}

struct ChannelRemoval
{
    // Names the generated test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Kind kind;
    int channels;
    juce::Range<int> removed;
    juce::Range<int> inputs;     // the inputs the range occupies
    juce::Range<int> parameters; // the parameter slots that close up; empty when none do
};

void PrintTo (const ChannelRemoval& c, std::ostream* os)
{
    *os << c.name;
}

class ChannelRemovals : public ::testing::TestWithParam<ChannelRemoval>
{
};

// Every input and parameter slot beyond the removed ones moves down by exactly the removed width.
TEST_P (ChannelRemovals, LaterInputsAndParametersCloseTheGap)
{
    const auto& c = GetParam();
    auto patch = patchWith (c.kind, c.channels);
    auto& module = shapedModule (patch);
    const auto inputCount = (int)definitionOf (module).inputs.size();
    for (int port = 0; port < inputCount; ++port)
        patch.cables.push_back (into (port));
    // Every slot holds its own index, so a value found after the removal tells which slot it came
    // from.
    for (int index = 0; index < maxParametersPerModule; ++index)
        module.parameters[(size_t)index] = (float)index;
    const auto parameterCount = (int)definitionOf (module).parameters.size();

    EXPECT_EQ (inputsOfChannels (c.kind, c.removed), c.inputs);
    removeMixerChannels (patch, shaped, c.removed);

    std::vector<int> expected;
    for (int port = 0; port < inputCount - c.inputs.getLength(); ++port)
        expected.push_back (port);
    EXPECT_EQ (inputsInto (patch), expected);
    EXPECT_EQ ((int)definitionOf (shapedModule (patch)).inputs.size(), inputCount - c.inputs.getLength());

    const auto& after = shapedModule (patch).parameters;
    // The slot before the gap keeps its value, and the gap's first slot receives what followed the
    // range. With {5, 9} in the six-channel quad mixer, slot 5 ends up holding 9. If the range
    // reaches the end, nothing follows and the slot holds 0.
    if (!c.parameters.isEmpty())
    {
        EXPECT_EQ (after[(size_t)c.parameters.getStart() - 1], (float)c.parameters.getStart() - 1);
        const auto moved = c.parameters.getEnd() < parameterCount ? (float)c.parameters.getEnd() : 0.0f;
        EXPECT_EQ (after[(size_t)c.parameters.getStart()], moved);
        // Closing the gap empties slots at the end of the old definition, so its last slot reads 0
        // either way.
        EXPECT_EQ (after[(size_t)parameterCount - 1], c.parameters.getEnd() < parameterCount ? 0.0f : moved);
    }
}

// A channel is three inputs wide in the stereo and quad mixers, four in the stereo quad mixer and
// one in the other kinds here. The sequential switch has three inputs ahead of its signal inputs,
// so channel 5, signal input F, is input 8.
INSTANTIATE_TEST_SUITE_P (
    Kinds, ChannelRemovals,
    ::testing::Values (ChannelRemoval{"StereoMixerLastChannel", kinds::stereoMixer, 4, {3, 4}, {9, 12}, {3, 4}},
                       ChannelRemoval{"QuadMixerMiddleChannels", kinds::advancedMixer, 6, {2, 4}, {6, 12}, {5, 9}},
                       ChannelRemoval{
                           "StereoQuadMixerChannelC", kinds::stereoAdvancedMixer, 3, {2, 3}, {8, 12}, {5, 7}},
                       ChannelRemoval{"CvMixerInputC", kinds::cvMixer, 4, {2, 3}, {2, 3}, {4, 5}},
                       ChannelRemoval{"PassiveMixerInputs", kinds::passiveMixer, 10, {4, 7}, {4, 7}, {}},
                       ChannelRemoval{"SequentialSwitchInputsFToH", kinds::sequentialSwitch, 8, {5, 8}, {8, 11}, {}},
                       ChannelRemoval{"SequentialSwitchInputE", kinds::sequentialSwitch, 6, {4, 5}, {7, 8}, {}}),
    [] (const auto& info) { return std::string (info.param.name); });

// Each sized kind's channel range, as its entry states it; every other kind has none.
TEST (SizedKinds, EachKindGrowsBetweenItsOwnChannelCounts)
{
    struct Case
    {
        Kind kind;
        int fewest, most;
    };
    for (const auto& c : {Case{kinds::mixer, 2, 8}, Case{kinds::stereoMixer, 2, 8}, Case{kinds::advancedMixer, 2, 8},
                          Case{kinds::stereoAdvancedMixer, 2, 8}, Case{kinds::cvMixer, 2, 8},
                          Case{kinds::passiveMixer, 2, 16}, Case{kinds::sequentialSwitch, 4, 16},
                          Case{kinds::vca, 0, 0}, Case{kinds::text, 0, 0}, Case{kinds::count, 0, 0}})
    {
        SCOPED_TRACE (c.kind);
        // Kinds without a size report 0 for both limits, so a maximum above 0 marks a sized kind.
        EXPECT_EQ (channelLimits (c.kind).minimum, c.fewest);
        EXPECT_EQ (channelLimits (c.kind).maximum, c.most);
        EXPECT_EQ (isSizedMixerKind (c.kind), c.most > 0);
    }
}

TEST (SequentialSwitchShape, ShrinkingCutsTheStepsToTheInputsLeft)
{
    auto patch = patchWith (kinds::sequentialSwitch, 8);
    shapedModule (patch).parameters[0] = 8.0f;
    // With signal inputs starting at 3, these cables feed E, F and H. Removing channels 5 to 7
    // drops the last two and leaves five inputs, so a step count of 8 would reach past them.
    patch.cables = {into (7), into (8), into (10)};

    removeMixerChannels (patch, shaped, {5, 8});

    EXPECT_EQ (inputsInto (patch), (std::vector<int>{7})); // signal input E stays
    EXPECT_EQ (shapedModule (patch).parameters[0], 5.0f);
    expectValid (patch);
}

TEST (SequentialSwitchShape, GrowingWalksNewInputsOnlyWhenAllWereWalked)
{
    // Walking all 4 inputs becomes walking all 6, while a count deliberately below the size, 3 of
    // 4, stays at 3.
    for (const auto& [steps, expected] : {std::pair{4.0f, 6.0f}, std::pair{3.0f, 3.0f}})
    {
        auto patch = patchWith (kinds::sequentialSwitch, 4);
        shapedModule (patch).parameters[0] = steps;
        growMixerChannels (patch, shaped, 6);
        EXPECT_EQ (shapedModule (patch).extraInputs, 2);
        EXPECT_EQ (shapedModule (patch).parameters[0], expected) << "steps " << steps;
    }
}

TEST (MixerGrowth, NewChannelsTakeTheirDefaultsAndTheGroupGrowsAroundThem)
{
    auto patch = patchWith (kinds::advancedMixer, 2);
    auto& mixer = shapedModule (patch);
    // Two channels use slots 0 to 4, so slot 5 is the first that growth brings into use.
    for (int index = 5; index < maxParametersPerModule; ++index)
        mixer.parameters[(size_t)index] = 123.0f; // leftovers that a growth must not keep

    // Measured before growing, so the group fits the small panel with a margin of 24 on each side
    // and is too tight for a larger one beyond that.
    const auto box = moduleBox (mixer);
    patch.groups.push_back (
        {1, {shaped}, box.getX() - 24.0f, box.getY() - 24.0f, box.getWidth() + 48.0f, box.getHeight() + 48.0f, {}, 0});

    growMixerChannels (patch, shaped, 4);

    const auto& grown = shapedModule (patch);
    const auto& definition = findModuleDefinition (kinds::advancedMixer, 4, false);
    ASSERT_EQ (definition.parameters.size(), 9u);
    for (size_t index = 5; index < 9; ++index)
        EXPECT_EQ (grown.parameters[index], definition.parameters[index].defaultValue) << index;
    EXPECT_EQ (grown.parameters[9], 123.0f); // beyond the definition: untouched
    EXPECT_EQ (grown.instanceToken, mixer.instanceToken);
    EXPECT_TRUE (groupInnerArea (patch.groups[0]).expanded (0.01f).contains (moduleBox (grown)));
}

//==============================================================================
// Mono and stereo

TEST (MixerForm, KindsPairUpByWidthClass)
{
    // The second argument asks for stereo when true. A kind already in that form maps to itself,
    // as the last check shows.
    EXPECT_EQ (mixerKindForForm (kinds::mixer, true), 59);
    EXPECT_EQ (mixerKindForForm (kinds::stereoMixer, false), 7);
    EXPECT_EQ (mixerKindForForm (kinds::advancedMixer, true), 60);
    EXPECT_EQ (mixerKindForForm (kinds::stereoAdvancedMixer, false), 26);
    EXPECT_EQ (mixerKindForForm (kinds::stereoMixer, true), 59);
}

TEST (MixerForm, StereoToMonoRemapsEveryChannelsInputs)
{
    auto patch = patchWith (kinds::stereoAdvancedMixer, 3);
    // The remap is indexed by the old input and holds the new one. Left and right of a channel
    // share one mono input, and an index past the twelve inputs of this size holds -1.
    const auto remap = mixerFormRemap (patch, shapedModule (patch), kinds::advancedMixer);

    // Stereo quad: A L 0, A R 1, B L 2, B R 3, level A 4, B 5, pan A 6, B 7, then C L 8, C R 9, level
    // 10, pan 11. Mono quad: A 0, B 1, level 2 and 3, pan 4 and 5, then C 6, level 7, pan 8.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2},  {5, 3},
                                                    {6, 4}, {7, 5}, {8, 6}, {9, 6}, {10, 7}, {11, 8}};
    for (const auto& [from, to] : expected)
        EXPECT_EQ (remap[(size_t)from], to) << "input " << from;
    EXPECT_EQ (remap[12], -1);
}

TEST (MixerForm, MonoToStereoLeavesEveryRightInputUnpatched)
{
    auto patch = patchWith (kinds::mixer, 3);
    // These feed A, B, C and the level of C. Stereo adds an input per channel, so later inputs
    // shift further: C goes from 4 to 6 and its level from 5 to 8.
    patch.cables = {into (0), into (1), into (4), into (5)};
    EXPECT_FALSE (mixerFormSwitchDisconnects (patch, shapedModule (patch), kinds::stereoMixer));

    switchMixerForm (patch, shaped, kinds::stereoMixer);

    // Mono: A 0, B 1, level A 2, level B 3, C 4, level C 5. Stereo: A L 0, B L 2, C L 6, level C 8.
    EXPECT_EQ (inputsInto (patch), (std::vector<int>{0, 2, 6, 8}));
    expectValid (patch);
}

TEST (MixerForm, ARightAloneMovesToTheMonoInput)
{
    auto patch = patchWith (kinds::stereoMixer, 2);
    // Input 1 is the right side of channel A. With the left side unpatched, the mono input is free
    // to take this cable.
    patch.cables = {into (1)};
    EXPECT_FALSE (mixerFormSwitchDisconnects (patch, shapedModule (patch), kinds::mixer));

    switchMixerForm (patch, shaped, kinds::mixer);

    EXPECT_EQ (shapedModule (patch).kind, kinds::mixer);
    EXPECT_EQ (inputsInto (patch), (std::vector<int>{0}));
    expectValid (patch);
}

TEST (MixerForm, BothSidesPatchedLosesTheRightCable)
{
    auto patch = patchWith (kinds::stereoMixer, 2);
    // Both cables map to mono input 0. The left one is kept, and the query made before the switch
    // reports the loss.
    patch.cables = {into (0), into (1)};
    EXPECT_TRUE (mixerFormSwitchDisconnects (patch, shapedModule (patch), kinds::mixer));

    switchMixerForm (patch, shaped, kinds::mixer);

    ASSERT_EQ (patch.cables.size(), 1u);
    EXPECT_EQ (patch.cables[0], into (0));
}

TEST (MixerForm, TwoOutputsIntoOneInputBecomeOneCable)
{
    auto patch = patchWith (kinds::stereoMixer, 2);
    // Both outputs become output 0, so the first two cables join the same sockets and merge, which
    // the query counts as a disconnection. The third ends at another listener input and survives.
    patch.cables = {outOf (0), outOf (1), outOf (1, 1)};
    patch.performanceElements.push_back (meterOn ({shaped, 1, 0}));
    EXPECT_TRUE (mixerFormSwitchDisconnects (patch, shapedModule (patch), kinds::mixer));

    switchMixerForm (patch, shaped, kinds::mixer);

    EXPECT_EQ (patch.cables, (std::vector<Cable>{outOf (0), outOf (0, 1)}));
    // The meter showed outputs 1 and 0, which are now both output 0, so its second side becomes -1
    // and not a repeat of the first.
    EXPECT_EQ (patch.performanceElements[0].connection, (PerformanceConnection{shaped, 0, -1}));
    expectValid (patch);
}

TEST (MixerForm, SwitchKeepsThePanelCentredAndTheInstance)
{
    auto patch = patchWith (kinds::mixer, 4);
    auto& mixer = shapedModule (patch);
    mixer.instanceToken = 9;
    const auto centre = moduleBox (mixer).getCentreX();
    // Copied by value, because mixer refers into the patch that the switch changes.
    const auto parameters = mixer.parameters;

    switchMixerForm (patch, shaped, kinds::stereoMixer);

    const auto& stereo = shapedModule (patch);
    EXPECT_NEAR (moduleBox (stereo).getCentreX(), centre, 0.01f);
    EXPECT_EQ (stereo.instanceToken, 9u);
    EXPECT_EQ (stereo.parameters, parameters);
}

TEST (MixerForm, CentringStaysWithinTheCanvasLimits)
{
    auto patch = patchWith (kinds::stereoMixer, 8);
    // Keeping the centre shifts x when the two panels differ in width, so a module placed right at
    // the limit must still end up within it.
    shapedModule (patch).x = -modulePositionLimit;
    switchMixerForm (patch, shaped, kinds::mixer);
    EXPECT_GE (shapedModule (patch).x, -modulePositionLimit);
    EXPECT_LE (shapedModule (patch).x, modulePositionLimit);
}
} // namespace
} // namespace tessivane::mixer_shapes_test
