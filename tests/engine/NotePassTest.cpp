/*
 * Compiles small patches and reads the note flags that end up on the compiled nodes. Each test
 * adds modules by id, sets their parameters and cables, and only then constructs PreparedEngine,
 * because the graph comes from the patch handed over at that point. The first graph is fetched
 * with built, and a later edit to the patch shows only in the graph that rebuild returns. The main
 * thing checked is propagatedNoteOutputs, a mask with bit n for output n.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

namespace tessivane::test::note_pass
{
namespace
{
// Takes the graph that constructing PreparedEngine left pending. Each test here calls it once per
// engine; graphs after that come from rebuild.
const GraphEngine::CompiledGraph* built (PreparedEngine& prepared)
{
    return prepared.engine.takePendingGraph();
}

TEST (NotePass, MidiNoteIntoVcaInputZeroFlagsBothOutputs)
{
    Patch patch;
    addModule (patch, 1, kinds::midiIn);
    addModule (patch, 2, kinds::vca);
    // The arguments run source module, its output, target module, its input.
    connect (patch, 1, 0, 2, 0);
    PreparedEngine prepared (patch);
    const auto* graph = built (prepared);
    const auto* vca = firstNodeOf (graph, 2);
    // One cable sets both bits: with the right input unpatched, the right output follows the left.
    // noteOutputs stays 0 because the VCA only hands notes on.
    EXPECT_EQ (vca->propagatedNoteOutputs, 0b11u);
    EXPECT_EQ (vca->noteOutputs, 0u);
    EXPECT_TRUE (vca->inputs[0].sources.at (0).carriesNotes);
    // A single note source is read from its node, not through a plain value pointer.
    EXPECT_EQ (vca->inputs[0].count, 0);
    EXPECT_EQ (vca->inputs[0].sources.at (0).sourceNode, firstNodeOf (graph, 1));

    // An ordinary signal on the right input takes over the right output.
    addModule (patch, 3, kinds::lfo);
    connect (patch, 3, 0, 2, 2);
    // Bit 0 still follows the note on input 0 and bit 1 now follows the LFO, so 0b11 becomes 0b01.
    EXPECT_EQ (firstNodeOf (prepared.rebuild (patch), 2)->propagatedNoteOutputs, 0b01u);
}

struct SwitchCase
{
    float steps;
    int input;
    bool passes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase.
void PrintTo (const SwitchCase& c, std::ostream* out)
{
    *out << "steps " << c.steps << " note on input " << c.input;
}

class SequentialSwitchNotes : public testing::TestWithParam<SwitchCase>
{
};

TEST_P (SequentialSwitchNotes, LooksOnlyAtItsActiveSignalInputs)
{
    Patch patch;
    addModule (patch, 1, kinds::midiIn);
    auto& sequentialSwitch = addModule (patch, 2, kinds::sequentialSwitch);
    sequentialSwitch.extraInputs = 12; // 16 signal inputs
    sequentialSwitch.parameters[0] = GetParam().steps;
    connect (patch, 1, 0, 2, GetParam().input);
    PreparedEngine prepared (patch);
    // The mask with 1 limits the check to output 0.
    EXPECT_EQ (firstNodeOf (built (prepared), 2)->propagatedNoteOutputs & 1u, GetParam().passes ? 1u : 0u);
}

// Four signal inputs sit at 0 to 3 and the twelve extra ones at 7 to 18. Six steps therefore reach
// inputs 0 to 3, 7 and 8, so 8 passes and 9, the seventh signal input, does not. Input 6 lies
// between the two groups and is no signal input. With 16 steps the last one is input 18.
INSTANTIATE_TEST_SUITE_P (Steps, SequentialSwitchNotes,
                          testing::Values (SwitchCase{6.0f, 3, true}, SwitchCase{6.0f, 8, true},
                                           SwitchCase{6.0f, 9, false}, SwitchCase{6.0f, 6, false},
                                           SwitchCase{1.0f, 0, true}, SwitchCase{1.0f, 1, false},
                                           SwitchCase{16.0f, 18, true}));

struct PassCase
{
    const char* name;
    Kind kind;
    float parameter0; // the rectifier's mode; other kinds keep their defaults
    bool bypassed;
    bool passes;
};

void PrintTo (const PassCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteThroughModule : public testing::TestWithParam<PassCase>
{
};

TEST_P (NoteThroughModule, FollowsTheKindsRule)
{
    Patch patch;
    addModule (patch, 1, kinds::midiIn);
    auto& module = addModule (patch, 2, GetParam().kind);
    if (GetParam().kind == kinds::rectifier)
        module.parameters[0] = GetParam().parameter0;
    module.bypassed = GetParam().bypassed;
    connect (patch, 1, 0, 2, 0);
    PreparedEngine prepared (patch);
    EXPECT_EQ ((firstNodeOf (built (prepared), 2)->propagatedNoteOutputs & 1u) != 0, GetParam().passes);
}

// The rectifier rows sit on either side of the limit: 3.9 passes and exactly 4 does not. Bypassing
// lets the note through even at 4. The lfo row shows that a note cable on input 0 is not enough by
// itself.
INSTANTIATE_TEST_SUITE_P (Kinds, NoteThroughModule,
                          testing::Values (PassCase{"rectifier below 4", kinds::rectifier, 3.9f, false, true},
                                           PassCase{"rectifier at 4", kinds::rectifier, 4.0f, false, false},
                                           PassCase{"bypassed rectifier", kinds::rectifier, 4.0f, true, true},
                                           PassCase{"slew", kinds::slewGlide, 0.1f, false, true},
                                           PassCase{"sample and hold", kinds::sampleHold, 0.0f, false, true},
                                           PassCase{"bypassed MIDI transpose", kinds::midiTranspose, 0.0f, true, true},
                                           PassCase{"lfo", kinds::lfo, 1.0f, false, false}));

TEST (NotePass, SlopePairPassesNotesOnlyWhileActive)
{
    Patch patch;
    addModule (patch, 1, kinds::slopePair);
    PreparedEngine prepared (patch);
    // Nothing is patched, so the three flags come from the module itself, and bypassing it clears
    // them all.
    EXPECT_EQ (firstNodeOf (built (prepared), 1)->propagatedNoteOutputs, 0b111u);

    moduleWithId (patch, 1).bypassed = true;
    EXPECT_EQ (firstNodeOf (prepared.rebuild (patch), 1)->propagatedNoteOutputs, 0u);
}

TEST (NotePass, BypassedQuantizerWithNothingPatchedKeepsItsOwnNoteOutput)
{
    Patch patch;
    addModule (patch, 1, kinds::quantizer).bypassed = true;
    PreparedEngine prepared (patch);
    // Unlike the slope pair, a bypassed quantizer keeps a flag without any cable, and only on
    // output 0.
    EXPECT_EQ (firstNodeOf (built (prepared), 1)->propagatedNoteOutputs, 0b01u);
}

TEST (NotePass, RepeatsUntilNotesReachNodesPlacedBeforeTheirSource)
{
    Patch patch;
    addModule (patch, 2, kinds::vca); // placed first: its only cable arrives a sample late
    addModule (patch, 1, kinds::midiIn);
    addModule (patch, 3, kinds::vca);
    // The last argument marks a feedback cable, which lets module 2 stand before its source,
    // module 3.
    connect (patch, 3, 0, 2, 0, true);
    connect (patch, 1, 0, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = built (prepared);
    // Pins the order the test depends on. Notes travel 1 to 3 to 2, so a single sweep in node
    // order would visit module 2 before module 3 was flagged.
    EXPECT_EQ (graph->nodes.front().moduleId, 2);
    EXPECT_EQ (firstNodeOf (graph, 2)->propagatedNoteOutputs, 0b11u);
}

TEST (NotePass, ArpeggiatorFlagsItsChainAndKeepsItOutOfTheFeedbackList)
{
    Patch patch;
    addModule (patch, 1, kinds::arpeggiator).parameters[3] = 2.0f; // Chord: one arpeggiator per voice
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::vca);
    connect (patch, 1, 0, 2, 0);
    connect (patch, 2, 0, 3, 0);
    // Modules 2 and 3 form the same loop as 11 and 12 below. The chains differ only in what feeds
    // them, an arpeggiator or a MIDI In.
    connect (patch, 3, 0, 2, 1, true);
    addModule (patch, 10, kinds::midiIn);
    addModule (patch, 11, kinds::vca);
    addModule (patch, 12, kinds::vca);
    connect (patch, 10, 0, 11, 0);
    connect (patch, 11, 0, 12, 0);
    connect (patch, 12, 0, 11, 1, true);
    patch.voices = 4;
    PreparedEngine prepared (patch);
    const auto* graph = built (prepared);

    for (int voice = 0; voice < 4; ++voice)
    {
        EXPECT_TRUE (firstNodeOf (graph, 3, voice)->isArpeggiator);
        EXPECT_FALSE (firstNodeOf (graph, 12, voice)->isArpeggiator);
    }
    // Only voice 0 holds the arpeggiator's collected notes.
    const auto arpeggiator = (std::int64_t) (firstNodeOf (graph, 1) - graph->nodes.data());
    // The list holds positions in graph->nodes, hence the pointer subtraction above.
    EXPECT_EQ (graph->arpeggiatorNodes, (std::vector<std::int64_t>{arpeggiator}));
    const auto first = (std::int64_t) (firstNodeOf (graph, 12) - graph->nodes.data());
    // The four voices of module 12 stand next to each other in the node list. Module 3 also feeds
    // a loop, yet none of its voices may appear here.
    EXPECT_EQ (graph->polyphonicFeedbackSources, (std::vector<std::int64_t>{first, first + 1, first + 2, first + 3}));
}
} // namespace
} // namespace tessivane::test::note_pass
