// The Visualizer's capture as the editor receives it: patched inputs stream every sample into their
// display streams while unpatched ones stay empty; all six inputs are decimated into 128-entry rings
// over the time span, published oldest first; "Hold" freezes both and a bypassed Visualizer shows
// empty rings.

#include "PatchPlayer.h"

#include "engine/DisplayStreams.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessivane::test::visualizer
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 32;
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t visualizerId = 2;
constexpr int ringLength = 128;
constexpr float step = 1.0e-5f; // the ramp the host plays, per sample

// The host's L (a rising ramp) into input A and R (a falling one) into input C.
struct ShownVisualizer
{
    explicit ShownVisualizer (const std::vector<std::pair<const char*, float>>& parameters = {})
        : player (rate, blockSize)
    {
        player.add (sourceId, kinds::audioInput);
        player.add (visualizerId, kinds::visualizer);
        for (const auto& [id, value] : parameters)
            player.set (visualizerId, id, value);
        player.connect (sourceId, 0, visualizerId, 0);
        player.connect (sourceId, 1, visualizerId, 2);
        player.showDisplays();
        player.start();
    }

    void play (int blocks)
    {
        for (int i = 0; i < blocks * blockSize; ++i)
        {
            player.hostLeft.push_back (step * (float)(played + i));
            player.hostRight.push_back (-step * (float)(played + i));
        }
        for (int i = 0; i < blocks; ++i)
        {
            player.feedHostInput (played, blockSize);
            player.renderBlock();
            played += blockSize;
        }
    }

    DisplayStreamCopy stream (int input)
    {
        DisplayStreamCopy copy;
        EXPECT_TRUE (readDisplayStream (
            player.preview->groupStreams[(size_t)player.slotOf (visualizerId)][(size_t)input], copy));
        return copy;
    }

    // Entry `index` (oldest first) of input `input`'s published ring.
    static float ringEntry (const ModulePreviewRecord& record, int input, int index)
    {
        return record.waveform[(size_t)(input * ringLength + index)];
    }

    PatchPlayer player;
    int played = 0;
};

TEST (Visualizer, PatchedInputsStreamEverySampleAndUnpatchedOnesStayEmpty)
{
    ShownVisualizer shown;
    shown.play (20);
    for (int input = 0; input < 6; ++input)
    {
        SCOPED_TRACE (input);
        const auto copy = shown.stream (input);
        const bool patched = input == 0 || input == 2;
        ASSERT_EQ (copy.count, patched ? shown.played : 0);
        for (int i = 0; patched && i < shown.played; ++i)
            ASSERT_EQ (copy.ring[(size_t)i], (input == 0 ? step : -step) * (float)i) << i;
    }
}

struct RingCase
{
    float mode, spanMs;
    double points; // ring steps across a span: 95 in "Scope", 127 in the other modes
};

void PrintTo (const RingCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << ", " << c.spanMs << " ms";
}

class VisualizerRings : public ::testing::TestWithParam<RingCase>
{
};

TEST_P (VisualizerRings, HoldTheInputsEveryIntervalOldestFirst)
{
    const auto& c = GetParam();
    ShownVisualizer shown ({{"mode", c.mode}, {"span", c.spanMs}});
    const double interval = std::max (1.0, c.spanMs * rate / 1000.0 / c.points); // samples per ring entry
    shown.play ((int)(interval * (ringLength + 8)) / blockSize + 1);
    const auto record = shown.player.editorCopyOf (visualizerId);
    ASSERT_EQ (record.waveformReady, 1);

    // The ramp's value tells the sample each entry was taken at.
    const auto sampleOf = [&] (int input, int index)
    { return ShownVisualizer::ringEntry (record, input, index) / step; };
    for (int index = 1; index < ringLength; ++index)
    {
        const double gap = sampleOf (0, index) - sampleOf (0, index - 1);
        ASSERT_GE (gap, std::floor (interval) - 0.01) << index;
        ASSERT_LE (gap, std::ceil (interval) + 0.01) << index;
        ASSERT_FLOAT_EQ (ShownVisualizer::ringEntry (record, 2, index), -ShownVisualizer::ringEntry (record, 0, index));
        for (const int unpatched : {1, 3, 4, 5})
            ASSERT_EQ (ShownVisualizer::ringEntry (record, unpatched, index), 0.0f);
    }
    EXPECT_NEAR ((sampleOf (0, ringLength - 1) - sampleOf (0, 0)) / (ringLength - 1), interval, 0.02);
    EXPECT_GT (sampleOf (0, ringLength - 1), shown.played - 1 - interval - 0.01); // the newest entry is last
}

INSTANTIATE_TEST_SUITE_P (Spans, VisualizerRings,
                          ::testing::Values (RingCase{0.0f, 20.0f, 95.0}, RingCase{1.0f, 20.0f, 127.0},
                                             RingCase{5.0f, 100.0f, 127.0}, RingCase{0.0f, 3.0f, 95.0}));

TEST (Visualizer, HoldFreezesStreamsAndRingsAndABypassedVisualizerShowsEmptyRings)
{
    ShownVisualizer shown;
    shown.play (40);
    const auto streamBefore = shown.stream (0);
    const auto ringsBefore = shown.player.editorCopyOf (visualizerId).waveform;

    shown.player.set (visualizerId, "hold", 1.0f);
    shown.player.rebuild();
    shown.play (40);
    const auto streamHeld = shown.stream (0);
    EXPECT_EQ (streamHeld.ownerId, visualizerId);
    EXPECT_EQ (streamHeld.count, streamBefore.count);
    EXPECT_EQ (streamHeld.ring, streamBefore.ring);
    EXPECT_EQ (shown.player.editorCopyOf (visualizerId).waveform, ringsBefore);

    shown.player.module (visualizerId).bypassed = true;
    shown.player.rebuild();
    shown.play (2);
    for (const float value : shown.player.editorCopyOf (visualizerId).waveform)
        ASSERT_EQ (value, 0.0f);
}
} // namespace
} // namespace tessivane::test::visualizer
