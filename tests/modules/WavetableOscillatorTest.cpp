// The Wavetable Oscillator in the engine: the level its pitch reads, its frames, and factory and
// imported tables.

#include "PatchPlayer.h"
#include "support/AllocationCounter.h"

#include "modules/NodeAccess.h"
#include "modules/WavetableSettings.h"
#include "modules/oscillators/WavetableOscillator.h"
#include "wavetables/Wavetable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::wavetable_oscillator
{
namespace
{
constexpr std::int32_t oscillatorId = 2;
constexpr double twoPi = 6.283185307179586;

const WavetableOscillatorState& stateOf (const PatchPlayer& player)
{
    const auto* state = kindStateOf<WavetableOscillatorState> (*player.node (oscillatorId));
    if (state == nullptr)
        throw std::logic_error ("no wavetable oscillator state");
    return *state;
}

// A table of `frames` sine frames, frame f at f + 1 times the fundamental.
WavetablePtr harmonicFrames (int frames)
{
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < Wavetable::frameLength; ++i)
            samples.push_back ((float)std::sin (twoPi * (f + 1) * i / Wavetable::frameLength));
    return makeWavetable ("harmonics", std::move (samples));
}

TEST (WavetableOscillator, ThePitchChoosesTheLevelAndItsBlend)
{
    struct Case
    {
        double rate;
        float tune;
        int level;
        float fraction;
    };
    // Note 69 at 44.1 kHz: log2 (440 x 4096 / 44100), about 5.35; the highest notes read level 10.
    const float note69 = (float)std::log2 (440.0 * 4096.0 / 44100.0);
    for (const auto& c :
         {Case{44100.0, 9.0f, 5, note69 - 5.0f}, Case{48000.0, 9.0f, 5, (float)std::log2 (1802240.0 / 48000.0) - 5.0f},
          Case{44100.0, 24.0f, 6, note69 + 15.0f / 12.0f - 6.0f}})
    {
        SCOPED_TRACE (::testing::Message() << c.rate << " Hz, tune " << c.tune);
        PatchPlayer player (c.rate);
        player.add (oscillatorId, kinds::wavetableOscillator);
        player.set (oscillatorId, "tune", c.tune);
        player.start();
        player.record (oscillatorId, 0, 64);
        const auto& state = stateOf (player);
        EXPECT_EQ (state.level, c.level);
        EXPECT_NEAR (state.levelFraction, c.fraction, 1e-5f);
        EXPECT_NEAR (state.increment, 440.0 * std::exp2 ((c.tune - 9.0) / 12.0) / c.rate, 1e-12);
    }
    EXPECT_EQ (wavetableLevelOf (0.45), 10.0f);
    EXPECT_EQ (wavetableLevelOf (1.0 / 8192.0), 0.0f);
}

TEST (WavetableOscillator, FactoryAndImportedTablesBothPlay)
{
    for (const bool imported : {false, true})
    {
        SCOPED_TRACE (imported);
        PatchPlayer player;
        auto& module = player.add (oscillatorId, kinds::wavetableOscillator);
        if (imported)
            module.importedWavetable = harmonicFrames (1);
        player.set (oscillatorId, "tune", 9.0f); // A4
        player.start();
        ASSERT_NE (wavetableOf (*player.node (oscillatorId)), nullptr);
        const auto out = player.record (oscillatorId, 0, 9600);
        EXPECT_GT (rmsOf (out), 0.05);
        EXPECT_LE (peakOf (out), 0.4f * 1.2f);
        if (imported)
        {
            // A pure sine: its frequency is the note's.
            EXPECT_NEAR (zeroCrossingFrequency (out, 48000.0), 440.0, 0.5);
        }
    }
}

TEST (WavetableOscillator, ThePositionBlendsFramesAndANewTableIsTakenAtTheNextBuild)
{
    PatchPlayer player;
    player.add (oscillatorId, kinds::wavetableOscillator).importedWavetable = harmonicFrames (1);
    player.set (oscillatorId, "position", 0.5f);
    player.start();
    player.record (oscillatorId, 0, 64);
    EXPECT_EQ (stateOf (player).frame, 0) << "one frame: the position has nothing to choose";
    EXPECT_EQ (stateOf (player).frameFraction, 0.0f);

    // A kept runtime finds the new table's frames again.
    player.module (oscillatorId).importedWavetable = harmonicFrames (5);
    player.rebuild();
    player.record (oscillatorId, 0, 64);
    EXPECT_EQ (stateOf (player).frame, 2);
    EXPECT_EQ (stateOf (player).frameFraction, 0.0f);
    const auto out = player.record (oscillatorId, 0, 9600);
    EXPECT_NEAR (zeroCrossingFrequency (out, 48000.0), 3.0 * 261.6256, 3.0); // frame 2: the third harmonic
}
// The editor's table switch reaches the audio thread with the next graph: the block that takes it up
// allocates nothing and never drops the last reference to the old table, which the message thread's
// collection of retired graphs releases.
TEST (WavetableOscillator, ANewTableNeitherAllocatesNorFreesOnTheAudioThread)
{
    PatchPlayer player;
    player.add (oscillatorId, kinds::wavetableOscillator).importedWavetable = harmonicFrames (2);
    player.start();
    player.record (oscillatorId, 0, 64);
    std::weak_ptr<const Wavetable> old = player.module (oscillatorId).importedWavetable;

    player.module (oscillatorId).importedWavetable = harmonicFrames (3);
    player.rebuild();
    for (int block = 0; block < 64; ++block)
    {
        const auto allocations = allocationsDuring (
            [&]
            {
                player.engine.process (player.output, {}, -1, player.preview, player.transport, player.inputs,
                                       player.extras, player.midiOutput, player.midiOutputLive, player.recall);
            });
        EXPECT_EQ (allocations, 0u) << block;
        ASSERT_FALSE (old.expired()) << "the audio thread released the old table in block " << block;
        player.engine.collectRetired (player.released);
        if (old.expired())
            break;
    }
    EXPECT_TRUE (old.expired()) << "the message thread releases the old table";
    EXPECT_EQ (stateOf (player).cachedTable, player.module (oscillatorId).importedWavetable.get());
}
} // namespace
} // namespace tessivane::test::wavetable_oscillator
