/*
 * Checks how findModuleDefinition answers a kind, a size and a submix flag: the size is held to
 * the kind's range and the matching record of a prebuilt table comes back by reference. Many tests
 * therefore compare addresses, since an equal copy would not prove which table entry answered. The
 * value-parameterised suites run rows of cases over the sized families, first for clamping and
 * then for how neighbouring sizes relate. The tests after them spell out port and parameter
 * positions, because a module that grows must keep the indices its smaller form already used.
 */
#include "CatalogueTestSupport.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <thread>

namespace tessivane::sized_definitions_test
{
namespace
{
using namespace test;

// ---- Lookup by kind and size: clamping --------------------------------------------------------

struct SizeCase
{
    Kind kind;
    int size;
    // Selects the extra A+B and C+D outputs of the CV mixer; the other kinds tested here answer
    // the same record either way.
    bool submixes;
    int expectedSize; // the size of the record the lookup should answer
    // Counts for the clamped size, not the requested one. A mono mixer asked for 100 channels is
    // held to 8, so it has 8 audio plus 8 CV inputs, one output and 8 level parameters.
    size_t inputs, outputs, parameters;
};

// GoogleTest finds this overload through the namespace of SizeCase, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo (const SizeCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " size " << c.size << (c.submixes ? " submixes" : "");
}

// The instantiated cases are reported under Lookup/SizedLookup. The plain TESTs further down share
// the suite name but do not derive from this fixture and have no parameter to read.
class SizedLookup : public ::testing::TestWithParam<SizeCase>
{
};

// Finds the expected record straight in the tables, without findModuleDefinition, so the address
// comparison has an independent side. The size must already be clamped, as nothing here checks the
// range before indexing.
const ModuleDefinition& expectedEntry (Kind kind, int size, bool submixes)
{
    switch (kind)
    {
        case kinds::cvMixer:
            return cvMixerDefinition (size, submixes);
        case kinds::sequentialSwitch:
            // The first element is the four-input switch, so size 5 reads element 1 and size 16
            // reads element 12. The subtraction is unsigned: a size below 4 would wrap round to a
            // huge index.
            return sequentialSwitchDefinitions()[(size_t)size - 4];
        case kinds::passiveMixer:
            // This table starts at two inputs: size 2 is element 0 and size 16 is element 14.
            return passiveMixerDefinitions()[(size_t)size - 2];
        default:
            // The mixer rows are indexed by the size itself, with blank entries at 0 and 1.
            // Unlisted kinds land here as well, so a sized kind with its own table needs its own
            // case above.
            return mixerDefinitions (kind)[(size_t)size];
    }
}

TEST_P (SizedLookup, ClampsTheSizeAndAnswersThatTableEntry)
{
    const auto& c = GetParam();
    // The lookup gets the raw size, while expectedEntry below gets the clamped one; that
    // difference is what tests the clamping.
    const auto& definition = findModuleDefinition (c.kind, c.size, c.submixes);
    EXPECT_EQ (&definition, &expectedEntry (c.kind, c.expectedSize, c.submixes));
    EXPECT_EQ (definition.kind, c.kind);
    // The address check compares one table entry with itself and would pass even if the table were
    // built wrongly. These counts are written out by hand and catch that.
    EXPECT_EQ (definition.inputs.size(), c.inputs);
    EXPECT_EQ (definition.outputs.size(), c.outputs);
    EXPECT_EQ (definition.parameters.size(), c.parameters);
    // The same arguments always give the same object.
    EXPECT_EQ (&definition, &findModuleDefinition (c.kind, c.size, c.submixes));
}

// The cases take sizes inside, at and beyond the ends of the ranges. An advanced mixer with 8
// channels has 8 audio, 8 CV and 8 pan inputs, which makes 24, and 8 levels, 8 pans and one
// master, which makes 17 parameters. A sequential switch adds three control inputs to its signals,
// so 5 gives 8 and 16 gives 19. A CV mixer has two parameters more than it has channels.
INSTANTIATE_TEST_SUITE_P (
    Lookup, SizedLookup,
    ::testing::Values (
        SizeCase{kinds::mixer, 1, false, 2, 4, 1, 2}, SizeCase{kinds::mixer, 2, false, 2, 4, 1, 2},
        SizeCase{kinds::mixer, -3, false, 2, 4, 1, 2}, SizeCase{kinds::mixer, 100, false, 8, 16, 1, 8},
        SizeCase{kinds::stereoMixer, 3, false, 3, 9, 2, 3}, SizeCase{kinds::stereoMixer, 9, true, 8, 24, 2, 8},
        SizeCase{kinds::advancedMixer, 3, false, 3, 9, 2, 7}, SizeCase{kinds::advancedMixer, 8, false, 8, 24, 2, 17},
        SizeCase{kinds::stereoAdvancedMixer, 2, false, 2, 8, 2, 5},
        SizeCase{kinds::stereoAdvancedMixer, 8, false, 8, 32, 2, 17}, SizeCase{kinds::cvMixer, 0, false, 2, 2, 2, 4},
        SizeCase{kinds::cvMixer, 2, true, 2, 2, 4, 4}, SizeCase{kinds::cvMixer, 4, false, 4, 4, 2, 6},
        SizeCase{kinds::cvMixer, 4, true, 4, 4, 4, 6}, SizeCase{kinds::cvMixer, 50, true, 8, 8, 4, 10},
        SizeCase{kinds::sequentialSwitch, 0, false, 4, 7, 3, 2},
        SizeCase{kinds::sequentialSwitch, 4, false, 4, 7, 3, 2},
        SizeCase{kinds::sequentialSwitch, 5, false, 5, 8, 3, 2},
        SizeCase{kinds::sequentialSwitch, 16, false, 16, 19, 3, 2},
        SizeCase{kinds::sequentialSwitch, 17, false, 16, 19, 3, 2},
        SizeCase{kinds::passiveMixer, -5, false, 2, 2, 1, 0}, SizeCase{kinds::passiveMixer, 10, false, 10, 10, 1, 0},
        SizeCase{kinds::passiveMixer, 16, false, 16, 16, 1, 0},
        SizeCase{kinds::passiveMixer, 40, false, 16, 16, 1, 0}));

TEST (SizedLookup, SubmixFlagMattersOnlyForTheCvMixer)
{
    EXPECT_NE (&findModuleDefinition (kinds::cvMixer, 4, true), &findModuleDefinition (kinds::cvMixer, 4, false));
    EXPECT_EQ (socketNames (findModuleDefinition (kinds::cvMixer, 4, true).outputs),
               (std::vector<juce::String>{"SUM", "INV", "A+B", "C+D"}));
    EXPECT_EQ (socketNames (findModuleDefinition (kinds::cvMixer, 4, false).outputs),
               (std::vector<juce::String>{"SUM", "INV"}));
    // Size 4 lies within the range of each sized kind listed, so no clamping is involved and the
    // flag is the only difference between the two calls. The kick stands for the kinds without
    // sizes.
    for (Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::sequentialSwitch, kinds::stereoMixer,
                      kinds::stereoAdvancedMixer, kinds::passiveMixer, kinds::kick})
        EXPECT_EQ (&findModuleDefinition (kind, 4, true), &findModuleDefinition (kind, 4, false)) << kind;
}

TEST (SizedLookup, OtherKindsIgnoreTheSize)
{
    const auto& kick = findModuleDefinition (kinds::kick, 0, false);
    EXPECT_EQ (kick.id, "kick");
    // Both the size and the flag differ from the first call, yet the very same object must answer.
    EXPECT_EQ (&findModuleDefinition (kinds::kick, 7, true), &kick);
    // Gate buttons take the catalogue's four-button record whatever the size.
    const auto& gates = findModuleDefinition (kinds::gateButtons, 5, false);
    EXPECT_EQ (gates.outputs.size(), 4u);
    // Compared by value, unlike the kick above: the two records must have equal content, but they
    // need not be one object.
    EXPECT_EQ (gates, gateButtonsDefinition (4));
}

TEST (ExternalModuleRecord, IsASyntheticEmptyRecord)
{
    const auto& external = findModuleDefinition (kinds::external, 0, false);
    EXPECT_EQ (external.kind, kinds::external);
    EXPECT_EQ (external.name, "External Module");
    EXPECT_TRUE (external.id.isEmpty());
    EXPECT_TRUE (external.category.isEmpty());
    EXPECT_TRUE (external.description.isEmpty());
    EXPECT_TRUE (external.shortLabel.isEmpty());
    EXPECT_EQ (external.colour, 0xFF8C9AA6u);
    EXPECT_TRUE (external.inputs.empty());
    EXPECT_TRUE (external.outputs.empty());
    EXPECT_TRUE (external.parameters.empty());
    EXPECT_EQ (external.panel, (ModulePanelDimensions{272, 166, 26}));
    // Neither the size nor the flag creates a second record, and findKindRecord reaches the same
    // object, so pointers obtained by either route can be compared.
    EXPECT_EQ (&findModuleDefinition (kinds::external, 12, true), &external);
    EXPECT_EQ (findKindRecord (kinds::external), &external);
}

TEST (KindRecord, IsTheCatalogueRecordOfAKindAndNoneForOtherNumbers)
{
    // The external kind is left out because its synthetic record has a test of its own. The
    // assertion has to be fatal, since the next line dereferences the pointer.
    for (Kind kind = 0; kind < kinds::count; ++kind)
        if (kind != kinds::external)
        {
            ASSERT_NE (findKindRecord (kind), nullptr) << kind;
            EXPECT_EQ (findKindRecord (kind)->kind, kind);
        }
    // -1 and kinds::count are the nearest numbers outside the valid range, and the smallest Kind
    // value covers the far negative end.
    for (Kind kind : {-1, kinds::count, 1000, std::numeric_limits<Kind>::min()})
        EXPECT_EQ (findKindRecord (kind), nullptr) << kind;
}

TEST (GateButtonsFace, IsTheSameForEveryButtonCount)
{
    // The record in the catalogue has four buttons, so comparing each count with it shows that
    // changing the number of buttons leaves the panel size alone.
    for (int buttons = 1; buttons <= 8; ++buttons)
        EXPECT_EQ (gateButtonsDefinition (buttons).panel, findKindRecord (kinds::gateButtons)->panel) << buttons;
}

TEST (DefinitionIndex, PointsAtEachCatalogueRecordByKind)
{
    const auto index = buildDefinitionIndex();
    // Fatal, because the subscripts below rely on this length. There is one slot for each kind
    // number, including numbers without a catalogue record.
    ASSERT_EQ (index.size(), 106u);
    // No catalogue record claims this number, so the slot must hold null and readers of the index
    // have to allow for that.
    EXPECT_EQ (index[89], nullptr);
    // The loop variable has to be a reference: the index stores addresses of catalogue elements,
    // and a copy would have an address of its own.
    for (auto& definition : moduleCatalogue())
        EXPECT_EQ (index[(size_t)definition.kind], &definition) << definition.id;
    // Unsized kinds answer the catalogue record itself.
    EXPECT_EQ (&findModuleDefinition (kinds::stepSequencer, 0, false), index[10]);
}

TEST (SizedLookup, ConcurrentFirstUseGivesOneRecord)
{
    // Each thread writes only its own element and the array is read after the joins, so it needs
    // no lock.
    const ModuleDefinition* seen[4]{};
    std::vector<std::thread> threads;
    // The counter is captured by value because it changes, and goes out of scope, while the
    // threads may still be running.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back ([&seen, i] { seen[i] = &findModuleDefinition (kinds::stereoAdvancedMixer, 5, false); });
    // Joining makes the stored pointers visible to this thread. It is also required because
    // destroying a thread that is still joinable terminates the program.
    for (auto& thread : threads)
        thread.join();
    for (auto* record : seen)
        EXPECT_EQ (record, seen[0]);
}

// ---- Growing a module keeps the ports and parameters it had -----------------------------------

struct FamilyCase
{
    Kind kind;
    bool submixes;
    // Both ends are included and match the limits the lookup clamps to. Going further would
    // compare a record with itself, and the growth test would fail.
    int smallest, largest;
};

void PrintTo (const FamilyCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << (c.submixes ? " submixes" : "");
}

// Each case is a whole family, and every test loops over its sizes, so a failure needs the traced
// size to be located.
class SizedFamily : public ::testing::TestWithParam<FamilyCase>
{
};

TEST_P (SizedFamily, LargerSizesOnlyAppend)
{
    // Each size is compared with the next one up. That is enough for the whole family: if 2 is a
    // prefix of 3 and 3 is a prefix of 4, then 2 is a prefix of 4.
    const auto& c = GetParam();
    // Stops one short of the largest size because the body also looks up size + 1, which the
    // lookup would otherwise clamp back to the same record.
    for (int size = c.smallest; size < c.largest; ++size)
    {
        SCOPED_TRACE (size);
        const auto& smaller = findModuleDefinition (c.kind, size, c.submixes);
        const auto& larger = findModuleDefinition (c.kind, size + 1, c.submixes);
        // Growth must be strict here, and the check also keeps the loop below from reading past
        // the larger list.
        ASSERT_GT (larger.inputs.size(), smaller.inputs.size());
        for (size_t port = 0; port < smaller.inputs.size(); ++port)
            EXPECT_EQ (larger.inputs[port], smaller.inputs[port]) << port;
        // Outputs may not change at all, so a cable from an output survives any change of size.
        EXPECT_EQ (larger.outputs, smaller.outputs);
        // Equality is allowed because some families add inputs alone: the sequential switch stays
        // at two parameters and the passive mixer has none.
        ASSERT_GE (larger.parameters.size(), smaller.parameters.size());
        // Only the ids are compared, because other fields may follow the size. The steps parameter
        // of a sequential switch goes from a maximum of 4 to 5 when the switch grows from 4 to 5
        // inputs.
        for (size_t index = 0; index < smaller.parameters.size(); ++index)
            EXPECT_EQ (larger.parameters[index].id, smaller.parameters[index].id) << index;
        EXPECT_EQ (larger.id, smaller.id);
        EXPECT_EQ (larger.description, smaller.description);
    }
}

TEST_P (SizedFamily, EverySizeHasTheFaceOfItsKind)
{
    const auto& c = GetParam();
    const auto* record = findKindRecord (c.kind);
    ASSERT_NE (record, nullptr);
    for (int size = c.smallest; size <= c.largest; ++size)
    {
        SCOPED_TRACE (size);
        const auto& definition = findModuleDefinition (c.kind, size, c.submixes);
        // The face comes from the one record of the kind, so a resized module keeps its panel, its
        // display and its column count.
        EXPECT_EQ (definition.panel, record->panel);
        EXPECT_EQ (definition.display, record->display);
        EXPECT_EQ (definition.controlColumns, record->controlColumns);
    }
}

TEST_P (SizedFamily, EverySizeIsWellFormed)
{
    const auto& c = GetParam();
    for (int size = c.smallest; size <= c.largest; ++size)
    {
        SCOPED_TRACE (size);
        const auto& definition = findModuleDefinition (c.kind, size, c.submixes);
        EXPECT_LE (definition.parameters.size(), (size_t)maxParametersPerModule);
        std::set<juce::String> ids;
        for (auto& parameter : definition.parameters)
        {
            // insert reports false when the id is already in the set, so a duplicate fails on its
            // second appearance and is named in the message.
            EXPECT_TRUE (ids.insert (parameter.id).second) << parameter.id;
            expectValidParameter (parameter);
        }
        std::set<juce::String> inputNames;
        for (auto& input : definition.inputs)
        {
            EXPECT_TRUE (inputNames.insert (input.name).second) << input.name;
            EXPECT_FALSE (input.name.isEmpty());
            EXPECT_FALSE (input.noteSource);
            EXPECT_TRUE (input.id.isEmpty());
            // The count is cast to int so that the comparison stays signed. As an unsigned number,
            // the -1 of an input without a linked parameter would become huge and fail.
            EXPECT_LT (input.parameterIndex, (int)definition.parameters.size());
            EXPECT_GE (input.parameterIndex, -1);
        }
        for (auto& output : definition.outputs)
        {
            // Only inputs may be linked to a parameter; an output must carry the value for no
            // link.
            EXPECT_EQ (output.parameterIndex, -1);
            EXPECT_FALSE (output.noteSource);
        }
    }
}

// The CV mixer appears twice because each setting of the flag has its own set of records. The
// sequential switch starts at 4, its smallest size, and the others at 2.
INSTANTIATE_TEST_SUITE_P (
    Lookup, SizedFamily,
    ::testing::Values (FamilyCase{kinds::mixer, false, 2, 8}, FamilyCase{kinds::stereoMixer, false, 2, 8},
                       FamilyCase{kinds::advancedMixer, false, 2, 8},
                       FamilyCase{kinds::stereoAdvancedMixer, false, 2, 8}, FamilyCase{kinds::cvMixer, false, 2, 8},
                       FamilyCase{kinds::cvMixer, true, 2, 8}, FamilyCase{kinds::sequentialSwitch, false, 4, 16},
                       FamilyCase{kinds::passiveMixer, false, 2, 16}));

// ---- Layouts that shape edits and the engine address by index ---------------------------------

TEST (MixerLayout, TwoChannelMonoMixer)
{
    const auto& mixer = findModuleDefinition (kinds::mixer, 2, false);
    EXPECT_EQ (socketNames (mixer.inputs), (std::vector<juce::String>{"A", "B", "CV A", "CV B"}));
    // CV inputs follow the audio inputs, so port 2 drives parameter 0 and port 3 drives parameter
    // 1.
    EXPECT_EQ (mixer.inputs[2].parameterIndex, 0);
    EXPECT_EQ (mixer.inputs[3].parameterIndex, 1);
    EXPECT_EQ (mixer.inputs[0].type, SignalType::audio);
    EXPECT_EQ (mixer.inputs[2].type, SignalType::control);
    EXPECT_EQ (socketNames (mixer.outputs), (std::vector<juce::String>{"OUT"}));
    EXPECT_EQ (parameterIds (mixer.parameters), (std::vector<juce::String>{"a", "b"}));
    EXPECT_EQ (mixer.parameters[0].defaultValue, 0.75f);
    EXPECT_EQ (mixer.parameters[1].name, "Level B");
    EXPECT_EQ (mixer.name, "Mixer");
    EXPECT_EQ (mixer.shortLabel, "MIX");
    EXPECT_EQ (mixer.colour, 0xFFC4D48Fu);
}

TEST (MixerLayout, StereoMixerNamesItsLevelsAndKeepsMonoParameterCount)
{
    const auto& mixer = findModuleDefinition (kinds::stereoMixer, 3, false);
    // The first two channels are grouped by role, audio before CV, while each later channel
    // appends a complete block of left, right and CV. That is why C L stands after CV B.
    EXPECT_EQ (socketNames (mixer.inputs),
               (std::vector<juce::String>{"A L", "A R", "B L", "B R", "CV A", "CV B", "C L", "C R", "CV C"}));
    EXPECT_EQ (mixer.inputs[8].parameterIndex, 2);
    EXPECT_EQ (parameterIds (mixer.parameters), (std::vector<juce::String>{"levelA", "levelB", "levelC"}));
    EXPECT_EQ (socketNames (mixer.outputs), (std::vector<juce::String>{"L", "R"}));
    EXPECT_EQ (mixer.parameters[2].defaultValue, 0.75f);
}

TEST (MixerLayout, ThreeChannelQuadMixer)
{
    const auto& mixer = findModuleDefinition (kinds::advancedMixer, 3, false);
    EXPECT_EQ (socketNames (mixer.inputs),
               (std::vector<juce::String>{"A", "B", "CV A", "CV B", "PAN A", "PAN B", "C", "CV C", "PAN C"}));
    // One entry for each port, with -1 for audio. The master takes parameter 4, right after the
    // first two channels, so channel C continues at 5 for its level and 6 for its pan.
    const std::vector<int> driven{-1, -1, 0, 1, 2, 3, -1, 5, 6};
    for (size_t port = 0; port < driven.size(); ++port)
        EXPECT_EQ (mixer.inputs[port].parameterIndex, driven[port]) << port;
    EXPECT_EQ (parameterIds (mixer.parameters),
               (std::vector<juce::String>{"a", "b", "panA", "panB", "master", "c", "panC"}));
    // These are the three pans; 0 is the centre of a range that starts at -1.
    for (auto index : {2, 3, 6})
        EXPECT_EQ (mixer.parameters[(size_t)index].defaultValue, 0.0f) << index;
    EXPECT_EQ (mixer.parameters[0].defaultValue, 1.0f);
    EXPECT_EQ (mixer.parameters[4].name, "Master");
    EXPECT_EQ (mixer.parameters[6].minimum, -1.0f);
    EXPECT_EQ (mixer.name, "Advanced Mixer");
    EXPECT_EQ (mixer.shortLabel, "ADV MIX");
}

TEST (MixerLayout, EightChannelStereoQuadMixer)
{
    const auto& mixer = findModuleDefinition (kinds::stereoAdvancedMixer, 8, false);
    ASSERT_EQ (mixer.inputs.size(), 32u);
    // The braces build a temporary list from an iterator range, here the ports of the first two
    // channels.
    EXPECT_EQ (socketNames ({mixer.inputs.begin(), mixer.inputs.begin() + 8}),
               (std::vector<juce::String>{"A L", "A R", "B L", "B R", "CV A", "CV B", "PAN A", "PAN B"}));
    EXPECT_EQ (socketNames ({mixer.inputs.begin() + 28, mixer.inputs.end()}),
               (std::vector<juce::String>{"H L", "H R", "CV H", "PAN H"}));
    // Channels A and B take 8 ports and 5 parameters including the master; each later channel adds
    // 4 ports and 2 parameters. H has five channels between it and B, so its ports start at 8 + 5
    // * 4 = 28 and its parameters at 5 + 5 * 2 = 15.
    EXPECT_EQ (mixer.inputs[30].parameterIndex, 15);
    EXPECT_EQ (mixer.inputs[31].parameterIndex, 16);
    ASSERT_EQ (mixer.parameters.size(), 17u);
    EXPECT_EQ (mixer.parameters[15].id, "levelH");
    EXPECT_EQ (mixer.parameters[16].id, "balanceH");
    EXPECT_EQ (mixer.parameters[16].defaultValue, 0.0f);
    EXPECT_EQ (mixer.parameters[0].defaultValue, 0.5f);
    // The indices jump because the master sits at 4 and levels alternate with balances after it:
    // 2, 3, 6, 8 and 10 are the balances of A to E. The first four spread from left to right, and
    // E rests at the centre.
    const std::vector<std::pair<int, float>> balances{{2, -0.75f}, {3, -0.25f}, {6, 0.25f}, {8, 0.75f}, {10, 0.0f}};
    for (auto [index, value] : balances)
        EXPECT_EQ (mixer.parameters[(size_t)index].defaultValue, value) << mixer.parameters[(size_t)index].id;
    EXPECT_EQ (mixer.parameters[8].id, "balanceD");
}

TEST (MixerLayout, EmptyEntriesBelowTwoChannels)
{
    // The blank entries let a size serve directly as an index, which makes entry 2 the smallest
    // real mixer. Clamping keeps the lookup from answering them.
    for (Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        for (size_t entry : {0u, 1u})
        {
            const auto& empty = mixerDefinitions (kind)[entry];
            EXPECT_EQ (empty.kind, 0);
            EXPECT_EQ (empty.colour, 0u);
            EXPECT_TRUE (empty.id.isEmpty());
            EXPECT_TRUE (empty.inputs.empty() && empty.outputs.empty() && empty.parameters.empty());
        }
    // A kind outside the family selects the mono mixer's row.
    EXPECT_EQ (&mixerDefinitions (kinds::vca), &mixerDefinitions (kinds::mixer));
}

TEST (CvMixerLayout, OffsetAndMasterFollowChannelB)
{
    const auto& two = findModuleDefinition (kinds::cvMixer, 2, true);
    // The C+D output exists even with two channels, so the outputs stay the same as the mixer
    // grows.
    EXPECT_EQ (socketNames (two.outputs), (std::vector<juce::String>{"SUM", "INV", "A+B", "C+D"}));
    EXPECT_EQ (parameterIds (two.parameters), (std::vector<juce::String>{"a", "b", "offset", "master"}));
    EXPECT_EQ (two.parameters[2].minimum, -2.0f);
    EXPECT_EQ (two.parameters[2].maximum, 2.0f);
    EXPECT_TRUE (two.parameters[2].unit.isEmpty());
    EXPECT_EQ (two.parameters[0].minimum, -1.0f);
    EXPECT_EQ (two.parameters[0].defaultValue, 1.0f);
    EXPECT_EQ (two.parameters[0].name, "Amount A");

    const auto& five = findModuleDefinition (kinds::cvMixer, 5, false);
    EXPECT_EQ (socketNames (five.inputs), (std::vector<juce::String>{"A", "B", "C", "D", "E"}));
    // Offset and master hold parameters 2 and 3 at every size, so channel C starts at 4 and E
    // lands at 6.
    EXPECT_EQ (five.parameters[6].id, "e");
    EXPECT_EQ (socketNames (five.outputs), (std::vector<juce::String>{"SUM", "INV"}));
    for (auto& input : five.inputs)
    {
        EXPECT_EQ (input.type, SignalType::control);
        // These inputs carry the signals being mixed, so none of them is linked to an amount
        // parameter, unlike the CV inputs of the audio mixers.
        EXPECT_EQ (input.parameterIndex, -1);
    }
}

TEST (PassiveMixerLayout, NumberedInputsWithoutParameters)
{
    const auto& mixer = findModuleDefinition (kinds::passiveMixer, 16, false);
    ASSERT_EQ (mixer.inputs.size(), 16u);
    EXPECT_EQ (mixer.inputs[0].name, "IN 1");
    // Names count from one and ports from zero, so port 9 is IN 10.
    EXPECT_EQ (mixer.inputs[9].name, "IN 10");
    EXPECT_EQ (mixer.inputs[15].name, "IN 16");
    EXPECT_EQ (socketNames (mixer.outputs), (std::vector<juce::String>{"OUT"}));
    EXPECT_TRUE (mixer.parameters.empty());
    EXPECT_EQ (mixer.shortLabel, "SUM");
}

TEST (SequentialSwitchLayout, ClockResetAndSelectStayAtPortsFourToSix)
{
    const auto& four = findModuleDefinition (kinds::sequentialSwitch, 4, false);
    EXPECT_EQ (socketNames (four.inputs), (std::vector<juce::String>{"A", "B", "C", "D", "CLOCK", "RESET", "SELECT"}));
    EXPECT_EQ (four.inputs[4].type, SignalType::event);
    EXPECT_EQ (four.inputs[6].type, SignalType::control);
    EXPECT_EQ (socketNames (four.outputs), (std::vector<juce::String>{"OUT", "POS", "TRIG"}));
    EXPECT_EQ (four.outputs[2].type, SignalType::event);
    for (int size = 4; size <= 16; ++size)
    {
        const auto& definition = findModuleDefinition (kinds::sequentialSwitch, size, false);
        // The control inputs keep their ports when signals are added, so the fifth signal, E, goes
        // to port 7 and not to port 4.
        EXPECT_EQ (definition.inputs[6].name, "SELECT") << size;
        const auto& steps = definition.parameters[0];
        EXPECT_EQ (steps.id, "steps");
        EXPECT_TRUE (steps.integer);
        EXPECT_EQ (steps.minimum, 1.0f);
        // The range follows the size: a switch with 9 inputs offers 1 to 9 steps and starts with
        // all 9 in use.
        EXPECT_EQ (steps.maximum, (float)size);
        EXPECT_EQ (steps.defaultValue, (float)size);
        EXPECT_EQ (definition.parameters[1].id, "direction");
        EXPECT_EQ (definition.parameters[1].defaultValue, 0.0f);
    }
    const auto& sixteen = findModuleDefinition (kinds::sequentialSwitch, 16, false);
    EXPECT_EQ (sixteen.inputs[7].name, "E");
    // P is the sixteenth signal: 15 signals and the three control inputs come before it, which
    // gives port 18.
    EXPECT_EQ (sixteen.inputs[18].name, "P");
    // Sizes past the largest keep the largest layout.
    const auto& beyond = findModuleDefinition (kinds::sequentialSwitch, 17, false);
    ASSERT_EQ (beyond.inputs.size(), 19u);
    EXPECT_EQ (beyond.inputs[18].name, "P");
}
} // namespace
} // namespace tessivane::sized_definitions_test
