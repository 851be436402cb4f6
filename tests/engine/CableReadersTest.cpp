// The readers through which every processor sees its inputs, on hand-built nodes: gate hysteresis,
// notes and control values, feedback clamping, voices of a polyphonic source, delays, and the rule
// that nothing non-finite gets through.

#include "EngineTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/OutputLanes.h"
#include "engine/interface/WholeRunGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

namespace tessivane::cable_readers_test
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;
using SourceRecord = GraphEngine::SourceRecord;
using InputBinding = GraphEngine::InputBinding;

// A graph of source modules (one or more voices) whose output values a test sets directly, and the
// cables that read them.
struct Sources
{
    // Tests keep references to nodes while they add more. Room for 64 nodes up front means
    // push_back does not move them; a test that needs more must raise this number first.
    Sources() { nodes.reserve (64); }

    // Adds a module of `voices` voices; returns its first node.
    int add (int voices = 1)
    {
        const int first = (int)nodes.size();
        for (int v = 0; v < voices; ++v)
        {
            ModuleNode node;
            node.voices = voices;
            node.voiceIndex = v;
            // The voices of a module lie next to each other, and each one holds the index of the
            // first, so voice v is found at `first + v`.
            node.firstNode = first;
            node.outputCount = maxNodeOutputs;
            nodes.push_back (node);
        }
        // The lanes are attached once the module's voices are all in the list, and just to the
        // nodes added here, so modules added earlier keep the lanes and values they have.
        lanes.attach (std::span (nodes).subspan ((size_t)first));
        return first;
    }

    ModuleNode& node (int index) { return nodes[(size_t)index]; }

    // Describes a cable from the module whose first node is `first`. The direct `sourceNode`
    // pointer is left unset, so readers find the source through the node list; a test of the
    // direct path sets the pointer itself.
    SourceRecord cable (int first, ReadMode mode = ReadMode::singleVoice, int port = 0) const
    {
        SourceRecord record;
        record.sourceFirstNode = first;
        record.sourcePort = port;
        record.sourceVoices = nodes[(size_t)first].voices;
        record.readMode = mode;
        // The two gate modes remember whether the gate is high between reads. The state is held by
        // a shared pointer, so copies of one record follow the same gate, while two calls of
        // cable() give two independent gates.
        if (mode == ReadMode::gateVoice || mode == ReadMode::gateAllVoices)
            record.gateInput = std::make_shared<GraphEngine::Runtime::GateInput>();
        return record;
    }

    // The binding's `count` and `values` keep their defaults, so it is read cable by cable. Tests
    // of the plain pointer path fill them in afterwards.
    static InputBinding input (std::initializer_list<SourceRecord> records)
    {
        InputBinding binding;
        binding.sources.assign (records.begin(), records.end());
        return binding;
    }

    NodeList nodes;
    OutputLaneStore lanes;
};

// ---- Gates --------------------------------------------------------------------------------------

TEST (GateReading, RisesAbovePointOneAndFallsAtPointZeroFive)
{
    Sources graph;
    const int source = graph.add();
    // One record serves all the steps, because the outcome of each depends on the state the last
    // one left.
    const auto record = graph.cable (source, ReadMode::gateVoice);

    // Rising needs more than 0.1 and falling needs 0.05 or less. 0.1 stays low, 0.11 rises, 0.06
    // lies between the limits and holds, 0.05 falls, 0.1 is again not enough, and 0.5 rises.
    const std::pair<float, float> steps[] = {{0.1f, 0.0f},  {0.11f, 1.0f}, {0.06f, 1.0f},
                                             {0.05f, 0.0f}, {0.1f, 0.0f},  {0.5f, 1.0f}};
    for (const auto& [value, expected] : steps)
    {
        graph.node (source).output (0)[0] = value;
        const auto read = readCableSource (graph.nodes, 0, record);
        // A gate reads as exactly 0 or 1 on both sides, whatever the level that opened it, and
        // without the flag, which marks pairs and notes.
        EXPECT_EQ (read.value, expected) << "after " << value;
        EXPECT_EQ (read.second, expected);
        EXPECT_FALSE (read.flag);
    }
}

TEST (GateReading, AnyVoiceOfAPolyphonicSourceHoldsTheGateOfAMonoInput)
{
    Sources graph;
    const int source = graph.add (4);
    const auto record = graph.cable (source, ReadMode::gateAllVoices);
    // Just the third of four voices goes high. The state is kept for each voice of the source, so
    // `high[2]` changes and `high[0]` does not, and one open voice is enough for the input to read
    // 1.
    graph.node (source + 2).output (0)[0] = 1.0f;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 1.0f);
    EXPECT_TRUE (record.gateInput->high[2]);
    EXPECT_FALSE (record.gateInput->high[0]);

    graph.node (source + 2).output (0)[0] = 0.0f;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 0.0f);
}

TEST (GateReading, GateInputReaderTakesTheHighestOfSeveralGates)
{
    Sources graph;
    const int a = graph.add();
    const int b = graph.add();
    // Each call of cable() makes its own gate state, so the low gate of `a` and the high gate of
    // `b` cannot disturb each other.
    const auto input = Sources::input ({graph.cable (a, ReadMode::gateVoice), graph.cable (b, ReadMode::gateVoice)});
    graph.node (a).output (0)[0] = 0.0f;
    graph.node (b).output (0)[0] = 0.7f;
    const auto read = readGateInput (graph.nodes, 0, input);
    EXPECT_EQ (read.value, 1.0f);
    EXPECT_EQ (read.second, 1.0f);
    // With one gate at 0 and the other at 1, adding them and taking the highest agree, so the
    // plain reader gives 1 as well.
    EXPECT_EQ (readInput (graph.nodes, 0, input, 0.0f), 1.0f);
}

// ---- Notes and plain values ---------------------------------------------------------------------

TEST (NoteReading, ControlValuesAreVoltsPerOctaveAroundC4)
{
    Sources graph;
    const int source = graph.add();
    const auto input = Sources::input ({graph.cable (source)});
    // The note is 60 + 12 x control: 1.0 gives 72, an octave up, and -0.5 gives 54, half an octave
    // down.
    for (const auto& [control, note] : {std::pair{1.0f, 72.0f}, {0.0f, 60.0f}, {-0.5f, 54.0f}})
    {
        graph.node (source).output (0)[0] = control;
        EXPECT_FLOAT_EQ (readNoteInput (graph.nodes, 0, input), note) << "control " << control;
    }
    EXPECT_EQ (readNoteInput (graph.nodes, 0, InputBinding{}), 60.0f) << "unpatched";
}

TEST (NoteReading, ANoteOutputIsANoteNumberToNoteInputsAndNoteOver127ToPlainInputs)
{
    Sources graph;
    const int source = graph.add();
    graph.node (source).output (0)[0] = 64.0f;
    // The mask has one bit for each output, so 1 marks output 0 as carrying note numbers.
    graph.node (source).currentNoteOutputs = 1;
    const auto input = Sources::input ({graph.cable (source)});

    EXPECT_EQ (readNoteInput (graph.nodes, 0, input), 64.0f);
    // A plain input wants a control range, so note 64 is scaled to 64 / 127, about 0.504. The flag
    // tells a reader that the raw value was a note.
    EXPECT_NEAR (readInput (graph.nodes, 0, input, 0.0f), 64.0f / 127.0f, 1e-6f);
    EXPECT_TRUE (readCableSource (graph.nodes, 0, input.sources.front()).flag);
}

TEST (NoteReading, SeveralCablesAddControlOctavesToTheNote)
{
    Sources graph;
    const int note = graph.add();
    const int control = graph.add();
    graph.node (note).output (0)[0] = 60.0f;
    graph.node (note).currentNoteOutputs = 1;
    graph.node (control).output (0)[0] = 0.5f;
    const auto input = Sources::input ({graph.cable (note), graph.cable (control)});
    // The note passes as it is and the control adds octaves: 60 + 12 x 0.5 = 66.
    EXPECT_FLOAT_EQ (readNoteInput (graph.nodes, 0, input), 66.0f);

    // Clearing the bit turns the same output into a control. Two halves make one octave, 60 + 12 x
    // (0.5 + 0.5) = 72, so 60 is added once and not for each cable.
    graph.node (note).currentNoteOutputs = 0;
    graph.node (note).output (0)[0] = 0.5f;
    EXPECT_FLOAT_EQ (readNoteInput (graph.nodes, 0, input), 72.0f) << "two controls: 60 + 12 x their sum";
}

TEST (NoteReading, HugeControlValuesStayFinite)
{
    Sources graph;
    const int source = graph.add();
    // 12 x 3.0e38 is far above the largest float, about 3.4e38, so a conversion without a guard
    // would give infinity.
    graph.node (source).output (0)[0] = 3.0e38f;
    const auto input = Sources::input ({graph.cable (source)});
    EXPECT_TRUE (std::isfinite (readNoteInput (graph.nodes, 0, input)));

    ModuleNode reader;
    // setInputCount() creates the node's bindings, so it has to come before `inputs[0]` is
    // written. The pitch reader takes a node and not a binding, and is checked on its own because
    // it has a direct path.
    reader.setInputCount (1);
    reader.inputs[0] = input;
    EXPECT_TRUE (std::isfinite (readPitchInput (graph.nodes, reader, 0, 0)));
}

TEST (PitchReading, ASingleNoteSourceIsReadDirectly)
{
    Sources graph;
    const int source = graph.add();
    graph.node (source).output (0)[0] = 67.0f;
    graph.node (source).currentNoteOutputs = 1;
    ModuleNode reader;
    reader.setInputCount (1);
    reader.inputs[0] = Sources::input ({graph.cable (source)});
    // The pointer is set on the binding's own copy of the record. It leads the pitch reader
    // straight to the source, as the test's name says.
    reader.inputs[0].sources.front().sourceNode = &graph.node (source);

    EXPECT_EQ (readPitchInput (graph.nodes, reader, 0, 0), 67.0f);
    // The binding stays the same while the source stops carrying a note, so what the output
    // carries must be looked up at each read. The control value 1.0 then gives 60 + 12 = 72.
    graph.node (source).currentNoteOutputs = 0;
    graph.node (source).output (0)[0] = 1.0f;
    EXPECT_EQ (readPitchInput (graph.nodes, reader, 0, 0), 72.0f);
    reader.inputs[0] = {};
    EXPECT_EQ (readPitchInput (graph.nodes, reader, 0, 0), 60.0f) << "unpatched";
}

TEST (PlainReading, UnpatchedInputsGiveTheDefaultAndDirectSourcesAdd)
{
    Sources graph;
    const int a = graph.add();
    const int b = graph.add();
    graph.node (a).output (0)[0] = 0.25f;
    graph.node (b).output (0)[0] = 0.5f;

    EXPECT_EQ (readInput (graph.nodes, 0, InputBinding{}, 0.75f), 0.75f);
    ModuleNode reader;
    reader.setInputCount (1);
    // An input without cables gives its default on both sides, so a stereo reader does not get the
    // value on the left alone.
    const auto unpatched = readControlInput (graph.nodes, reader, 0, 0, 0.3f);
    EXPECT_EQ (unpatched.value, 0.3f);
    EXPECT_EQ (unpatched.second, 0.3f);

    // The binding stores just a pointer to this array, so the array has to outlive it. Filling
    // `count` and `values` selects the path that adds bare lane values: 0.25 + 0.5.
    const float* pool[] = {graph.node (a).output (0), graph.node (b).output (0)};
    InputBinding direct = Sources::input ({graph.cable (a), graph.cable (b)});
    direct.count = 2;
    direct.values = pool;
    EXPECT_FLOAT_EQ (readInput (graph.nodes, 0, direct, 0.0f), 0.75f);
}

// ---- Feedback and stereo ------------------------------------------------------------------------

TEST (FeedbackReading, PlainValuesAreHeldToPlusMinusOneButStereoPairsAreNot)
{
    Sources graph;
    const int source = graph.add();
    auto record = graph.cable (source);
    // A feedback cable holds a plain value within -1 and 1, so that 3.0 reads as 1.0 and -3.0 as
    // -1.0.
    record.feedback = true;
    graph.node (source).output (0)[0] = 3.0f;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 1.0f);
    graph.node (source).output (0)[0] = -3.0f;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).second, -1.0f);

    graph.node (source).output (0)[0] = 3.0f;
    graph.node (source).companion (0)[0] = -2.0f;
    // Once output 0 carries a pair, the same cable passes 3.0 and -2.0 unchanged and raises the
    // flag.
    graph.node (source).stereoOutputs = 1;
    const auto stereo = readCableSource (graph.nodes, 0, record);
    EXPECT_EQ (stereo.value, 3.0f);
    EXPECT_EQ (stereo.second, -2.0f);
    EXPECT_TRUE (stereo.flag);
}

TEST (StereoReading, APlainReadOfAStereoOutputIsItsRightSide)
{
    Sources graph;
    const int source = graph.add();
    graph.node (source).output (0)[0] = 0.2f;
    graph.node (source).companion (0)[0] = 0.6f;
    graph.node (source).stereoOutputs = 1;
    // If the note bit won, the plain read would be scaled as a note number. With the stereo bit
    // winning, it gives the companion value 0.6.
    graph.node (source).currentNoteOutputs = 1; // the stereo bit wins
    const auto input = Sources::input ({graph.cable (source)});
    EXPECT_EQ (readInput (graph.nodes, 0, input, 0.0f), 0.6f);
}

TEST (DelayedReading, ADelayedCableReadsThatManyPushesBack)
{
    Sources graph;
    const int source = graph.add();
    // Five values go into four slots, so the fifth overwrites the first and the write position
    // ends at slot 1. A delay of 1 reads slot 0, which holds 5, a delay of 3 reads slot 2, which
    // holds 3, and a delay of 4, the whole ring, reads slot 1, the oldest value, 2.
    auto ring = std::make_shared<HostAlignmentDelay<CableSample>> (4);
    // The list holds one ring for each output, so this one belongs to output 0.
    graph.node (source).outputDelays = {ring};
    for (float value : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
    {
        ring->samples[(size_t)ring->writePosition] = {value, value, false};
        ring->writePosition = (ring->writePosition + 1) % 4;
    }
    auto record = graph.cable (source);
    record.delay = 1;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 5.0f);
    record.delay = 3;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 3.0f);
    record.delay = 4;
    EXPECT_EQ (readCableSource (graph.nodes, 0, record).value, 2.0f);
}

TEST (StereoReading, TheBuildNeverGivesAStereoCapableOutputAPlainPointer)
{
    Patch patch;
    test::addModule (patch, 1, kinds::mixer);      // Mixer: its output may carry a stereo pair
    test::addModule (patch, 2, kinds::audioInput); // Audio Input: mono outputs
    test::addModule (patch, 3, kinds::audioOutput);
    test::connect (patch, 1, 0, 3, 0);
    test::connect (patch, 2, 1, 3, 1);
    test::PreparedEngine prepared (patch);
    // Input 0 comes from the Mixer and input 1 from a mono output. A bare pointer leads to a
    // single lane, so a reader using it would miss the right lane and the flag of a pair; that is
    // why just the mono cable may get one.
    const auto* output = test::firstNodeOf (prepared.latest(), 3);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->inputs[0].count, 0) << "read cable by cable, flag and right lane included";
    EXPECT_EQ (output->inputs[1].count, 1);
}

TEST (GateReading, AGateHeldAcrossARebuildDoesNotRiseAgain)
{
    Patch patch;
    test::addModule (patch, 1, kinds::audioInput);
    test::addModule (patch, 2, kinds::adsrEnvelope); // ADSR: input 0 is its gate
    test::connect (patch, 1, 0, 2, 0);
    test::PreparedEngine prepared (patch);
    const auto* before = test::firstNodeOf (prepared.latest(), 2);
    ASSERT_NE (before, nullptr);
    // This copy of the shared pointer keeps the gate state alive through the rebuild, so the
    // comparison below is between two live objects and cannot match by a reused address.
    const auto gate = before->inputs[0].sources.front().gateInput;
    ASSERT_NE (gate, nullptr);
    gate->high[0] = true; // the audio thread saw the gate rise

    test::moduleWithId (patch, 2).parameters[0] = 0.5f;
    const auto* after = test::firstNodeOf (prepared.rebuild (patch), 2);
    ASSERT_NE (after, nullptr);
    EXPECT_EQ (after->inputs[0].sources.front().gateInput, gate) << "the same gate state";

    // So a held gate reads as still on: no new rising edge.
    auto nodes = prepared.latest()->nodes;
    // 0.07 does not exceed 0.1, so a gate starting low would read 0. It reads 1 just because the
    // state set before the rebuild came along, and so the envelope gets no second start.
    nodes[0].output (0)[0] = 0.07f; // between the thresholds
    EXPECT_EQ (readCableSource (nodes, 0, after->inputs[0].sources.front()).value, 1.0f);
}

// ---- A single-voice input reading a polyphonic source -------------------------------------------

TEST (VoiceReading, AudioSumsControlFollowsTheVoiceEventTakesTheLargest)
{
    Sources graph;
    const int source = graph.add (8);
    // The voices hold 0.1, 0.2 and so on to 0.8. Added as audio they give 3.6; as control, the
    // reader's voice 3 picks the fourth, 0.4; as an event the largest wins, 0.8.
    for (int v = 0; v < 8; ++v)
        graph.node (source + v).output (0)[0] = 0.1f * (float)(v + 1);

    EXPECT_NEAR (readCableSource (graph.nodes, 0, graph.cable (source, ReadMode::combineAudio)).value, 3.6f, 1e-5f);
    EXPECT_FLOAT_EQ (readCableSource (graph.nodes, 3, graph.cable (source, ReadMode::combineControl)).value, 0.4f);
    EXPECT_FLOAT_EQ (readCableSource (graph.nodes, 12, graph.cable (source, ReadMode::combineControl)).value, 0.8f)
        << "a voice beyond the source's reads its last voice";
    EXPECT_FLOAT_EQ (readCableSource (graph.nodes, 0, graph.cable (source, ReadMode::combineEvent)).value, 0.8f);

    // With all voices at -0.5 the largest is still negative. The search starts from 0, so the
    // result is 0 and not -0.5.
    for (int v = 0; v < 8; ++v)
        graph.node (source + v).output (0)[0] = -0.5f;
    EXPECT_EQ (readCableSource (graph.nodes, 0, graph.cable (source, ReadMode::combineEvent)).value, 0.0f)
        << "values of 0 or below never win";
}

TEST (VoiceReading, SkippedInactiveVoicesReadAsSilence)
{
    Sources graph;
    const int source = graph.add (2);
    graph.node (source).output (0)[0] = 0.5f;
    graph.node (source + 1).output (0)[0] = 0.25f;
    graph.node (source + 1).voiceInactive = true;
    graph.node (source).stereoCapableOutputs = 1; // takes the full path, where the skip applies
    auto record = graph.cable (source, ReadMode::combineAudio);
    // The node says that its voice is inactive and the cable asks for such voices to be left out.
    // Together they reduce the sum from 0.75 to 0.5.
    record.skipInactive = true;
    EXPECT_FLOAT_EQ (readCableSource (graph.nodes, 0, record).value, 0.5f);
}

// ---- What an output carries over a run -----------------------------------------------------------

TEST (OutputShape, OneShapeHoldsForTheRunAndAChangeInsideItKeepsWhatCameBefore)
{
    Sources graph;
    auto& node = graph.node (graph.add());
    // Bit 0 of the stereo mask belongs to output 0, so this tells whether that output carries a
    // pair at one position.
    const auto stereoAt = [&node] (int position) { return (outputShapeAt (node, position).stereo & 1u) != 0; };

    // The order matters: beginRunShape() opens the run with the shape left by the last one,
    // changes follow in rising position, and completeRunShape() settles the positions up to the
    // end it is given.
    beginRunShape (node);
    setOutputPair (node, 0, 0, true); // from the run's first position: the run's shape, nothing by position
    completeRunShape (node, 8);
    EXPECT_FALSE (node.shapeVaries);
    for (int p = 0; p < 8; ++p)
        EXPECT_TRUE (stereoAt (p)) << p;

    // The next run starts with what the last one left; a change at position 5, in the second of two calls.
    beginRunShape (node);
    setOutputPair (node, 0, 1, true);
    // The run is settled in two pieces, as when a node is called twice within it. Positions 0 to 2
    // are closed here while the output still carries a pair.
    completeRunShape (node, 3);
    EXPECT_FALSE (node.shapeVaries) << "setting what it carries already changes nothing";
    // The change lands in the second piece. Positions 3 and 4 must still read as a pair, and so
    // must 0 to 2 from the first piece, so the shape can no longer be one value for the run.
    setOutputPair (node, 0, 5, false);
    completeRunShape (node, 8);
    EXPECT_TRUE (node.shapeVaries);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ (stereoAt (p), p < 5) << p;

    // Silence from position 2 of the next run: mono from there, and notes end too.
    beginRunShape (node);
    // The two masks are stereo and notes: output 0 carries a pair and output 1 a note. The last
    // run ended in mono, so this changes the shape from the first position.
    changeOutputShape (node, 0, {0b1, 0b10});
    // Silencing 6 positions from 2 reaches the end of the run at 8. It ends the pair and the note
    // together, because silence is a plain value.
    silenceLanes (node, 2, 6);
    completeRunShape (node, 8);
    for (int p = 0; p < 8; ++p)
    {
        EXPECT_EQ (stereoAt (p), p < 2) << p;
        EXPECT_EQ (outputShapeAt (node, p).notes, p < 2 ? 0b10u : 0u) << p;
    }
}

TEST (OutputGuarding, OnlyWhatIsNotFiniteBecomesZeroAndOnlyInTheOutputsSomeoneReads)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Finite values whose sum overflows must stay as they are; one value not finite anywhere in the run,
    // the last included, is found.
    const std::vector<std::vector<float>> runs = {
        {0.5f, -0.25f, 1.0e-40f},
        {3.0e38f, 3.0e38f, 3.0e38f, -1.0f},
        std::vector<float> (64, 2.0e38f),
        {0.1f, nan, 0.2f},
        {inf, -inf},
        []
        {
            std::vector<float> v (64, 0.25f);
            v.back() = -inf;
            return v;
        }(),
        []
        {
            // The value at index 16 is the first of a second group of sixteen, and 37 leaves five
            // values after two full groups, so a guard working in groups has to look past the
            // first one.
            std::vector<float> v (37, 1.0e38f);
            v[16] = nan;
            return v;
        }(),
        // Runs that are not a multiple of sixteen long (a voice's run after its first sample alone): what
        // only the last values hold is found, and large finite values counted twice stay as they are.
        []
        {
            std::vector<float> v (63, 0.5f);
            v[62] = nan;
            return v;
        }(),
        []
        {
            std::vector<float> v (17, -1.0f);
            v[16] = inf;
            return v;
        }(),
        std::vector<float> (63, 3.0e38f),
    };
    for (size_t r = 0; r < runs.size(); ++r)
    {
        SCOPED_TRACE (r);
        Sources graph;
        auto& node = graph.node (graph.add());
        // Output 1 may carry pairs, and outputs 0 and 1 are guarded. This makes three cases: a
        // guarded single lane, a guarded pair, and an output without a reader that is left alone.
        node.outputCount = 3;
        node.stereoCapableOutputs = 0b010;
        node.guardedOutputs = 0b011; // the third output has no reader
        const auto& run = runs[r];
        const int count = (int)run.size();
        for (int port = 0; port < 3; ++port)
        {
            std::copy (run.begin(), run.end(), node.output (port));
            std::copy (run.begin(), run.end(), node.companion (port));
        }
        guardOutputs (node, 0, count);
        for (int i = 0; i < count; ++i)
        {
            // Just the value that is not finite becomes 0; its neighbours must come out unchanged.
            // In the run of four values, three of 3.0e38 add up to infinity although each is
            // finite, so a suspicious sum alone must not change anything.
            const float guarded = std::isfinite (run[(size_t)i]) ? run[(size_t)i] : 0.0f;
            EXPECT_EQ (node.output (0)[i], guarded) << i;
            EXPECT_EQ (node.output (1)[i], guarded) << i;
            EXPECT_EQ (node.companion (1)[i], guarded) << i << ": the right lane of an output that carries pairs";
            // The unread output keeps what it had. Finiteness is compared and not the values,
            // since NaN does not equal itself.
            EXPECT_EQ (std::isfinite (node.output (2)[i]), std::isfinite (run[(size_t)i])) << i << ": unread";
        }
    }

    // A whole run whose only value that is not finite lies in the right lane of a pair, at either end.
    for (const int at : {0, maxRunLength - 1})
    {
        SCOPED_TRACE (at);
        Sources graph;
        auto& node = graph.node (graph.add());
        node.outputCount = 1;
        node.stereoCapableOutputs = 0b1;
        node.guardedOutputs = 0b1;
        std::fill_n (node.output (0), maxRunLength, 0.5f);
        std::fill_n (node.companion (0), maxRunLength, -0.5f);
        // The left lane is clean, so a guard that looked there alone would miss this value. After
        // it is found, the left lane and the rest of the right one must keep their values.
        node.companion (0)[at] = nan;
        guardOutputs (node, 0, maxRunLength);
        for (int i = 0; i < maxRunLength; ++i)
        {
            EXPECT_EQ (node.output (0)[i], 0.5f) << i;
            EXPECT_EQ (node.companion (0)[i], i == at ? 0.0f : -0.5f) << i;
        }
    }
}

// ---- Reading over a run -------------------------------------------------------------------------

TEST (RunReading, EveryPositionReadsAsThePerSampleReadersReadIt)
{
    Sources graph;
    const int mono = graph.add();
    const int poly = graph.add (3);
    const int notes = graph.add();
    const int stereo = graph.add();        // what it carries changes inside the run
    const int stereoRun = graph.add();     // a stereo pair all run
    const int mixedVoices = graph.add (3); // may carry pairs: a pair, a note and a plain value by voice
    const int later = graph.add();         // renders after the reader, so it is read one sample late
    // The nodes before this one have lower indices and so render before the reader. `later` shares
    // the reader's own index, 10, so it counts as not yet rendered when the reader runs.
    const int reader = later;
    // What a node writes is finite by the time anyone reads it (OutputGuardTest); large values make sums
    // overflow.
    const float values[] = {0.3f, -2.5f, 3.0e38f, 0.07f, 0.12f, 0.04f, 2.9e38f, 1.5f};
    constexpr int positions = 8;
    for (int n = 0; n < (int)graph.nodes.size(); ++n)
        for (int p = 0; p < positions; ++p)
        {
            // The values are shifted by the node's index, and the right lanes are negated and
            // shifted by another step, so that reading a wrong position, node or lane tends to
            // give a different number.
            graph.node (n).output (0)[p] = values[(size_t)((p + n) % positions)];
            graph.node (n).companion (0)[p] = -values[(size_t)((p + 3 * n) % positions)];
            // The `stereo` node carries a pair at even positions and a plain value at odd ones.
            // `shapeVaries` and `shapeFilledTo` below declare that its shape must be looked up by
            // position for the whole run.
            graph.node (n).masks[p].stereo = n == stereo && p % 2 == 0 ? 1u : 0u;
        }
    graph.node (stereo).shapeVaries = true;
    graph.node (stereo).shapeFilledTo = positions;
    graph.node (notes).currentNoteOutputs = 1;
    graph.node (stereoRun).stereoOutputs = 1;
    graph.node (poly + 1).voiceInactive = true;
    for (int v = 0; v < 3; ++v)
        graph.node (mixedVoices + v).stereoCapableOutputs = 1;
    graph.node (mixedVoices).stereoOutputs = 1;
    graph.node (mixedVoices + 1).currentNoteOutputs = 1;
    graph.node (mixedVoices + 2).voiceInactive = true;
    const float* pool[] = {graph.node (mono).output (0), graph.node (poly).output (0)};

    // Changes one record before it goes into the binding, since the binding takes a copy and the
    // caller's record has no further effect.
    const auto withRecord = [] (SourceRecord record, auto&& change)
    {
        change (record);
        return Sources::input ({record});
    };
    // The cases are functions and not finished bindings. Copying a binding would share the gate
    // state behind its pointer, and one reader would move the gate that another is about to read.
    const std::pair<const char*, std::function<InputBinding()>> cases[] = {
        {"unpatched", [] { return InputBinding{}; }},
        {"one plain source",
         [&]
         {
             auto binding = Sources::input ({graph.cable (mono)});
             binding.count = 1;
             binding.value = pool[0];
             return binding;
         }},
        {"two plain sources",
         [&]
         {
             auto binding = Sources::input ({graph.cable (mono), graph.cable (poly)});
             binding.count = 2;
             binding.values = pool;
             return binding;
         }},
        {"one cable", [&] { return Sources::input ({graph.cable (mono)}); }},
        {"a stereo cable", [&] { return Sources::input ({graph.cable (stereo)}); }},
        {"a stereo cable all run", [&] { return Sources::input ({graph.cable (stereoRun)}); }},
        {"a gate on a stereo cable", [&] { return Sources::input ({graph.cable (stereoRun, ReadMode::gateVoice)}); }},
        {"a gate on a note cable", [&] { return Sources::input ({graph.cable (notes, ReadMode::gateVoice)}); }},
        {"a note cable", [&] { return Sources::input ({graph.cable (notes)}); }},
        {"a source rendered later", [&] { return Sources::input ({graph.cable (later)}); }},
        {"a gate", [&] { return Sources::input ({graph.cable (mono, ReadMode::gateVoice)}); }},
        {"the reader's voice", [&] { return Sources::input ({graph.cable (poly, ReadMode::combineControl)}); }},
        {"every voice", [&] { return Sources::input ({graph.cable (poly, ReadMode::combineAudio)}); }},
        {"every voice, pairs and notes",
         [&] { return Sources::input ({graph.cable (mixedVoices, ReadMode::combineAudio)}); }},
        {"every voice, pairs and notes, silent voices skipped",
         [&]
         {
             return withRecord (graph.cable (mixedVoices, ReadMode::combineAudio),
                                [] (SourceRecord& r) { r.skipInactive = true; });
         }},
        {"every voice, pairs and notes, on a feedback cable",
         [&]
         {
             return withRecord (graph.cable (mixedVoices, ReadMode::combineAudio),
                                [] (SourceRecord& r) { r.feedback = true; });
         }},
        {"a feedback cable",
         [&] { return withRecord (graph.cable (mono), [] (SourceRecord& r) { r.feedback = true; }); }},
        {"a skipped voice",
         [&]
         {
             return withRecord (graph.cable (poly),
                                [] (SourceRecord& r)
                                {
                                    // Voice 1 of `poly` was marked inactive above, so this cable
                                    // reads silence although the lane holds other values.
                                    r.sourceVoice = 1;
                                    r.skipInactive = true;
                                });
         }},
        {"two cables",
         [&] {
             return Sources::input ({graph.cable (mono), graph.cable (stereo)});
         }},
    };

    // The reader is voice 2, so a cable that follows the reader's voice takes the third voice of
    // `poly`.
    constexpr int voice = 2;
    // The run before ended at position 5 of the lanes. A source that renders later is read one
    // sample late: position 0 takes lane position 5, and position p after that takes p - 1.
    constexpr int previousEnd = 5;
    for (const auto& [name, make] : cases)
    {
        // Each reader gets its own copy of the cables, so that each follows its own gate.
        const auto runBinding = make(), wholeBinding = make(), plainBinding = make();
        const auto arrayBinding = make(), arrayReference = make();
        ModuleNode holder;
        holder.setInputCount (1);
        // readControlInput() takes a node and an input number, so it needs a node of its own
        // around the same cable.
        holder.inputs[0] = make();
        const CablePosition start{0, reader, previousEnd};
        const RunInput plain (graph.nodes, runBinding, voice, 0.75f, start);
        const RunInput whole (graph.nodes, wholeBinding, voice, 0.75f, start);
        // An input without cables is the one case that may call itself constant. The name is made
        // a string_view because comparing two C strings would compare their addresses.
        EXPECT_EQ (plain.isConstant(), std::string_view (name) == "unpatched") << name;
        // Positions are read in rising order, because a gate's answer depends on the reads before
        // it. Reader and reference move through the run in step, each with its own gate.
        for (int p = 0; p < positions; ++p)
        {
            const CablePosition at{p, reader, previousEnd};
            EXPECT_EQ (plain (p), readInput (graph.nodes, voice, plainBinding, 0.75f, at))
                << name << ", position " << p;
            const auto expected = readControlInput (graph.nodes, holder, 0, voice, 0.75f, at);
            const auto read = whole.sample (p);
            EXPECT_EQ (read.value, expected.value) << name << ", position " << p;
            EXPECT_EQ (read.second, expected.second) << name << ", position " << p;
            EXPECT_EQ (read.flag, expected.flag) << name << ", position " << p;
        }
        // The whole run into an array, in two pieces.
        const RunInput array (graph.nodes, arrayBinding, voice, 0.75f, start);
        float run[positions];
        array.values (0, 3, run);
        // The second piece starts inside the run, so a late source must read position 2 for
        // position 3 and not go back to the end of the run before. A gate has to carry its state
        // over the cut as well.
        array.values (3, positions - 3, run + 3);
        for (int p = 0; p < positions; ++p)
            EXPECT_EQ (run[p], readInput (graph.nodes, voice, arrayReference, 0.75f, {p, reader, previousEnd}))
                << name << ", position " << p << " of the array";
    }
}

// A source that rested on held values tells the reader its run without the run being read: the value
// and flag it tells are what every position reads, and a gate's state moves as reading the run moves it.
TEST (RunReading, AStillSourceTellsWhatEveryPositionOfTheRunReads)
{
    constexpr int positions = 8;
    // One source and what its reader should tell about it. The defaults describe a rested source
    // whose output 0 was written and which rendered before the reader, so a case names what
    // differs.
    struct Source
    {
        const char* name;
        float held;
        bool rested = true;
        // Whether the rest wrote output 0, the one the cable reads. If not, it wrote output 1, and
        // the held value says nothing about this cable.
        bool portWritten = true;
        std::uint64_t stereo = 0, notes = 0;
        ReadMode mode = ReadMode::singleVoice;
        bool gateHigh = false; // the gate's state before the run
        bool plainPointer = false;
        bool later = false; // rendered after the reader
        bool still = true;  // what the reader should tell
    };
    // A source is not still if it rendered, left this output out of its rest, or comes after the
    // reader. A sum over all voices is not told either, though both voices rest. In the band
    // between the gate limits, 0.07 does not settle the answer, so the state before the run
    // decides it.
    const Source cases[] = {
        {"a plain value through its pointer", 0.4f, true, true, 0, 0, ReadMode::singleVoice, false, true},
        {"a plain value through its pointer, the source rendered", 0.4f, false, true, 0, 0, ReadMode::singleVoice,
         false, true, false, false},
        {"a plain cable", -1.5f},
        {"a cable from a source that rendered", -1.5f, false, true, 0, 0, ReadMode::singleVoice, false, false, false,
         false},
        {"a cable from an output the rest did not write", -1.5f, true, false, 0, 0, ReadMode::singleVoice, false, false,
         false, false},
        {"a cable from a source rendered after the reader", -1.5f, true, true, 0, 0, ReadMode::singleVoice, false,
         false, true, false},
        {"a stereo cable", 0.25f, true, true, 1},
        {"a note cable", 64.0f, true, true, 0, 1},
        {"a gate held high", 0.5f, true, true, 0, 0, ReadMode::gateVoice},
        {"a gate held low", 0.02f, true, true, 0, 0, ReadMode::gateVoice, true},
        {"a gate in its band, low", 0.07f, true, true, 0, 0, ReadMode::gateVoice, false},
        {"a gate in its band, high", 0.07f, true, true, 0, 0, ReadMode::gateVoice, true},
        {"a gate from a source that rendered", 0.5f, false, true, 0, 0, ReadMode::gateVoice, false, false, false,
         false},
        {"the reader's voice of a polyphonic source", 0.3f, true, true, 0, 0, ReadMode::combineControl},
        {"every voice of a polyphonic source", 0.3f, true, true, 0, 0, ReadMode::combineAudio, false, false, false,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Sources graph;
        const bool polyphonic = c.mode == ReadMode::combineControl || c.mode == ReadMode::combineAudio;
        const int source = graph.add (polyphonic ? 2 : 1);
        // An index past the source's nodes lets the source render first. Index 0 is the source's
        // own, so the source is not finished when the reader runs.
        const int reader = c.later ? 0 : (int)graph.nodes.size();
        for (int v = 0; v < graph.node (source).voices; ++v)
        {
            auto& node = graph.node (source + v);
            std::fill_n (node.output (0), positions, c.held);
            std::fill_n (node.companion (0), positions, c.held);
            node.stereoOutputs = c.stereo;
            node.currentNoteOutputs = c.notes;
            node.restedRun = c.rested;
            node.restedTo = positions;
            // 1 is the bit of output 0 and 2 that of output 1.
            node.restedOutputs = c.portWritten ? 1 : 2;
        }
        const auto make = [&]
        {
            auto binding = Sources::input ({graph.cable (source, c.mode)});
            // The gate state is replaced by a new one at the starting level of the case, so that
            // `told` and `read` begin alike and can be compared at the end.
            binding.sources.front().gateInput =
                c.mode == ReadMode::gateVoice ? std::make_shared<GraphEngine::Runtime::GateInput>() : nullptr;
            if (binding.sources.front().gateInput != nullptr)
                binding.sources.front().gateInput->high[0] = c.gateHigh;
            if (c.plainPointer)
            {
                binding.count = 1;
                binding.value = graph.node (source).output (0);
            }
            return binding;
        };
        const auto told = make(), read = make();
        const CablePosition start{0, reader, positions - 1};
        // No case holds -9, so a value that is left unset cannot be mistaken for a right answer.
        float value = -9.0f;
        bool flagged = false;
        // The reader is voice 1, so the case that follows the reader's voice looks at the second
        // node of the source.
        EXPECT_EQ (readsStillInput (graph.nodes, told, 1, 0.75f, start, value, flagged), c.still);
        // Without a still source, the value and the flag have no agreed meaning, and the run has
        // to be read.
        if (!c.still)
            continue;
        const RunInput run (graph.nodes, read, 1, 0.75f, start);
        float values[positions];
        run.values (0, positions, values);
        for (int p = 0; p < positions; ++p)
        {
            // Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
            EXPECT_EQ (std::bit_cast<std::uint32_t> (values[p]), std::bit_cast<std::uint32_t> (value))
                << "position " << p;
            EXPECT_EQ (run.sample (p).flag, flagged) << "position " << p;
        }
        // Telling the value must also move the gate. A gate that was high and meets 0.02 has to
        // end low in both, or the next run would start from different states.
        if (told.sources.front().gateInput != nullptr)
            EXPECT_EQ (told.sources.front().gateInput->high[0], read.sources.front().gateInput->high[0]);
    }

    // No cable: the default, whatever any node holds.
    Sources graph;
    graph.add();
    float value = 0.0f;
    bool flagged = true;
    // `value` starts at 0 and `flagged` at true, so both have to be written for these checks to
    // pass.
    EXPECT_TRUE (readsStillInput (graph.nodes, InputBinding{}, 0, 0.75f, {}, value, flagged));
    EXPECT_EQ (value, 0.75f);
    EXPECT_FALSE (flagged);
}

// ---- Nothing non-finite gets through -------------------------------------------------------------

// The values in the lanes are finite (the pass guards what a node writes, OutputGuardTest), but what a
// reader works out of several of them may overflow: those sums read as 0 in every reader.
TEST (OverflowingSums, ReadAsZeroInEveryReader)
{
    Sources graph;
    const int mono = graph.add();
    const int other = graph.add();
    const int poly = graph.add (3);
    for (int n = 0; n < (int)graph.nodes.size(); ++n)
    {
        // Two such values already add up to 6.0e38, beyond the largest float, about 3.4e38. Both
        // lanes are filled so that the sum overflows on either side.
        graph.node (n).output (0)[0] = 3.0e38f;
        graph.node (n).companion (0)[0] = 3.0e38f;
    }
    graph.node (mono).stereoOutputs = 1;

    const auto pair = Sources::input ({graph.cable (mono), graph.cable (other)});
    const float* pointers[] = {graph.node (mono).output (0), graph.node (other).output (0)};
    InputBinding direct = Sources::input ({graph.cable (mono), graph.cable (other)});
    direct.count = 2;
    direct.values = pointers;
    ModuleNode reader;
    reader.setInputCount (2);
    reader.inputs[0] = pair;
    reader.inputs[1] = direct;

    const auto voices = readCableSource (graph.nodes, 0, graph.cable (poly, ReadMode::combineAudio));
    EXPECT_EQ (voices.value, 0.0f) << "three voices summed";
    EXPECT_EQ (voices.second, 0.0f) << "three voices summed";
    // The default of 0.5 tells the two cases apart: an overflowing sum reads as 0, and an input
    // without cables would read as 0.5.
    EXPECT_EQ (readInput (graph.nodes, 0, pair, 0.5f), 0.0f);
    EXPECT_EQ (readInput (graph.nodes, 0, direct, 0.5f), 0.0f);
    EXPECT_EQ (readControlInput (graph.nodes, reader, 0, 0, 0.5f).value, 0.0f);
    EXPECT_EQ (readControlInput (graph.nodes, reader, 1, 0, 0.5f).second, 0.0f);
    EXPECT_EQ (readGateInput (graph.nodes, 0, pair).value, 0.0f);
    EXPECT_EQ (readPitchInput (graph.nodes, reader, 1, 0), 60.0f) << "direct: 60 + 12 x 0";
    // The run reader works on one position here, to show that its way of filling an array has the
    // same guard against overflow as the single readers.
    float run[1];
    RunInput (graph.nodes, pair, 0, 0.5f, {}).values (0, 1, run);
    EXPECT_EQ (run[0], 0.0f);
}

// A node has one binding for each input of its kind; a processor reading past them, one by one or
// several at once, reads unconnected inputs and never past the node's bindings.
TEST (NodeInputs, InputsANodeLacksReadAsUnconnectedOneByOneAndTogether)
{
    Sources graph;
    const int source = graph.add();
    // A binding counts as unconnected when it has no cables, no plain sources and no pointer, so
    // that no reader finds anything in it to follow.
    const auto isUnconnected = [] (const InputBinding& binding)
    { return binding.sources.empty() && binding.count == 0 && binding.value == nullptr; };
    // The counts lie below, at and above the four inputs asked for together.
    for (const std::int64_t inputs : {0, 1, 3, 4, 6})
    {
        ModuleNode node;
        node.setInputCount (inputs);
        for (std::int64_t i = 0; i < inputs; ++i)
            node.inputs[(size_t)i] = Sources::input ({graph.cable (source)});

        // With at least four bindings this is the node's own array. With fewer, all four read as
        // unconnected, even those the node has: a node with 3 connected inputs gives none of them
        // here, though input(0) to input(2) still do.
        const auto* together = node.firstInputs<4>();
        EXPECT_EQ (together == node.inputs.data(), inputs >= 4) << inputs << " inputs";
        for (std::int64_t i = 0; i < 4; ++i)
        {
            // Addresses are compared, so within its range input() must give the node's own binding
            // and not a copy that looks the same.
            EXPECT_EQ (&node.input (i) == &node.inputs.data()[i], i < inputs) << inputs << " inputs, input " << i;
            EXPECT_EQ (isUnconnected (together[i]), inputs < 4) << inputs << " inputs, input " << i;
        }
        // The numbers just outside the range on both sides, -1 and the count itself, must lead to
        // an unconnected binding and not to memory beside the array.
        EXPECT_TRUE (isUnconnected (node.input (-1))) << inputs << " inputs";
        EXPECT_TRUE (isUnconnected (node.input (inputs))) << inputs << " inputs";
    }
}

} // namespace
} // namespace tessivane::cable_readers_test
