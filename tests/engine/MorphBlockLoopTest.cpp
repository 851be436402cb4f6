// A snapshot morph as the block loop plays it: a Phaser whose processor is replaced by a probe that
// outputs its "depth" parameter on both outputs, into an Audio Output at 0 dB. What comes out of the
// engine is the gliding parameter, sample by sample.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/interface/BlockContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::morph_block_loop
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t probeId = 1;
constexpr int depth = 1;  // continuous
constexpr int stages = 4; // a whole number
constexpr int level = 5;  // continuous (dB)
constexpr int syncOn = 6; // a choice

// What the probe saw: the samples it rendered since the last reset, and the samples on which its
// parameters were taken over by a morph's coefficient step.
struct ProbeLog
{
    std::int64_t samples = 0;
    std::vector<std::int64_t> coefficientSteps;
};
ProbeLog probeLog;

void processProbe (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    for (int position = start; position < start + count; ++position)
    {
        node.output (0)[position] = node.parameters[depth];
        node.output (1)[position] = node.parameters[depth];
        ++probeLog.samples;
    }
}

void refreshProbe (const BlockPreparation& block, ModuleNode&) noexcept
{
    if (block.coefficientStep)
        probeLog.coefficientSteps.push_back (probeLog.samples);
}

const ProcessorTable& probeTable()
{
    static const ProcessorTable table = []
    {
        auto rows = moduleProcessors().allRows();
        KindProcessor probe;
        probe.process = &processProbe;
        probe.refreshParameters = &refreshProbe;
        rows[(size_t)kinds::phaser] = probe;
        return ProcessorTable (rows);
    }();
    return table;
}

Patch probePatch (float depthValue)
{
    Patch patch;
    auto& probe = addModule (patch, probeId, kinds::phaser);
    probe.parameters[depth] = depthValue;
    probe.parameters[stages] = 2.0f;
    probe.parameters[level] = -6.0f;
    probe.parameters[syncOn] = 0.0f;
    addModule (patch, 2, kinds::audioOutput).parameters[0] = 0.0f;
    addModule (patch, 3, kinds::lfo); // unrelated to the morph
    connect (patch, probeId, 0, 2, 0);
    connect (patch, probeId, 1, 2, 1);
    return patch;
}

// A recall that glides the probe's parameters (all of `parameters`) over `timeMs`.
SnapshotMorph morphOver (float timeMs, std::initializer_list<int> parameters)
{
    SnapshotMorph morph;
    morph.morphTime = timeMs;
    for (const int parameter : parameters)
        morph.morphMasks[probeId].set ((size_t)parameter);
    return morph;
}

struct MorphLoop : ::testing::Test
{
    MorphLoop()
        : harness (probePatch (0.0f), rate, Edition::standalone, 2, 4096, probeTable())
    {
        harness.render (256); // the start graph plays
    }

    // Starts the glide of "depth" from 0 to `target` (with the other parameters as given).
    void recall (Patch target, std::initializer_list<int> parameters = {depth}, float timeMs = 1000.0f)
    {
        harness.rebuild (target, morphOver (timeMs, parameters));
        probeLog = {};
    }

    // Renders in blocks of odd lengths, so runs and blocks fall anywhere against the coefficient steps.
    std::vector<float> render (int samples) { return harness.renderChannel (0, samples, 509); }

    BlockHarness harness;
};

TEST_F (MorphLoop, ASecondAt48kHzGlidesFor48000SamplesAndEndsExactlyOnItsTarget)
{
    recall (probePatch (1.0f));
    const auto out = render (48000 + 1000);
    for (const int k : {0, 1, 31, 32, 12345, 24000, 47998})
        EXPECT_FLOAT_EQ (out[(size_t)k], (float)((k + 1) / 48000.0)) << "sample " << k;
    EXPECT_LT (out[47998], 1.0f);
    EXPECT_EQ (out[47999], 1.0f);
    EXPECT_EQ (out[48999], 1.0f);
    // The glide never steps back.
    for (size_t k = 1; k < 48000; ++k)
        ASSERT_GE (out[k], out[k - 1]) << "sample " << k;
}

TEST_F (MorphLoop, ParametersAreTakenOverOnTheFirstEvery32ndAndTheLastSample)
{
    recall (probePatch (1.0f));
    render (48000 + 1000);
    std::vector<std::int64_t> expected;
    for (std::int64_t k = 0; k < 48000; k += 32)
        expected.push_back (k);
    expected.push_back (47999);
    EXPECT_EQ (probeLog.coefficientSteps, expected);
}

TEST_F (MorphLoop, ANewerGraphCarriesTheRunningMorphOn)
{
    recall (probePatch (1.0f));
    const auto first = render (12000);

    // An unrelated edit arrives mid-glide: the glide goes on where it was, as if nothing happened.
    auto edited = probePatch (1.0f);
    moduleWithId (edited, 3).parameters[0] = 3.0f;
    harness.rebuild (edited);
    const auto rest = render (36000 + 500);
    EXPECT_FLOAT_EQ (first.back(), (float)(12000 / 48000.0));
    EXPECT_FLOAT_EQ (rest[0], (float)(12001 / 48000.0));
    EXPECT_FLOAT_EQ (rest[12000], (float)(24001 / 48000.0));
    EXPECT_LT (rest[35998], 1.0f);
    EXPECT_EQ (rest[35999], 1.0f);
}

TEST_F (MorphLoop, AnEditOfTheGlidingParameterItselfTakesOverAtOnce)
{
    recall (probePatch (1.0f));
    render (12000);
    harness.rebuild (probePatch (0.75f));
    const auto rest = render (1000);
    EXPECT_EQ (rest[0], 0.75f);
    EXPECT_EQ (rest[999], 0.75f);
}

TEST_F (MorphLoop, ChoicesAndWholeNumbersNeverGlide)
{
    auto target = probePatch (1.0f);
    auto& probe = moduleWithId (target, probeId);
    probe.parameters[stages] = 12.0f;
    probe.parameters[syncOn] = 1.0f;
    probe.parameters[level] = 0.0f;
    recall (target, {depth, stages, syncOn, level});
    render (100);

    const auto* node = harness.playingNode (probeId);
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->parameters[stages], 12.0f);
    EXPECT_EQ (node->parameters[syncOn], 1.0f);
    EXPECT_FALSE (node->morph.mayGlide (stages));
    EXPECT_FALSE (node->morph.mayGlide (syncOn));
    // The continuous ones are on their way.
    EXPECT_GT (node->parameters[level], -6.0f);
    EXPECT_LT (node->parameters[level], 0.0f);
    EXPECT_GT (node->parameters[depth], 0.0f);
    EXPECT_LT (node->parameters[depth], 1.0f);
}

TEST_F (MorphLoop, NoTimeSwitchesAtOnce)
{
    recall (probePatch (1.0f), {depth}, 0.0f);
    const auto out = render (64);
    EXPECT_EQ (out[0], 1.0f);
    EXPECT_TRUE (probeLog.coefficientSteps.empty());
    EXPECT_TRUE (harness.playingNode (probeId)->morph.inProgress (depth));
}
} // namespace
} // namespace tessivane::test::morph_block_loop
