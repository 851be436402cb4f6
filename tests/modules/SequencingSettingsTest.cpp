// The settings the build makes for the sequencers and the note filters: what each node of those kinds
// carries to its processor.

#include "catalogue/Kinds.h"
#include "catalogue/ParameterMasks.h"
#include "engine/EngineTestSupport.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/sequencing/SequencerSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::sequencing_settings
{
namespace
{
// Null means either that the graph has no node for the module or that its node carries no
// sequencer settings, so callers assert on the result before reading it.
const SequencerSettings* sequencerOf (const GraphEngine::CompiledGraph* graph, std::int32_t moduleId)
{
    const auto* node = firstNodeOf (graph, moduleId);
    return node != nullptr ? node->settingsAs<SequencerSettings>() : nullptr;
}

// Works like sequencerOf, but for the settings of the note filters; null again covers both a
// missing node and a node with other settings.
const NoteSelectionSettings* noteSelectionOf (const GraphEngine::CompiledGraph* graph, std::int32_t moduleId)
{
    const auto* node = firstNodeOf (graph, moduleId);
    return node != nullptr ? node->settingsAs<NoteSelectionSettings>() : nullptr;
}

// Lists the set bits from lowest to highest, so a mask can be compared with an ascending list of
// steps: 0b01001001 gives 0, 3, 6.
std::vector<int> setBits (std::uint32_t mask)
{
    std::vector<int> bits;
    for (int bit = 0; bit < 32; ++bit)
        if ((mask >> bit) & 1u)
            bits.push_back (bit);
    return bits;
}

TEST (SequencingSettings, EuclideanEightStepsThreeHitsSetsBitsZeroThreeSix)
{
    Patch patch;
    auto& euclidean = addModule (patch, 1, kinds::euclideanSequencer);
    euclidean.parameters[1] = 8.0f;
    euclidean.parameters[2] = 3.0f;
    euclidean.parameters[3] = 0.0f;
    PreparedEngine prepared (patch);
    const auto* settings = sequencerOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (settings, nullptr);

    EXPECT_EQ (settings->stepCount, 8);
    EXPECT_EQ (settings->stepMask & 0xffu, 0b01001001u);
    // The eight-step pattern repeats through all 32 bits: 0, 3 and 6 come back with 8, 16 and 24
    // added, twelve hits in total.
    EXPECT_EQ (setBits (settings->stepMask), (std::vector<int>{0, 3, 6, 8, 11, 14, 16, 19, 22, 24, 27, 30}));
    // The entry is 0 although the module's id is 1, so this list does not hold module ids.
    EXPECT_EQ (prepared.engine.latestGraph()->sequencerNodes, (std::vector<std::int64_t>{0}));
}

TEST (SequencingSettings, CustomScaleWithoutNotesIsEmptyAndTheBuildUsesIt)
{
    Patch patch;
    auto& quantizer = addModule (patch, 1, kinds::quantizer);
    quantizer.parameters[1] = 8.0f;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        quantizer.parameters[(size_t)(6 + pitchClass)] = 0.0f;
    // With every key off, the mask stays empty and is not replaced by a full scale.
    EXPECT_EQ (quantizerMask (quantizer.parameters), 0);

    // Pitch class 4 sets bit 4, which is 0x010. A single key makes the expected mask differ from
    // the empty one checked above.
    quantizer.parameters[6 + 4] = 1.0f;
    PreparedEngine prepared (patch);
    const auto* settings = noteSelectionOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->noteMask, 0x010);
}

// Random Notes: key switches are parameters 7 to 18 (C first), "selection" is 19.
void setRandomNotesKeys (Module& randomNotes, std::initializer_list<int> pitchClassesOn, bool reject)
{
    // All twelve switches are cleared first, so keys that are on by default cannot add to the
    // mask.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        randomNotes.parameters[(size_t)(7 + pitchClass)] = 0.0f;
    for (const auto pitchClass : pitchClassesOn)
        randomNotes.parameters[(size_t)(7 + pitchClass)] = 1.0f;
    randomNotes.parameters[19] = reject ? 1.0f : 0.0f;
}

TEST (SequencingSettings, RandomNotesNodeCarriesItsCandidateList)
{
    // The range 48 to 84 includes both ends and holds 37 notes. Keeping C and G leaves four Cs and
    // three Gs, 7 notes; rejecting them leaves the other 30, with mask 0xfff - 0x081 = 0xf7e.
    // Rejecting with no key on gives an empty mask, not the full 0xfff that a plain complement
    // would give.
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
    // Module ids start at 1, so the module with a given id belongs to cases[id - 1]. All the cases
    // are built together in one patch.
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
        const auto* settings = noteSelectionOf (graph, id);
        ASSERT_NE (settings, nullptr);
        EXPECT_EQ (settings->noteMask, cases[id - 1].mask);
        // The flag is also set for the two cases with no candidates, which tells an empty list
        // from one that was never built.
        EXPECT_TRUE (settings->candidates.built);
        EXPECT_EQ (settings->candidates.mask, cases[id - 1].mask);
        EXPECT_EQ (settings->candidates.count, cases[id - 1].count);
    }
    // Only the first count entries of notes are compared. They rise from 48 to 84 even though the
    // limits were given in reverse.
    const auto& keepCAndG = noteSelectionOf (graph, 1)->candidates;
    EXPECT_EQ (std::vector<int> (keepCAndG.notes.begin(), keepCAndG.notes.begin() + keepCAndG.count),
               (std::vector<int>{48, 55, 60, 67, 72, 79, 84}));
}

TEST (SequencingSettings, OtherKindsLeaveTheCandidateListEmpty)
{
    Patch patch;
    auto& range = addModule (patch, 1, kinds::midiRange); // MIDI Range has the same filter but draws nothing
    // The key switches start at parameter 6 here, as in the quantizer, but at 7 in Random Notes.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        range.parameters[(size_t)(6 + pitchClass)] = 1.0f;
    PreparedEngine prepared (patch);
    const auto* settings = noteSelectionOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->noteMask, 0xfff);
    EXPECT_FALSE (settings->candidates.built);
    EXPECT_EQ (settings->candidates.count, 0);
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

// Adds nothing of its own; it ties the StepBlockCase parameter to the TEST_P below.
class SequencerStepBlock : public testing::TestWithParam<StepBlockCase>
{
};

TEST_P (SequencerStepBlock, CarriesTheRevisionStepValuesAndLocks)
{
    const auto& c = GetParam();
    std::vector<int> steps;
    // Flattens the runs so that the position in steps is the step number. For the Step Sequencer,
    // steps 0 to 7 are parameters 5 to 12, and step 8 is parameter 23.
    for (const auto& [first, last] : c.stepParameters)
        for (int index = first; index <= last; ++index)
            steps.push_back (index);
    const auto stepValue = [&c] (size_t step) { return c.firstValue + c.valueStep * (float)step; };

    Patch patch;
    auto& sequencer = addModule (patch, 1, c.kind);
    for (size_t step = 0; step < steps.size(); ++step)
    {
        sequencer.parameters[(size_t)steps[step]] = stepValue (step);
        // Locks steps 1, 4, 7 and so on, so a lock shifted by one step shows up as a mismatch.
        sequencer.locks[(size_t)steps[step]] = step % 3 == 1;
    }
    // Step 0 is expected to be unlocked, so the test fails if locks are copied from parameter 0
    // instead of from the first step.
    sequencer.locks[0] = true; // not a step
    sequencer.sequenceRevision = 41;
    sequencer.sequenceReportSerial = 6;

    PreparedEngine prepared (patch);
    const auto* settings = sequencerOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (settings, nullptr);
    const auto& block = settings->steps;

    EXPECT_EQ (block.revision, 41u);
    EXPECT_EQ (block.reportSerial, 6u);
    // Runs over the whole block, not just the kind's own steps. The Pattern Builder has 16,
    // parameters 7 to 22, so any entry from 16 on must be zero and unlocked.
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

TEST (SequencingSettings, StepBlockBelongsOnlyToSequencers)
{
    Patch patch;
    auto& oscillator = addModule (patch, 1, kinds::oscillator);
    // A revision number on a module of another kind must not be enough to give it sequencer
    // settings.
    oscillator.sequenceRevision = 5;
    PreparedEngine prepared (patch);
    // The node is fetched directly because sequencerOf would also return null if the node were
    // missing, and the test would then pass for the wrong reason.
    const auto* node = firstNodeOf (prepared.engine.takePendingGraph(), 1);
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->settingsAs<SequencerSettings>(), nullptr);
}

} // namespace
} // namespace tessivane::test::sequencing_settings
