/*
 * Checks how a compiled graph keeps the set-ups of the two spectral pitch shifter modes, one slot
 * for each mode. A request whose mode and running rate match the slot gets the set-up already
 * there, and another rate replaces it. A rebuild passes the slots on to the next graph, while
 * preparing the engine at a new rate leaves them empty. Most checks compare pointers, because an
 * equal but newly made set-up would mean the cache was missed.
 */
#include "EngineTestSupport.h"

#include "dsp/QualityPitchShifterSetup.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::test::pitch_shifter_setup_cache
{
namespace
{
constexpr int quality = QualityPitchShifter::qualityMode;
constexpr int balanced = QualityPitchShifter::balancedMode;

TEST (PitchShifterSetupCache, SameRateGivesTheCachedSetupPerMode)
{
    GraphEngine::CompiledGraph graph;
    const auto balancedSetup = graph.pitchShifterSetup (balanced, 48000.0);
    const auto qualitySetup = graph.pitchShifterSetup (quality, 48000.0);

    ASSERT_NE (balancedSetup, nullptr);
    ASSERT_NE (qualitySetup, nullptr);
    EXPECT_EQ (balancedSetup->mode(), balanced);
    EXPECT_EQ (qualitySetup->mode(), quality);
    // Balanced lives in slot 0 and quality in slot 1.
    EXPECT_EQ (graph.pitchShifterSetups[0], balancedSetup);
    EXPECT_EQ (graph.pitchShifterSetups[1], qualitySetup);
    EXPECT_EQ (graph.pitchShifterSetup (balanced, 48000.0), balancedSetup);
    EXPECT_EQ (graph.pitchShifterSetup (quality, 48000.0), qualitySetup);

    // "Live" has no spectral set-up and leaves the cache alone.
    EXPECT_EQ (graph.pitchShifterSetup (0, 48000.0), nullptr);
    // A mode number beyond the two spectral ones also gets null and must not disturb either slot.
    EXPECT_EQ (graph.pitchShifterSetup (3, 48000.0), nullptr);
    EXPECT_EQ (graph.pitchShifterSetups[0], balancedSetup);
    EXPECT_EQ (graph.pitchShifterSetups[1], qualitySetup);
}

TEST (PitchShifterSetupCache, AnotherRateReplacesOnlyItsModesSlot)
{
    GraphEngine::CompiledGraph graph;
    const auto qualitySetup = graph.pitchShifterSetup (quality, 48000.0);
    const auto first = graph.pitchShifterSetup (balanced, 48000.0);
    const auto second = graph.pitchShifterSetup (balanced, 96000.0);

    ASSERT_NE (second, first);
    EXPECT_EQ (second->sampleRate(), 96000.0);
    // The slot keeps only the latest rate, so 96000 pushes out 48000 for this mode while the
    // quality slot stays as it was.
    EXPECT_EQ (graph.pitchShifterSetups[0], second);
    EXPECT_EQ (graph.pitchShifterSetups[1], qualitySetup);
    EXPECT_EQ (graph.pitchShifterSetup (balanced, 96000.0), second);
}

TEST (PitchShifterSetupCache, RatesThatRunAlikeShareOneSetup)
{
    // An unusable rate runs at 44100 Hz, and a set-up made for it serves a request at 44100 Hz.
    GraphEngine::CompiledGraph graph;
    // NaN never equals itself, so a cache that compared the requested rates could not find this
    // set-up again. The match has to be made on the rate the set-up runs at.
    const auto fallback = graph.pitchShifterSetup (quality, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (fallback->sampleRate(), 44100.0);
    EXPECT_EQ (graph.pitchShifterSetup (quality, 44100.0), fallback);
    EXPECT_EQ (graph.pitchShifterSetup (quality, 0.0), fallback);
}

TEST (PitchShifterSetupCache, EveryBuildCarriesTheSetupsOfTheGraphBefore)
{
    auto patch = makeDefaultPatch();
    PreparedEngine prepared (patch);
    // Filling the first graph's cache here stands in for a build that set up two pitch shifters.
    auto* first = prepared.engine.takePendingGraph();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->pitchShifterSetups[0], nullptr);
    EXPECT_EQ (first->pitchShifterSetups[1], nullptr);
    // Made at the engine's own rate, which the rebuilds below keep.
    const auto balancedSetup = first->pitchShifterSetup (balanced, prepared.engine.sampleRate());
    const auto qualitySetup = first->pitchShifterSetup (quality, prepared.engine.sampleRate());

    const auto* second = prepared.rebuild (patch);
    ASSERT_NE (second, nullptr);
    // Makes sure the slots checked next belong to a new graph and were carried over.
    ASSERT_NE (second, first);
    EXPECT_EQ (second->pitchShifterSetups[0], balancedSetup);
    EXPECT_EQ (second->pitchShifterSetups[1], qualitySetup);
    // A third graph still has the set-up, although nothing asked the second one for it.
    EXPECT_EQ (prepared.rebuild (patch)->pitchShifterSetups[0], balancedSetup);

    // A new sample rate starts from nothing.
    prepared.engine.prepare (prepared.released, patch, false, 96000.0);
    const auto* afterPrepare = prepared.engine.takePendingGraph();
    ASSERT_NE (afterPrepare, nullptr);
    EXPECT_EQ (afterPrepare->pitchShifterSetups[0], nullptr);
    EXPECT_EQ (afterPrepare->pitchShifterSetups[1], nullptr);
}
} // namespace
} // namespace tessivane::test::pitch_shifter_setup_cache
