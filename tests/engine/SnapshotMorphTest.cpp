/*
 * Exercises the snapshot morph on its own, without an engine. A hand-over to the clock decides
 * whether a new graph starts, keeps or retimes a glide, and carrying then copies the old graph's
 * values across and lists the parameters that still have to move. After that, each clock sample
 * yields a fraction that is fed to the interpolation, which writes the current values. The
 * hand-over has to come before the carry, and the carry before the first sample, because the
 * interpolation works from the starts and the list the carry leaves behind.
 */
#include "engine/SnapshotMorph.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace tessivane::snapshot_morph_test
{
namespace
{
constexpr double rate = 48000.0;

// Runs a started morph to its end; returns the samples it took and where derived values were due.
std::pair<std::int64_t, std::vector<std::int64_t>> runToEnd (SnapshotMorphClock& clock, MorphedParameters& morph,
                                                             std::array<float, maxParametersPerModule>& current)
{
    // Counted up after the push below, so the due positions are zero-based: a morph of 48000
    // samples ends at position 47999.
    std::int64_t samples = 0;
    std::vector<std::int64_t> due;
    while (clock.isRunning())
    {
        const auto step = clock.nextSample();
        interpolateMorphedParameters (morph, current.data(), step.fraction);
        if (step.coefficientsDue)
            due.push_back (samples);
        ++samples;
    }
    return {samples, due};
}

// Values on both sides of a hand-over. Parameter 0 has to travel from 0.2 to 0.9, while parameter
// 1 is marked but has no distance to cover. The old morph stays empty, as if nothing had been
// gliding before.
struct Glide
{
    MorphedParameters oldMorph, newMorph;
    std::array<float, maxParametersPerModule> oldCurrent{}, newCurrent{};

    Glide()
    {
        oldCurrent[0] = 0.2f;
        oldCurrent[1] = 0.5f;
        newMorph.mask.set (0);
        newMorph.mask.set (1);
        newMorph.targets[0] = 0.9f;
        newMorph.targets[1] = 0.5f; // already there: not listed
        // The new side starts out on its targets, so a parameter that is not carried is simply at
        // its new value at once.
        newCurrent = newMorph.targets;
    }
};

TEST (SnapshotMorph, ASecondAt48kHzLasts48000SamplesAndEndsExactlyOnTarget)
{
    SnapshotMorphClock clock;
    Glide glide;
    // The arguments are whether an older graph exists, the morph's identity, the new graph's time
    // in milliseconds, the older graph's time, and the sample rate.
    EXPECT_EQ (clock.beginHandOver (true, 7, 1000.0f, 0.0f, rate), SnapshotMorphClock::HandOver::carryNew);
    ASSERT_TRUE (carryMorphedParameters (glide.oldMorph, glide.oldCurrent.data(), glide.newMorph,
                                         glide.newCurrent.data(), false));
    EXPECT_EQ (glide.newMorph.changedCount, 1);
    // The carry has pulled the new graph back to the old value, so the glide begins without a
    // jump.
    EXPECT_EQ (glide.newCurrent[0], 0.2f);

    const auto [samples, due] = runToEnd (clock, glide.newMorph, glide.newCurrent);
    EXPECT_EQ (samples, 48000);
    EXPECT_EQ (glide.newCurrent[0], 0.9f);
    EXPECT_EQ (glide.newCurrent[1], 0.5f);

    // First sample, every 32nd, and the last.
    ASSERT_EQ (due.size(), 48000u / 32u + 1u);
    // Positions 0, 32, ... 47968 make 1500 entries. The last sample, 47999, is not a multiple of
    // 32 and adds one more, so derived values also get worked out for the exact target.
    EXPECT_EQ (due.front(), 0);
    EXPECT_EQ (due[1], 32);
    EXPECT_EQ (due.back(), 47999);
}

TEST (SnapshotMorph, MovesLinearlyBetweenStartAndTarget)
{
    SnapshotMorphClock clock;
    Glide glide;
    clock.beginHandOver (true, 1, 1.0f, 0.0f, rate); // 48 samples
    carryMorphedParameters (glide.oldMorph, glide.oldCurrent.data(), glide.newMorph, glide.newCurrent.data(), false);
    for (int i = 0; i < 24; ++i)
        interpolateMorphedParameters (glide.newMorph, glide.newCurrent.data(), clock.nextSample().fraction);
    // The 24th call returns 24/48, so the value is 0.2 + 0.7 x 0.5 = 0.55. The first call already
    // moves by one step instead of returning zero.
    EXPECT_NEAR (glide.newCurrent[0], 0.55f, 1e-6);
}

// Each gliding value is start + (target - start) x fraction worked out in double precision and stored
// as a float, so it is bit for bit the same wherever the values lie.
TEST (SnapshotMorph, InterpolatesInDoublePrecision)
{
    std::mt19937 random (78);
    std::uniform_real_distribution<float> exponent (-12.0f, 12.0f);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    // Either sign with a magnitude from 2^-12 to 2^12, so start and target often differ greatly in
    // size, where arithmetic in float would round differently.
    const auto value = [&] { return (unit (random) < 0.5 ? -1.0f : 1.0f) * std::exp2 (exponent (random)); };
    MorphedParameters morph;
    // Lists parameter 0 directly, without a carry, which is why the loop has to fill in the start
    // itself.
    morph.append (0);
    std::array<float, maxParametersPerModule> current{};
    for (int i = 0; i < 10000; ++i)
    {
        morph.start[0] = value();
        morph.targets[0] = value();
        const double fraction = unit (random);
        interpolateMorphedParameters (morph, current.data(), fraction);
        const double start = morph.start[0];
        const auto expected = (float)(start + ((double)morph.targets[0] - start) * fraction);
        // Compares exactly, without a tolerance, and stops at the first mismatch instead of
        // reporting thousands.
        ASSERT_EQ (current[0], expected) << morph.start[0] << " to " << morph.targets[0] << " at " << fraction;
    }
}

TEST (SnapshotMorph, NoTimeSwitchesAtOnceAndNegativeOrHugeTimesAreHeld)
{
    SnapshotMorphClock clock;
    // Each hand-over here has an identity of its own, so none is taken for a repeat of the one
    // before.
    EXPECT_EQ (clock.beginHandOver (true, 1, 0.0f, 0.0f, rate), SnapshotMorphClock::HandOver::instant);
    EXPECT_EQ (clock.beginHandOver (true, 2, -50.0f, 0.0f, rate), SnapshotMorphClock::HandOver::instant);
    EXPECT_FALSE (clock.isRunning());
    EXPECT_EQ (clock.beginHandOver (true, 3, 1e9f, 0.0f, rate), SnapshotMorphClock::HandOver::carryNew);
    // The time is held at 60 seconds, which is 2880000 samples at this rate.
    EXPECT_EQ (clock.totalSamples(), 60 * 48000);
    EXPECT_EQ (clock.nextSample().coefficientsDue, true);
}

TEST (SnapshotMorph, TheFirstGraphStartsNothing)
{
    SnapshotMorphClock clock;
    // With no older graph there is nothing to glide from, but the clock still remembers identity
    // 1, which the second call relies on.
    EXPECT_EQ (clock.beginHandOver (false, 1, 1000.0f, 0.0f, rate), SnapshotMorphClock::HandOver::nothing);
    // The same identity later is not a new morph.
    EXPECT_EQ (clock.beginHandOver (true, 1, 1000.0f, 1000.0f, rate), SnapshotMorphClock::HandOver::nothing);
}

TEST (SnapshotMorph, ANewerGraphCarriesARunningMorphOn)
{
    SnapshotMorphClock clock;
    Glide first;
    clock.beginHandOver (true, 5, 1000.0f, 0.0f, rate);
    carryMorphedParameters (first.oldMorph, first.oldCurrent.data(), first.newMorph, first.newCurrent.data(), false);
    for (int i = 0; i < 12000; ++i)
        interpolateMorphedParameters (first.newMorph, first.newCurrent.data(), clock.nextSample().fraction);

    // An unrelated edit rebuilds the graph: same identity and time, the glide goes on unchanged.
    EXPECT_EQ (clock.beginHandOver (true, 5, 1000.0f, 1000.0f, rate), SnapshotMorphClock::HandOver::keepRunning);
    MorphedParameters next;
    next.mask = first.newMorph.mask;
    next.targets = first.newMorph.targets;
    auto nextCurrent = next.targets;
    // The final true says the morph continues, so the start comes from the old morph and not from
    // the value reached. After a quarter of the way that value is 0.2 + 0.7 x 0.25 = 0.375. Taking
    // it as the start while the fraction stays at 0.25 would make the value jump to about 0.506.
    ASSERT_TRUE (carryMorphedParameters (first.newMorph, first.newCurrent.data(), next, nextCurrent.data(), true));
    EXPECT_EQ (next.start[0], 0.2f);
    EXPECT_EQ (nextCurrent[0], first.newCurrent[0]);
    EXPECT_EQ (clock.remainingSamples(), 36000);

    // A parameter whose target the edit changed stops gliding.
    MorphedParameters edited = next;
    // The copy brought along the list and marks of the running glide. Both are cleared so that it
    // looks like a newly built graph before the carry.
    edited.changedCount = 0;
    edited.inProgress.reset();
    edited.targets[0] = 0.3f;
    auto editedCurrent = edited.targets;
    // False means nothing is left to glide: parameter 0 has a new target, and parameter 1 was
    // never moving.
    EXPECT_FALSE (carryMorphedParameters (next, nextCurrent.data(), edited, editedCurrent.data(), true));
}

TEST (SnapshotMorph, ANewTimeRetimesTheRestFromTheProgressReached)
{
    SnapshotMorphClock clock;
    clock.beginHandOver (true, 5, 1000.0f, 0.0f, rate);
    for (int i = 0; i < 24000; ++i)
        clock.nextSample();
    EXPECT_EQ (clock.beginHandOver (true, 5, 2000.0f, 1000.0f, rate), SnapshotMorphClock::HandOver::carryContinuing);
    // Fractions go on from 0.5 and do not restart at zero, so the stored starts stay valid and
    // only the pace changes.
    EXPECT_DOUBLE_EQ (clock.startFraction(), 0.5);
    EXPECT_EQ (clock.totalSamples(), 48000); // half of two seconds left
    EXPECT_NEAR (clock.progress(), 0.5, 1e-12);
    double fraction = 0.0;
    while (clock.isRunning())
        fraction = clock.nextSample().fraction;
    EXPECT_EQ (fraction, 1.0);
}

TEST (SnapshotMorph, OnlyMarkedParametersMove)
{
    // The build leaves locked, choice and whole-number parameters out of the mask.
    Glide glide;
    glide.newMorph.mask.reset (0);
    // Parameter 1 is still marked but already on its target, so the carry has nothing to list.
    // Parameter 0 takes its new value at once.
    EXPECT_FALSE (carryMorphedParameters (glide.oldMorph, glide.oldCurrent.data(), glide.newMorph,
                                          glide.newCurrent.data(), false));
    EXPECT_EQ (glide.newCurrent[0], 0.9f);
}

// Holds just what the pairing needs: the four identifying fields, the values and the morph.
struct FakeNode
{
    int moduleId = 0;
    int kind = 0;
    std::uint64_t instanceToken = 0;
    int voiceIndex = 0;
    std::array<float, maxParametersPerModule> parameters{};
    NodeMorph morph;
};

TEST (SnapshotMorph, NodesPairByModuleKindTokenAndVoice)
{
    auto makeNode = [] (int id, int kind, std::uint64_t token, int voice, float value)
    {
        FakeNode node{id, kind, token, voice, {}, {}};
        node.parameters[0] = value;
        auto& morph = node.morph.make();
        morph.mask.set (0);
        morph.targets[0] = 1.0f;
        return node;
    };
    std::vector<FakeNode> oldNodes{makeNode (1, 4, 10, 0, 0.1f), makeNode (3, 4, 30, 0, 0.3f),
                                   makeNode (3, 4, 30, 1, 0.35f), makeNode (5, 4, 50, 0, 0.5f)};
    // New nodes already sit on 1.0, so one that finds no partner still reads 1.0 afterwards, while
    // a paired one shows its partner's old value. Voice 2 of module 3 has no older counterpart.
    std::vector<FakeNode> newNodes{makeNode (1, 4, 11, 0, 1.0f), // another instance
                                   makeNode (3, 4, 30, 0, 1.0f), makeNode (3, 4, 30, 1, 1.0f),
                                   makeNode (3, 4, 30, 2, 1.0f), makeNode (5, 7, 50, 0, 1.0f)}; // another kind
    int touched = 0;
    const bool any = carryMorphOver (oldNodes, {0, 1, 2, 3}, newNodes, {0, 1, 2, 3, 4}, false,
                                     [&touched] (FakeNode&) { ++touched; });
    EXPECT_TRUE (any);
    // The callback runs for the two nodes that took values over, voices 0 and 1 of module 3.
    EXPECT_EQ (touched, 2);
    EXPECT_EQ (newNodes[0].parameters[0], 1.0f);
    EXPECT_EQ (newNodes[1].parameters[0], 0.3f);
    EXPECT_EQ (newNodes[2].parameters[0], 0.35f);
    EXPECT_EQ (newNodes[3].parameters[0], 1.0f);
    EXPECT_EQ (newNodes[4].parameters[0], 1.0f);
}
} // namespace
} // namespace tessivane::snapshot_morph_test
