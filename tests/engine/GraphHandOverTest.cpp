// What crosses from the message thread to the audio thread at the start of a block: a new graph
// (with the fade that hides a rewiring), and the editor's gestures through the mailboxes and the
// drum-pad ring.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/Mailboxes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <limits>
#include <ostream>
#include <thread>

namespace tessivane::test::graph_hand_over
{
namespace
{
// Plays 0.5 on both channels, then swaps to `next` (built from the same patch), in real time or
// offline, and returns the left channel of the samples after the swap.
std::vector<float> renderAcrossAChange (double sampleRate, bool offline, const Patch& next, int samples = 400,
                                        int blockSize = 64)
{
    BlockHarness host (audioThroughPatch(), sampleRate);
    host.transport.nonRealtime = offline;
    host.setMainInput (0.5f, 0.5f);
    // One block has to play first, so that there is a last sample of 0.5 for a fade to start from.
    host.render (blockSize);
    // The new graph is only pending after this; the first block rendered below takes it, so sample
    // 0 of the result is the first after the swap.
    host.rebuild (next);
    return host.renderChannel (0, samples, blockSize);
}

// Keeps the same modules but removes the cables. The new graph is then silent, and whatever is
// still heard after the swap is the fade itself.
Patch unwiredPatch()
{
    auto patch = audioThroughPatch();
    patch.cables.clear();
    return patch;
}

// The expected fade is 3 ms in whole samples, rounded down: 44100 * 0.003 = 132.3 gives 132.
struct FadeCase
{
    double sampleRate;
    int fadeSamples;
    int blockSize;
};

void PrintTo (const FadeCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz in blocks of " << c.blockSize;
}

class RewiringFade : public ::testing::TestWithParam<FadeCase>
{
};

TEST_P (RewiringFade, FadesLinearlyFromTheOldGraphsLastSampleOver3Milliseconds)
{
    const auto [rate, fade, blockSize] = GetParam();
    const auto out = renderAcrossAChange (rate, false, unwiredPatch(), 400, blockSize);
    EXPECT_FLOAT_EQ (out[0], 0.5f) << "starts at the held value";
    // Checks the first step, the middle and the last step of the line. At 44100 Hz sample 66 is
    // half-way through 132, so it should be 0.25.
    for (int i : {1, fade / 2, fade - 1})
        EXPECT_NEAR (out[(size_t)i], 0.5f * (float)(fade - i) / (float)fade, 1e-6f) << "sample " << i;
    EXPECT_EQ (out[(size_t)fade], 0.0f) << "the new graph alone from then on";
}

// The block sizes lie on both sides of the fade length. With 64 samples a fade of 132 runs over
// three blocks and must carry on across their edges; with 512 it ends inside one.
INSTANTIATE_TEST_SUITE_P (Rates, RewiringFade,
                          ::testing::Values (FadeCase{44100.0, 132, 64}, FadeCase{44100.0, 132, 512},
                                             FadeCase{48000.0, 144, 32}, FadeCase{96000.0, 288, 1024}));

TEST (GraphChange, OfflineRenderingSwitchesAtOnce)
{
    // Uses the same rewiring as the fade tests with only the offline flag changed, so the first
    // sample already belongs to the silent graph.
    const auto out = renderAcrossAChange (44100.0, true, unwiredPatch());
    EXPECT_EQ (out[0], 0.0f);
}

TEST (GraphChange, AChangeOfParametersOnlyDoesNotFade)
{
    auto patch = audioThroughPatch();
    // The cables stay the same, so this counts as a change of parameters. A level of -60 dB is a
    // gain of 0.001.
    moduleWithId (patch, 1).parameters[0] = -60.0f; // the input's gain
    const auto out = renderAcrossAChange (44100.0, false, patch);
    // The input's own 5 ms gain ramp takes over, with no fade from the held value on top of it.
    EXPECT_NEAR (out[0], 0.5f * (1.0f - 0.999f / 220.0f), 1e-6f);
    // The gain ramp takes 220 steps at 44100 Hz, so sample 219 is its last and has reached 0.5 *
    // 0.001.
    EXPECT_NEAR (out[219], 0.0005f, 1e-9f);
}

TEST (GraphChange, AddingACableFades)
{
    auto patch = audioThroughPatch();
    addModule (patch, 3, kinds::audioOutput);
    // At 0 dB the second output adds the full 0.5 to the first, which makes the new graph play
    // 1.0.
    moduleWithId (patch, 3).parameters[0] = 0.0f;
    connect (patch, 1, 0, 3, 0);
    const auto out = renderAcrossAChange (44100.0, false, patch);
    EXPECT_FLOAT_EQ (out[0], 0.5f);
    EXPECT_NEAR (out[66], 0.75f, 1e-6f) << "half-way from 0.5 to the new 1.0";
    EXPECT_FLOAT_EQ (out[132], 1.0f);
}

TEST (GraphChange, TheReplacedGraphIsRetiredForTheMessageThread)
{
    BlockHarness host (audioThroughPatch());
    host.render (16);
    // The first block had no earlier graph to replace, so nothing is retired yet.
    EXPECT_FALSE (host.engine.hasRetiredGraphs());

    // Two edits before a block: only the second reaches the audio thread.
    host.rebuild (unwiredPatch());
    host.rebuild (audioThroughPatch());
    const auto* second = host.engine.latestGraph();
    host.render (16);
    EXPECT_EQ (host.engine.pendingGraph(), nullptr);
    EXPECT_EQ (host.engine.latestGraph(), second);
    // The block only sets the old graph aside. It stays on the retired list until collectRetired
    // is called for the message thread.
    EXPECT_TRUE (host.engine.hasRetiredGraphs());
    host.engine.collectRetired (host.released);
    EXPECT_FALSE (host.engine.hasRetiredGraphs());
}

// ---- Mailboxes -----------------------------------------------------------------------------------

TEST (GestureMailbox, HoldsTheNewestValueUntilTakenOnce)
{
    GestureMailbox mailbox;
    EXPECT_FALSE (mailbox.take().present);
    mailbox.write (3, 11, 30);
    // There is no queue: this write replaces the one before it, which is never seen.
    mailbox.write (4, 12, 40);
    const auto taken = mailbox.take();
    ASSERT_TRUE (taken.present);
    EXPECT_EQ (taken.moduleId, 4);
    EXPECT_EQ (taken.payload, 12u);
    EXPECT_EQ (taken.token, 40u);
    EXPECT_TRUE (taken.names (4, 40));
    // The module id alone is not enough. The token must match too, so a gesture meant for an
    // earlier instance with the same id is not taken for the new one.
    EXPECT_FALSE (taken.names (4, 41));
    EXPECT_FALSE (mailbox.take().present);

    // A negative id and a payload with all bits set must come back unchanged, without losing the
    // sign or any of the width.
    mailbox.write (-7, 0xffffffffu, 1);
    const auto negative = mailbox.take();
    EXPECT_EQ (negative.moduleId, -7);
    EXPECT_EQ (negative.payload, 0xffffffffu);
}

TEST (GestureMailbox, ResetForgetsWhatWasWrittenAndOffersNothing)
{
    GestureMailbox mailbox;
    mailbox.write (3, 11, 30);
    mailbox.reset();
    EXPECT_FALSE (mailbox.take().present);
    // The mailbox stays usable after a reset, and the next write is offered as usual.
    mailbox.write (5, 1, 50);
    EXPECT_TRUE (mailbox.take().names (5, 50));
}

TEST (GestureMailbox, AReaderRacingAWriterNeverSeesAMixOfTwoWrites)
{
    GestureMailbox mailbox;
    std::atomic<bool> done{false};
    std::thread writer (
        [&]
        {
            // All three fields get the same number, so a mix of two writes shows up as a mismatch.
            // Counting starts at 1 so that the first value taken is greater than the initial 0 of
            // the reader.
            for (std::uint32_t k = 1; k <= 200000; ++k)
                mailbox.write ((std::int32_t)k, k, k);
            done = true;
        });

    int taken = 0;
    std::uint32_t last = 0;
    // The writer may finish before the reader takes anything. The last value is still waiting
    // then, so the loop goes on until at least one has been taken.
    while (!done.load() || taken == 0)
    {
        const auto gesture = mailbox.take();
        if (!gesture.present)
            continue;
        ++taken;
        ASSERT_EQ ((std::uint32_t)gesture.moduleId, gesture.payload);
        ASSERT_EQ ((std::uint64_t)gesture.payload, gesture.token);
        // The reader may skip values, but taking one twice or going back to an older one fails
        // here.
        ASSERT_GT (gesture.payload, last) << "values only move forward";
        last = gesture.payload;
    }
    writer.join();
    EXPECT_GT (taken, 0);
}

TEST (GestureProducers, RefuseNonFiniteValuesAndSpringsOutOfRangeAndClamp)
{
    BlockHarness host (audioThroughPatch());
    auto& engine = host.engine;
    EXPECT_FALSE (engine.postModuleValue (1, std::numeric_limits<float>::quiet_NaN(), 1));
    // Springs are numbered 0 to 5, so both 6 and -1 are refused.
    EXPECT_FALSE (engine.postModulePosition (1, 6, 0.5f, 1));
    EXPECT_FALSE (engine.postModulePosition (1, -1, 0.5f, 1));
    EXPECT_FALSE (engine.postModulePosition (1, 2, std::numeric_limits<float>::infinity(), 1));
    EXPECT_TRUE (engine.postModuleValue (1, 1.5f, 1));
    EXPECT_TRUE (engine.postModulePosition (2, 3, 0.5f, 2));
    engine.postModuleSwitch (3, true, 3);
    engine.postModuleReset (4, 4);
    // The gestures wait in their mailboxes until a block takes them, so a short one has to run
    // before they can be inspected.
    host.render (4);

    const auto& gestures = engine.lastBlockGestures();
    // The payload carries the bits of the float, and 1.5 was clamped to 1 before it was written.
    EXPECT_EQ (std::bit_cast<float> (gestures.moduleValue.payload), 1.0f);
    // Position and spring share one payload: 0.5 becomes 500 thousandths, times 8, plus spring 3,
    // which is 4003. The factor of 8 leaves room for the spring number.
    EXPECT_EQ (gestures.modulePosition.payload, 500u * 8u + 3u);
    EXPECT_EQ (gestures.moduleSwitch.payload, 1u);
    EXPECT_TRUE (gestures.moduleReset.names (4, 4));
}

TEST (PadEventRing, QueuesUpTo31TapsAndDropsTheRest)
{
    PadEventRing ring;
    for (int i = 0; i < 31; ++i)
        ASSERT_TRUE (ring.push (i, i % 2 == 1, (std::uint64_t)i));
    // A full ring refuses the new tap and keeps the queued ones, as the count below confirms.
    EXPECT_FALSE (ring.push (99, false, 99));
    EXPECT_EQ (ring.queued(), 31);
    // Index 0 is the oldest tap and 30 the newest. Peeking removes nothing; only consume does.
    EXPECT_EQ (ring.peek (30).moduleId, 30);
    EXPECT_EQ (ring.peek (1).variant, 1);

    ring.consume (31);
    EXPECT_EQ (ring.queued(), 0);
    EXPECT_TRUE (ring.push (5, false, 5)) << "positions wrap around the storage";
    EXPECT_EQ (ring.peek (0).moduleId, 5);
}
} // namespace
} // namespace tessivane::test::graph_hand_over
