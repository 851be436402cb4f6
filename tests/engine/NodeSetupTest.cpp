/*
 * Compiles small patches through PreparedEngine and examines the graph that takePendingGraph hands
 * out, without rendering a block. The tests find a module's node for a given voice with
 * firstNodeOf, then look at how its inputs were bound. An input keeps a source record per cable,
 * with read mode, voice and delay; plain cables are also offered as direct pointers to the
 * source's output, counted by the input's count. A count of 0 on a patched input therefore means
 * that the records have to be read one by one. A few tests call the helpers for mixer channels,
 * envelope curves and snapshot slots directly.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "dsp/EnvelopeCurve.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/MixerSettings.h"
#include "model/SocketLookup.h"
#include "modules/performance/SnapshotSwitch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::node_setup
{
namespace
{
// Channel inputs do not follow one stride: the second channel has audio at 2 and 3, but the third
// starts at 6, not 4, and has its control input right behind its audio pair. -1 marks an input or
// parameter that the channel does not have.
TEST (NodeSetup, StereoMixerThirdChannelUsesInputsSixSevenAndEight)
{
    const auto map = mixerChannelMap (kinds::stereoMixer, 3);
    ASSERT_EQ (map.size(), 3u);
    EXPECT_EQ (map[2].audioInput, 6);
    EXPECT_EQ (map[2].secondAudioInput, 7);
    EXPECT_EQ (map[2].controlInput, 8);
    EXPECT_EQ (map[2].secondControlInput, -1);
    EXPECT_EQ (map[2].parameter, 2);
    EXPECT_EQ (map[2].secondParameter, -1);
    EXPECT_EQ (map[1].audioInput, 2);
    EXPECT_EQ (map[1].secondAudioInput, 3);

    const auto mono = mixerChannelMap (kinds::mixer, 2);
    EXPECT_EQ (mono[1].audioInput, 1);
    EXPECT_EQ (mono[1].secondAudioInput, -1);
    // With two mono channels the second has audio input 1 and control input 3, so the control
    // inputs come after the audio inputs instead of alternating with them.
    EXPECT_EQ (mono[1].controlInput, 3);
}

TEST (NodeSetup, MidiChannelMasks)
{
    Patch patch;
    addModule (patch, 1, kinds::midiIn).parameters[1] = 0.0f; // omni
    auto& second = addModule (patch, 2, kinds::midiIn);
    second.parameters[1] = 3.0f;
    second.parameters[3] = 1.0f;
    addModule (patch, 3, kinds::mpeControls);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    // Channel n sets bit n - 1, so channel 3 gives 0b100, and omni sets all sixteen bits. The MPE
    // controls module gets an empty mask. Masks are found by position, not by module id: module 1
    // is at 0.
    EXPECT_EQ (graph->midiChannelMasks[0], 0xffff);
    EXPECT_EQ (graph->midiChannelMasks[1], 0b100);
    EXPECT_EQ (graph->midiChannelMasks[2], 0);
}

TEST (NodeSetup, EnvelopeCurveTableIsMonotonicAndBendsTheRightWay)
{
    kelvane::EnvelopeCurve up;
    fillEnvelopeCurve (up, 1.0f);
    kelvane::EnvelopeCurve down;
    fillEnvelopeCurve (down, -1.0f);
    // is_sorted accepts equal neighbours, so the tables may have flat stretches but may not step
    // back.
    EXPECT_TRUE (std::is_sorted (up.table.begin(), up.table.end()));
    EXPECT_TRUE (std::is_sorted (down.table.begin(), down.table.end()));
    EXPECT_LT (up.table[256], 0.5f);
    EXPECT_GT (down.table[256], 0.5f);
    // Opposite bends mirror each other: if the upward table held 0.2 at this entry, the downward
    // one would have to hold 0.8.
    EXPECT_NEAR (up.table[256] + down.table[256], 1.0f, 1e-4f);
}

TEST (NodeSetup, ReadModesFollowTheVoicesOnBothSides)
{
    Patch patch;
    addModule (patch, 1, kinds::midiIn);       // MIDI In: polyphonic
    addModule (patch, 2, kinds::oscillator);   // oscillator: follows
    addModule (patch, 3, kinds::audioOutput);  // output: one voice
    addModule (patch, 4, kinds::adsrEnvelope); // ADSR: follows
    connect (patch, 1, 0, 2, 0);
    connect (patch, 2, 0, 3, 0);
    connect (patch, 1, 1, 4, 0);
    // The voice count has to be set before PreparedEngine compiles the patch, because the number
    // of nodes per module and the read modes come from it.
    patch.voices = 4;
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    // Four oscillator voices meet a one-voice input, so a single record covers them all: it starts
    // at voice 0 and spans 4 voices, which are summed as audio.
    const auto& intoOutput = firstNodeOf (graph, 3)->inputs[0].sources.at (0);
    EXPECT_EQ (intoOutput.readMode, ReadMode::combineAudio);
    EXPECT_EQ (intoOutput.sourceVoice, 0);
    EXPECT_EQ (intoOutput.sourceVoices, 4);

    // With polyphonic modules on both ends there is nothing to combine: voice 2 of the oscillator
    // reads voice 2 of MIDI In.
    const auto& intoVoiceTwo = firstNodeOf (graph, 2, 2)->inputs[0].sources.at (0);
    EXPECT_EQ (intoVoiceTwo.readMode, ReadMode::singleVoice);
    EXPECT_EQ (intoVoiceTwo.sourceVoice, 2);

    // A gate cable also keeps voices paired, but has a read mode of its own and needs gateInput
    // set, which the other two records are not checked for.
    const auto& gate = firstNodeOf (graph, 4, 3)->inputs[0].sources.at (0);
    EXPECT_EQ (gate.readMode, ReadMode::gateVoice);
    EXPECT_EQ (gate.sourceVoice, 3);
    EXPECT_NE (gate.gateInput, nullptr);
}

// A one-voice input combines the voices of a polyphonic source by the input's own signal type (audio
// sums, control follows the voice, event takes the largest), except where the input takes on its
// source's type.
TEST (NodeSetup, OneVoiceInputsCombineVoicesByTheirOwnSignalType)
{
    struct Case
    {
        // 0 and 1 choose an output of MIDI In; -1 chooses the oscillator's output instead.
        const char* name;
        int sourcePort;
        Kind destination;
        int input;
        ReadMode expected;
    };
    // Sources: MIDI In's NOTE (control), GATE (event); the oscillator's OUT (audio).
    constexpr std::int32_t midiIn = 1, oscillator = 2, destination = 3;
    // The second row shows that the input decides: GATE is an event signal, yet the audio input
    // sums its voices. The two signalMath rows use the same input and differ only in the source,
    // so their different results come from the source's type.
    const std::vector<Case> cases{
        {"control into audio", 0, kinds::audioOutput, 0, ReadMode::combineAudio},
        {"event into audio", 1, kinds::audioOutput, 0, ReadMode::combineAudio},
        {"audio into control", -1, kinds::audioOutput, 2, ReadMode::combineControl},
        {"control into an input that follows its source", 0, kinds::signalMath, 0, ReadMode::combineControl},
        {"audio into an input that follows its source", -1, kinds::signalMath, 0, ReadMode::combineAudio},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Patch patch;
        addModule (patch, midiIn, kinds::midiIn);
        addModule (patch, oscillator, kinds::oscillator);
        // Mono mode holds the destination at one voice, which the ASSERT_EQ below confirms. If it
        // followed its polyphonic source, voices would be paired and nothing would be combined.
        addModule (patch, destination, c.destination).voiceMode = VoiceMode::mono;
        // The oscillator follows the voices of its source, so this cable is what gives it three
        // voices. The rows that read the oscillator depend on it for sourceVoices to be 3.
        connect (patch, midiIn, 0, oscillator, 0);
        if (c.sourcePort >= 0)
            connect (patch, midiIn, c.sourcePort, destination, c.input);
        else
            connect (patch, oscillator, 0, destination, c.input);
        patch.voices = 3;
        PreparedEngine prepared (patch);
        const auto* graph = prepared.engine.takePendingGraph();
        const auto* node = firstNodeOf (graph, destination);
        ASSERT_EQ (node->voices, 1);
        const auto& source = node->inputs[(size_t)c.input].sources.at (0);
        EXPECT_EQ (source.sourceVoices, 3);
        EXPECT_EQ (source.readMode, c.expected);
    }
}

TEST (NodeSetup, TwoPlainCablesShareTheSourcePool)
{
    Patch patch;
    addModule (patch, 1, kinds::lfo);
    addModule (patch, 2, kinds::lfo);
    addModule (patch, 3, kinds::vca);
    connect (patch, 1, 0, 3, 1);
    connect (patch, 2, 0, 3, 1);
    connect (patch, 1, 1, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    const auto* vca = firstNodeOf (graph, 3);

    // Two cables on one input are reached through values, one pointer per cable in the order they
    // were connected. Each has to be the source's own output pointer, so a read needs no copy.
    const auto& both = vca->inputs[1];
    ASSERT_EQ (both.count, 2);
    ASSERT_NE (both.values, nullptr);
    EXPECT_EQ (both.values[0], firstNodeOf (graph, 1)->output (0));
    EXPECT_EQ (both.values[1], firstNodeOf (graph, 2)->output (0));
    EXPECT_EQ (&both.values[1], &both.values[0] + 1);

    // A single cable uses value directly instead of a list in the pool.
    EXPECT_EQ (vca->inputs[0].count, 1);
    EXPECT_EQ (vca->inputs[0].value, firstNodeOf (graph, 1)->output (1));
}

// A node holds one binding for each input its kind has, and an input number past them reads as an
// input without a cable. Every node here can be metered (outputs, or an output module's bus meters)
// and has its meters; none has a morph record, since no morph moves them.
TEST (NodeSetup, NodesHoldOneBindingPerInputOfTheirKind)
{
    Patch patch;
    addModule (patch, 1, kinds::lfo);
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, 2, 1);
    connect (patch, 2, 0, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    for (const std::int32_t id : {1, 2, 3})
    {
        const auto* node = firstNodeOf (graph, id);
        ASSERT_NE (node, nullptr) << id;
        const auto inputs = definitionOf (moduleWithId (patch, id)).inputs.size();
        EXPECT_EQ (node->inputs.size(), inputs) << id;
        EXPECT_EQ (node->inputCount, (std::int64_t)inputs) << id;
        // Three past the last input is out of range on purpose. The binding that comes back has no
        // sources, so readInput returns its fallback, 0.25.
        const auto& beyond = node->input ((std::int64_t)inputs + 3);
        EXPECT_TRUE (beyond.sources.empty()) << id;
        EXPECT_EQ (readInput (graph->nodes, 0, beyond, 0.25f), 0.25f) << id;
        EXPECT_TRUE (node->display.meters) << id;
        EXPECT_FALSE (node->morph.mayGlide()) << id;
    }
    // These inputs are in range and patched, which shows that input() does not simply hand out the
    // empty binding for any number.
    EXPECT_EQ (firstNodeOf (graph, 2)->input (1).sources.size(), 1u);
    EXPECT_EQ (firstNodeOf (graph, 3)->input (0).sources.size(), 1u);
}

TEST (NodeSetup, FeedbackSourcePlacedLaterIsResolvedWithItsDelay)
{
    Patch patch;
    addModule (patch, 1, kinds::vca);
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    // This cable closes the loop from 2 back to 1. Module 1 comes first, so its source lies later
    // in the node list and has to be resolved although its place comes after the reader's.
    connect (patch, 2, 0, 1, 0, true);
    connect (patch, 2, 0, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    const auto& feedback = firstNodeOf (graph, 1)->inputs[0].sources.at (0);
    // sourceFirstNode is an index into graph->nodes, not a module id, so the expected value is the
    // distance of the source node from the start of the list.
    EXPECT_EQ (feedback.sourceFirstNode, (std::int32_t) (firstNodeOf (graph, 2) - graph->nodes.data()));
    EXPECT_GE (feedback.delay, 1);
    EXPECT_TRUE (feedback.feedback);
    EXPECT_TRUE (feedback.audioFeedback);
    // The direct pointers carry no delay, so a feedback cable may not be counted among them.
    EXPECT_EQ (firstNodeOf (graph, 1)->inputs[0].count, 0); // read record by record
}

TEST (NodeSetup, TextNotesGiveAnEmptyGraph)
{
    Patch patch;
    addModule (patch, 1, kinds::text);
    addModule (patch, 2, kinds::text);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    // A patch without any playable module still gives a graph, not null. The assertion has to stop
    // the test here, since the next lines use the pointer.
    ASSERT_NE (graph, nullptr);
    EXPECT_TRUE (graph->nodes.empty());
    EXPECT_TRUE (graph->moduleIndex.empty());
}

TEST (NodeSetup, ModuleIndexRunsByModuleId)
{
    Patch patch;
    addModule (patch, 30, kinds::lfo);
    addModule (patch, 10, kinds::lfo);
    addModule (patch, 20, kinds::text);
    addModule (patch, 5, kinds::lfo);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    std::vector<int> ids;
    // Entries of moduleIndex are positions in graph->nodes, ordered by module id whatever order
    // the modules were added in. The text module 20 has no node and so no entry.
    for (const auto index : graph->moduleIndex)
        ids.push_back (graph->nodes[(size_t)index].moduleId);
    EXPECT_EQ (ids, (std::vector<int>{5, 10, 30}));
}

TEST (NodeSetup, SnapshotSwitchTriggersReadTheirSlots)
{
    Patch patch;
    addModule (patch, 1, kinds::lfo);
    addModule (patch, 2, kinds::snapshotSwitch);
    connect (patch, 1, 0, 2, 5);
    connect (patch, 1, 1, 2, 4);
    connect (patch, 1, 2, 2, 40);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    const auto* snapshotSwitch = firstNodeOf (graph, 2);

    // Inputs 0..3 trigger slots 1..4, input 4 is SELECT, inputs 5..64 trigger slots 5..64.
    EXPECT_EQ (snapshotSlotOfInput (5), 4);
    // Slots are counted from 0 here. SELECT takes input 4 out of the row, so later inputs lie one
    // below their number: input 40 gives 39, while input 3 still gives 3.
    EXPECT_EQ (snapshotSlotOfInput (40), 39);
    EXPECT_EQ (snapshotSlotOfInput (3), 3);
    EXPECT_EQ (snapshotSlotOfInput (4), -1);
    EXPECT_EQ (snapshotSwitch->inputs[5].sources.size(), 1u);
    EXPECT_EQ (snapshotSwitch->inputs[40].sources.size(), 1u);
    EXPECT_EQ (snapshotSwitch->inputs[4].count, 1); // SELECT is an ordinary input
    // The flag follows from the cable into input 4, the SELECT input.
    EXPECT_TRUE (graph->snapshotSelectPatched);
}
} // namespace
} // namespace tessivane::test::node_setup
