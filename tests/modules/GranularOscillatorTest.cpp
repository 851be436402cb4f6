// The Granular Oscillator: its grain engine's set-up, its tables, and grains from the built-in sine and
// from a sample, played through the engine.

#include "PatchPlayer.h"
#include "RecordedOutput.h"

#include "support/ModuleSweep.h"

#include "catalogue/KindPositions.h"
#include "dsp/HannTable.h"
#include "dsp/SineTable.h"
#include "model/SampleData.h"
#include "modules/GrainDisplay.h"
#include "modules/NodeAccess.h"
#include "modules/samples/GranularOscillator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tessivane::test::granular_oscillator
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t granularId = 2;
namespace input = positions::granular_oscillator::input;

const GrainEngineState* grainsOf (const PatchPlayer& player, int voice = 0)
{
    const auto* node = player.node (granularId, voice);
    return node != nullptr ? kindStateOf<GrainEngineState> (*node) : nullptr;
}

// Sine grains of different lengths, steps, phases and pans, all starting now.
GrainEngineState sineCloud()
{
    GrainEngineState state;
    state.sine = &sharedSineTable();
    state.window = &sharedHannTable();
    constexpr std::array<std::int32_t, 7> lengths{40, 7, 25, 7, 60, 3, 18};
    for (const auto length : lengths)
    {
        auto& grain = state.grains[(size_t)state.activeGrains];
        const auto k = (double)state.activeGrains++;
        grain.length = length;
        grain.windowStep = 2048.0 / length;
        grain.step = 11.3 * (k + 1.0);
        grain.readPosition = 97.0 * k;
        grain.leftGain = 1.0f - 0.1f * (float)k;
        grain.rightGain = 0.4f + 0.05f * (float)k;
    }
    state.sourceMask = GrainEngineState::sineGrains;
    return state;
}

// Every grain in one pass: each read, windowed and summed as it is visited; a finished grain's slot
// taken by the last one, visited next.
GrainSum onePassOver (GrainEngineState& state)
{
    GrainSum sum;
    for (int g = 0; g < state.activeGrains;)
    {
        auto& grain = state.grains[(size_t)g];
        const double window = tableAt (*state.window, grain.age * grain.windowStep);
        const double value = tableAt (*state.sine, grain.readPosition);
        grain.readPosition += grain.step;
        grain.readPosition -= 2048.0 * std::floor (grain.readPosition / 2048.0);
        sum.left += value * window * grain.leftGain;
        sum.right += value * window * grain.rightGain;
        sum.windows += window;
        if (++grain.age >= grain.length)
            grain = state.grains[(size_t)--state.activeGrains];
        else
            ++g;
    }
    return sum;
}

TEST (GrainEngine, EachSampleSumsTheGrainsAsOnePassOverThemWould)
{
    auto state = sineCloud();
    auto expected = sineCloud();
    for (int sample = 0; sample < 64; ++sample)
    {
        SCOPED_TRACE (sample);
        const auto sum = renderGrainSample (state);
        const auto wanted = onePassOver (expected);
        ASSERT_EQ (state.activeGrains, expected.activeGrains);
        ASSERT_EQ (sum.left, wanted.left);
        ASSERT_EQ (sum.right, wanted.right);
        ASSERT_EQ (sum.windows, wanted.windows);
    }
    EXPECT_EQ (state.activeGrains, 0);
}

// The engine of a cloud that played for a while: grains of every age in their slots.
GrainEngineState cloudAfter (float tune, std::shared_ptr<SampleData> data, int samples)
{
    PatchPlayer player (rate, 64);
    player.add (granularId, kinds::granularOscillator).sampleData = std::move (data);
    player.set (granularId, "tune", tune);
    player.set (granularId, "density", 100.0f);
    player.set (granularId, "size", 30.0f);
    player.set (granularId, "scatter", 0.5f);
    player.start();
    player.record (granularId, 0, samples);
    return *grainsOf (player);
}

// Runs of any length (one sample, a few, the whole capacity, grains ending inside and at their edges)
// leave the sums and the grains, slot by slot, as that many single samples do: for sine grains and for
// sample grains read linearly and through the fitted sinc read.
TEST (GrainEngine, ARunRendersAsThatManySingleSamplesDo)
{
    struct Case
    {
        const char* name;
        GrainEngineState cloud;
        bool fitted; // whether its grains take the fitted sinc read
    };
    const std::array cases{
        Case{"sine grains of every length", sineCloud(), false},
        Case{"sine grains under way", cloudAfter (0.0f, nullptr, 3000), false},
        Case{"sample grains read linearly", cloudAfter (-7.0f, sweep::sweepSample(), 3000), false},
        Case{"sample grains read by the fitted sinc", cloudAfter (9.0f, sweep::sweepSample(), 3000), true}};
    constexpr std::array runs{1, 3, 64, 17, 64, 2, 40, 64, 64};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_GT (c.cloud.activeGrains, 1);
        EXPECT_EQ (c.cloud.grains[0].read.sinc != nullptr, c.fitted);
        auto byRuns = c.cloud, bySamples = c.cloud;
        for (const auto length : runs)
        {
            GrainRunSums sums;
            renderGrainRun (byRuns, sums, 0, length);
            for (int s = 0; s < length; ++s)
            {
                const auto wanted = renderGrainSample (bySamples);
                ASSERT_EQ (sums.left[(size_t)s], wanted.left) << s;
                ASSERT_EQ (sums.right[(size_t)s], wanted.right) << s;
                ASSERT_EQ (sums.windows[(size_t)s], wanted.windows) << s;
            }
            ASSERT_EQ (byRuns.activeGrains, bySamples.activeGrains);
            ASSERT_EQ (byRuns.sourceMask, bySamples.sourceMask);
            for (int g = 0; g < byRuns.activeGrains; ++g)
            {
                ASSERT_EQ (byRuns.grains[(size_t)g].readPosition, bySamples.grains[(size_t)g].readPosition) << g;
                ASSERT_EQ (byRuns.grains[(size_t)g].age, bySamples.grains[(size_t)g].age) << g;
            }
        }
    }
}

TEST (GrainEngine, SeedsDifferByModuleAndVoiceAndAreNeverZero)
{
    EXPECT_EQ (grainSeed (0, 0), 0xD37527ABu);
    EXPECT_NE (grainSeed (5, 0), grainSeed (5, 1));
    EXPECT_NE (grainSeed (5, 0), grainSeed (6, 0));
}

TEST (GrainEngine, TheWindowIsSymmetricAndClosedAtBothEnds)
{
    const auto& window = sharedHannTable();
    EXPECT_EQ (window[0], 0.0f);
    EXPECT_EQ (window[2048], 0.0f);
    EXPECT_FLOAT_EQ (window[1024], 1.0f);
    for (int k = 0; k <= 2048; ++k)
        ASSERT_EQ (window[(size_t)k], window[(size_t)(2048 - k)]) << k;
}

TEST (GrainEngine, OnlyAPlayableModuleHasOne)
{
    struct Case
    {
        const char* name;
        bool bypassed;
        std::shared_ptr<SampleData> data;
        juce::String path;
        bool hasEngine;
    };
    const auto empty = std::make_shared<SampleData>();
    for (const auto& c :
         {Case{"no sample: the sine", false, nullptr, {}, true}, Case{"bypassed", true, nullptr, {}, false},
          Case{"an empty sample", false, empty, "empty.wav", false},
          Case{"a sample that did not load", false, nullptr, "gone.wav", false}})
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player (rate);
        auto& module = player.add (granularId, kinds::granularOscillator);
        module.bypassed = c.bypassed;
        module.sampleData = c.data;
        module.samplePath = c.path;
        player.start();
        EXPECT_EQ (grainsOf (player) != nullptr, c.hasEngine);
        const auto out = player.record (granularId, 0, 4800);
        if (!c.hasEngine)
        {
            EXPECT_EQ (peakOf (out), 0.0f);
        }
    }
}

TEST (GranularOscillator, SineGrainsStartWhereThePositionSays)
{
    PatchPlayer player (rate);
    player.add (granularId, kinds::granularOscillator);
    player.set (granularId, "scatter", 0.0f);
    player.set (granularId, "position", 0.25f);
    player.start();
    player.record (granularId, 0, 32);
    const auto* engine = grainsOf (player);
    ASSERT_NE (engine, nullptr);
    ASSERT_GE (engine->activeGrains, 1);
    const auto& grain = engine->grains[0];
    // A quarter cycle in: 512 of the table's 2048 entries, before the grain moved on.
    EXPECT_NEAR (std::fmod (grain.readPosition - grain.step * grain.age + 2048.0, 2048.0), 512.0, 1e-6);
    EXPECT_EQ (engine->sourceMask, GrainEngineState::sineGrains);
}

TEST (GranularOscillator, OverlappingGrainsStayNormalisedAndAreLimitedToFortyEight)
{
    // 100 grains a second of 200 ms overlap about 20 deep, and the window sum keeps them within the level.
    PatchPlayer player (rate);
    player.add (granularId, kinds::granularOscillator);
    player.set (granularId, "density", 100.0f);
    player.set (granularId, "size", 200.0f);
    player.set (granularId, "jitter", 0.0f);
    player.set (granularId, "level", 1.0f);
    player.start();
    const auto out = player.record (granularId, 0, 24000);
    EXPECT_NEAR ((float)grainsOf (player)->activeGrains, 20.0f, 1.0f);
    EXPECT_LE (peakOf (out), 1.0f + 1e-5f);
    EXPECT_GT (rmsOf (out, 12000), 0.05);

    // With every slot taken by long grains, the clock runs on and no grain starts.
    auto& engine = const_cast<GrainEngineState&> (*grainsOf (player));
    for (int g = engine.activeGrains; g < GrainEngineState::maxGrains; ++g)
        engine.grains[(size_t)g] = engine.grains[0];
    engine.activeGrains = GrainEngineState::maxGrains;
    for (auto& grain : engine.grains)
        grain.length = 1 << 30;
    player.record (granularId, 0, 4800);
    EXPECT_EQ (engine.activeGrains, GrainEngineState::maxGrains);
}

TEST (GranularOscillator, SampleGrainsReadTheSampleAtItsPitch)
{
    // A 480 Hz sine sample at the engine's rate: grains at the sample's own pitch sound 480 Hz.
    auto data = std::make_shared<SampleData>();
    data->audio.setSize (1, 48000);
    for (int i = 0; i < 48000; ++i)
        data->audio.setSample (0, i, (float)std::sin (6.283185307179586 * 480.0 * i / rate));
    data->sampleRate = rate;
    PatchPlayer player (rate);
    player.add (granularId, kinds::granularOscillator).sampleData = data;
    player.set (granularId, "spread", 0.0f);
    player.start();
    const auto out = player.record (granularId, 0, 9600);
    EXPECT_EQ (grainsOf (player)->sourceMask, GrainEngineState::monoGrains);
    EXPECT_NEAR (zeroCrossingFrequency (out, rate, 2400), 480.0, 5.0);
}

// The grains are rendered a stretch at a time, broken where grains start and end: blocks of one
// sample, of the stretches' own length and of lengths that split them play the same to the bit, for
// sine and sample clouds whose pitch, position and gate move.
TEST (GranularOscillator, EveryBlockSizePlaysTheSameToTheBit)
{
    const auto play = [] (int blockSize, bool sample)
    {
        PatchPlayer player (rate, blockSize);
        auto& module = player.add (granularId, kinds::granularOscillator);
        if (sample)
            module.sampleData = sweep::sweepSample();
        player.set (granularId, "tune", 9.0f);
        player.set (granularId, "density", 90.0f);
        player.set (granularId, "size", 25.0f);
        const auto vibrato = player.add (20, kinds::lfo).id;
        player.set (vibrato, "rate", 7.0f);
        player.connect (vibrato, 0, granularId, input::pitch);
        player.connect (vibrato, 0, granularId, input::position);
        const auto gate = player.add (21, kinds::lfo).id;
        player.set (gate, "rate", 3.0f);
        player.connect (gate, 0, granularId, input::gate);
        player.watch (granularId, 0);
        player.start();
        return player.record (granularId, 0, 12000);
    };
    for (const bool sample : {false, true})
    {
        SCOPED_TRACE (sample ? "sample grains" : "sine grains");
        const auto bySamples = play (1, sample);
        ASSERT_GT (peakOf (bySamples), 0.01f);
        for (const int blockSize : {64, 100, 256})
        {
            SCOPED_TRACE (blockSize);
            const auto byBlocks = play (blockSize, sample);
            ASSERT_EQ (byBlocks.size(), bySamples.size());
            for (size_t s = 0; s < bySamples.size(); ++s)
                ASSERT_EQ (byBlocks[s], bySamples[s]) << s;
        }
    }
}

// Grains that read faster than the sample's own rate take the fitted sinc read: clouds of every kind
// of such read (just above the source's rate, mixed with the linear read; on the sample and on its
// half-rate copies; a pitch that moves from grain to grain; positions at both ends, where the reads
// fall back to the table read) play within -100 dB of full scale of what the table read played.
TEST (GranularOscillator, FasterGrainsPlayWithinAHundredDecibelsOfTheTableRead)
{
    struct Cloud
    {
        std::int32_t id;
        float tune, position, scatter;
    };
    PatchPlayer player (rate, 64);
    std::vector<Probe> probes;
    for (const auto& cloud : {Cloud{10, 1.56f, 0.5f, 0.2f}, Cloud{11, 5.0f, 0.0f, 0.4f}, Cloud{12, 14.0f, 1.0f, 0.4f},
                              Cloud{13, 23.0f, 0.5f, 1.0f}})
    {
        player.add (cloud.id, kinds::granularOscillator).sampleData = sweep::sweepSample();
        player.set (cloud.id, "tune", cloud.tune);
        player.set (cloud.id, "position", cloud.position);
        player.set (cloud.id, "scatter", cloud.scatter);
        player.set (cloud.id, "density", 60.0f);
        player.set (cloud.id, "size", 80.0f);
        probes.push_back ({cloud.id, 0});
        probes.push_back ({cloud.id, 1});
    }
    const auto vibrato = player.add (20, kinds::lfo).id;
    player.set (vibrato, "rate", 3.0f);
    player.connect (vibrato, 0, 13, 0);
    expectRecordedOutput (player, probes, "granular-previous-output.f32", 8192);
}
} // namespace
} // namespace tessivane::test::granular_oscillator
