#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "engine/NodeMasks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test
{
namespace
{
std::vector<int> setBits (std::uint32_t mask)
{
    std::vector<int> bits;
    for (int bit = 0; bit < 32; ++bit)
        if ((mask >> bit) & 1u)
            bits.push_back (bit);
    return bits;
}

TEST (NodeSetup, EuclideanEightStepsThreeHitsSetsBitsZeroThreeSix)
{
    Patch patch;
    auto& euclidean = addModule (patch, 1, kinds::euclideanSequencer);
    euclidean.parameters[1] = 8.0f;
    euclidean.parameters[2] = 3.0f;
    euclidean.parameters[3] = 0.0f;
    PreparedEngine prepared (patch);
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);

    EXPECT_EQ (node->stepCount, 8);
    EXPECT_EQ (node->stepMask & 0xffu, 0b01001001u);
    EXPECT_EQ (setBits (node->stepMask), (std::vector<int>{0, 3, 6, 8, 11, 14, 16, 19, 22, 24, 27, 30}));
    EXPECT_EQ (prepared.engine.latestGraph()->sequencerNodes, (std::vector<std::int64_t>{0}));
}

TEST (NodeSetup, EuclideanEdges)
{
    EXPECT_EQ (euclideanStepMask (8, 0, 0), 0u);
    EXPECT_EQ (euclideanStepMask (8, -2, 0), 0u);
    EXPECT_EQ (euclideanStepMask (4, 9, 0), 0xffffffffu); // hits held to the step count
    EXPECT_EQ (euclideanStepMask (8, 3, 1) & 0xffu, 0b10010010u);
    EXPECT_EQ (euclideanStepMask (0, 1, 0), 0xffffffffu); // one step
}

struct ScaleCase
{
    float scale;
    std::uint16_t mask;
};

void PrintTo (const ScaleCase& c, std::ostream* out)
{
    *out << "scale " << c.scale;
}

class QuantizerScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P (QuantizerScale, GivesItsPitchClasses)
{
    Patch patch;
    auto& quantizer = addModule (patch, 1, kinds::quantizer);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        quantizer.parameters[(size_t)(6 + pitchClass)] = (pitchClass == 0 || pitchClass == 7) ? 1.0f : 0.0f;
    quantizer.parameters[1] = GetParam().scale;
    EXPECT_EQ (quantizerMask (quantizer.parameters), GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P (Scales, QuantizerScale,
                          testing::Values (ScaleCase{0.0f, 0xfff}, ScaleCase{1.0f, 0xab5}, ScaleCase{3.0f, 0x6ad},
                                           ScaleCase{7.0f, 0x4a9}, ScaleCase{8.0f, 0x081}, // custom: C and G
                                           ScaleCase{9.0f, 0x4a9}, ScaleCase{-3.0f, 0xfff}, ScaleCase{8.4f, 0x081},
                                           ScaleCase{7.5f, 0x081}));

TEST (NodeSetup, CustomScaleWithoutNotesIsEmptyAndTheBuildUsesIt)
{
    Patch patch;
    auto& quantizer = addModule (patch, 1, kinds::quantizer);
    quantizer.parameters[1] = 8.0f;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        quantizer.parameters[(size_t)(6 + pitchClass)] = 0.0f;
    EXPECT_EQ (quantizerMask (quantizer.parameters), 0);

    quantizer.parameters[6 + 4] = 1.0f;
    PreparedEngine prepared (patch);
    EXPECT_EQ (firstNodeOf (prepared.engine.takePendingGraph(), 1)->noteMask, 0x010);
}

TEST (NodeSetup, KeySwitchMasksInvertOnlyWhatIsSelected)
{
    ParameterValues parameters{};
    EXPECT_EQ (keySwitchMask (parameters, 0), 0);
    parameters[18] = 1.0f; // reject, but nothing selected
    EXPECT_EQ (keySwitchMask (parameters, 0), 0);
    parameters[6] = 1.0f;
    EXPECT_EQ (keySwitchMask (parameters, 0), 0xffe);
    // Random Notes' switches sit one place later: index 18 is its B, and 19 its "Reject".
    EXPECT_EQ (keySwitchMask (parameters, 1), 0x800);
}

// Random Notes: key switches are parameters 7 to 18 (C first), "selection" is 19.
void setRandomNotesKeys (Module& randomNotes, std::initializer_list<int> pitchClassesOn, bool reject)
{
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        randomNotes.parameters[(size_t)(7 + pitchClass)] = 0.0f;
    for (const auto pitchClass : pitchClassesOn)
        randomNotes.parameters[(size_t)(7 + pitchClass)] = 1.0f;
    randomNotes.parameters[19] = reject ? 1.0f : 0.0f;
}

TEST (NodeSetup, RandomNotesNodeCarriesItsCandidateList)
{
    const struct
    {
        std::initializer_list<int> keys;
        bool reject;
        std::uint16_t mask;
        int count;
    } cases[] = {
        {{0, 7}, false, 0x081, 7},
        {{0, 7}, true, 0xf7e, 30},
        {{}, true, 0x000, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true, 0x000, 0},
    };

    Patch patch;
    for (int id = 1; id <= (int)std::size (cases); ++id)
    {
        auto& randomNotes = addModule (patch, id, kinds::randomNotes);
        randomNotes.parameters[1] = 84.0f; // given the wrong way round
        randomNotes.parameters[2] = 48.0f;
        randomNotes.parameters[3] = 0.0f;
        setRandomNotesKeys (randomNotes, cases[id - 1].keys, cases[id - 1].reject);
    }
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    for (int id = 1; id <= (int)std::size (cases); ++id)
    {
        SCOPED_TRACE (id);
        const auto* node = firstNodeOf (graph, id);
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->noteMask, cases[id - 1].mask);
        EXPECT_TRUE (node->noteCandidates.built);
        EXPECT_EQ (node->noteCandidates.mask, cases[id - 1].mask);
        EXPECT_EQ (node->noteCandidates.count, cases[id - 1].count);
    }
    const auto& keepCAndG = firstNodeOf (graph, 1)->noteCandidates;
    EXPECT_EQ (std::vector<int> (keepCAndG.notes.begin(), keepCAndG.notes.begin() + keepCAndG.count),
               (std::vector<int>{48, 55, 60, 67, 72, 79, 84}));
}

TEST (NodeSetup, OtherKindsLeaveTheCandidateListEmpty)
{
    Patch patch;
    auto& range = addModule (patch, 1, kinds::midiRange); // MIDI Range has the same filter but draws nothing
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        range.parameters[(size_t)(6 + pitchClass)] = 1.0f;
    PreparedEngine prepared (patch);
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);
    EXPECT_EQ (node->noteMask, 0xfff);
    EXPECT_FALSE (node->noteCandidates.built);
    EXPECT_EQ (node->noteCandidates.count, 0);
}

struct StepBlockCase
{
    Kind kind;
    std::vector<std::pair<int, int>> stepParameters; // inclusive runs, in step order
    float firstValue;                                // step values rise from here, inside the parameter range
    float valueStep;
};

void PrintTo (const StepBlockCase& c, std::ostream* out)
{
    *out << "kind " << c.kind;
}

class SequencerStepBlock : public testing::TestWithParam<StepBlockCase>
{
};

TEST_P (SequencerStepBlock, CarriesTheRevisionStepValuesAndLocks)
{
    const auto& c = GetParam();
    std::vector<int> steps;
    for (const auto& [first, last] : c.stepParameters)
        for (int index = first; index <= last; ++index)
            steps.push_back (index);
    const auto stepValue = [&c] (size_t step) { return c.firstValue + c.valueStep * (float)step; };

    Patch patch;
    auto& sequencer = addModule (patch, 1, c.kind);
    for (size_t step = 0; step < steps.size(); ++step)
    {
        sequencer.parameters[(size_t)steps[step]] = stepValue (step);
        sequencer.locks[(size_t)steps[step]] = step % 3 == 1;
    }
    sequencer.locks[0] = true; // not a step
    sequencer.sequenceRevision = 41;
    sequencer.sequenceReportSerial = 6;

    PreparedEngine prepared (patch);
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (node, nullptr);
    const auto& block = node->sequencerSteps;

    EXPECT_EQ (block.revision, 41u);
    EXPECT_EQ (block.reportSerial, 6u);
    for (size_t step = 0; step < block.values.size(); ++step)
    {
        SCOPED_TRACE (step);
        const bool isStep = step < steps.size();
        EXPECT_EQ (block.values[step], isStep ? stepValue (step) : 0.0f);
        EXPECT_EQ (block.locks[step], isStep && step % 3 == 1);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, SequencerStepBlock,
    testing::Values (StepBlockCase{kinds::stepSequencer, {{5, 12}, {23, 46}}, 40.0f, 1.0f}, // Step Sequencer
                     StepBlockCase{kinds::euclideanSequencer, {{8, 39}}, 41.0f, 1.0f},      // Euclidean
                     StepBlockCase{kinds::pattern, {{7, 22}}, -0.9f, 0.0625f}));            // Pattern Builder

TEST (NodeSetup, StepBlockBelongsOnlyToSequencers)
{
    Patch patch;
    auto& oscillator = addModule (patch, 1, kinds::oscillator);
    oscillator.sequenceRevision = 5;
    PreparedEngine prepared (patch);
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->sequencerSteps.revision, 0u);
}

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
    EXPECT_EQ (graph->midiChannelMasks[0], 0xffff);
    EXPECT_EQ (graph->midiChannelMasks[1], 0b100);
    EXPECT_EQ (graph->midiChannelMasks[2], 0);
}

TEST (NodeSetup, EnvelopeCurvesAreSharedUntilAnAmountChanges)
{
    Patch patch;
    auto& adsr = addModule (patch, 1, kinds::adsrEnvelope);
    adsr.parameters[4] = 0.5f;
    PreparedEngine prepared (patch);
    const auto curves = firstNodeOf (prepared.engine.takePendingGraph(), 1)->envelopeCurves;
    ASSERT_NE (curves, nullptr);
    EXPECT_EQ ((*curves)[0].amount, 0.5f);
    EXPECT_EQ ((*curves)[0].table[512], 1.0f);
    EXPECT_GT ((*curves)[0].table[256], 0.0f);

    moduleWithId (patch, 1).parameters[0] = 0.3f; // attack time, not a curve
    const auto* same = prepared.rebuild (patch);
    EXPECT_EQ (firstNodeOf (same, 1)->envelopeCurves, curves);

    moduleWithId (patch, 1).parameters[5] = -0.25f;
    const auto* changed = prepared.rebuild (patch);
    const auto& made = firstNodeOf (changed, 1)->envelopeCurves;
    EXPECT_NE (made, curves);
    EXPECT_EQ ((*made)[0].table, (*curves)[0].table);
    EXPECT_EQ ((*made)[1].amount, -0.25f);
    EXPECT_EQ ((*curves)[1].amount, 0.0f); // the playing array is untouched
}

TEST (NodeSetup, EnvelopeCurveTableIsMonotonicAndBendsTheRightWay)
{
    kelvane::EnvelopeCurve up;
    fillEnvelopeCurve (up, 1.0f);
    kelvane::EnvelopeCurve down;
    fillEnvelopeCurve (down, -1.0f);
    EXPECT_TRUE (std::is_sorted (up.table.begin(), up.table.end()));
    EXPECT_TRUE (std::is_sorted (down.table.begin(), down.table.end()));
    EXPECT_LT (up.table[256], 0.5f);
    EXPECT_GT (down.table[256], 0.5f);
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
    patch.voices = 4;
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    const auto& intoOutput = firstNodeOf (graph, 3)->inputs[0].sources.at (0);
    EXPECT_EQ (intoOutput.readMode, ReadMode::combineAudio);
    EXPECT_EQ (intoOutput.sourceVoice, 0);
    EXPECT_EQ (intoOutput.sourceVoices, 4);

    const auto& intoVoiceTwo = firstNodeOf (graph, 2, 2)->inputs[0].sources.at (0);
    EXPECT_EQ (intoVoiceTwo.readMode, ReadMode::singleVoice);
    EXPECT_EQ (intoVoiceTwo.sourceVoice, 2);

    const auto& gate = firstNodeOf (graph, 4, 3)->inputs[0].sources.at (0);
    EXPECT_EQ (gate.readMode, ReadMode::gateVoice);
    EXPECT_EQ (gate.sourceVoice, 3);
    EXPECT_NE (gate.gateInput, nullptr);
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

    const auto& both = vca->inputs[1];
    ASSERT_EQ (both.count, 2);
    ASSERT_NE (both.values, nullptr);
    EXPECT_EQ (both.values[0], firstNodeOf (graph, 1)->output (0));
    EXPECT_EQ (both.values[1], firstNodeOf (graph, 2)->output (0));
    EXPECT_EQ (&both.values[1], &both.values[0] + 1);

    EXPECT_EQ (vca->inputs[0].count, 1);
    EXPECT_EQ (vca->inputs[0].value, firstNodeOf (graph, 1)->output (1));
}

TEST (NodeSetup, FeedbackSourcePlacedLaterIsResolvedWithItsDelay)
{
    Patch patch;
    addModule (patch, 1, kinds::vca);
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    connect (patch, 2, 0, 1, 0, true);
    connect (patch, 2, 0, 3, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    const auto& feedback = firstNodeOf (graph, 1)->inputs[0].sources.at (0);
    EXPECT_EQ (feedback.sourceFirstNode, (std::int32_t) (firstNodeOf (graph, 2) - graph->nodes.data()));
    EXPECT_GE (feedback.delay, 1);
    EXPECT_TRUE (feedback.feedback);
    EXPECT_TRUE (feedback.audioFeedback);
    EXPECT_EQ (firstNodeOf (graph, 1)->inputs[0].count, 0); // read record by record
}

TEST (NodeSetup, TextNotesGiveAnEmptyGraph)
{
    Patch patch;
    addModule (patch, 1, kinds::text);
    addModule (patch, 2, kinds::text);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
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
    for (const auto index : graph->moduleIndex)
        ids.push_back (graph->nodes[(size_t)index].moduleId);
    EXPECT_EQ (ids, (std::vector<int>{5, 10, 30}));
}

TEST (NodeSetup, SnapshotSwitchTriggersBecomeEntries)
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

    ASSERT_EQ (snapshotSwitch->snapshotEntries.size(), 2u);
    EXPECT_EQ (snapshotSwitch->snapshotEntries[0].snapshot, 4);
    EXPECT_EQ (snapshotSwitch->snapshotEntries[1].snapshot, 39);
    EXPECT_EQ (snapshotSwitch->snapshotEntries[0].sourceNode, firstNodeOf (graph, 1));
    EXPECT_EQ (snapshotSwitch->inputs[4].count, 1); // SELECT is an ordinary input
    EXPECT_EQ (snapshotSwitch->inputs[5].count, 0);
    EXPECT_TRUE (graph->snapshotSelectPatched);
}
} // namespace
} // namespace tessivane::test
