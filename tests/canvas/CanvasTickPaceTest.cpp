// The canvas's tick pace: which ticks of the shared pace have anything to do.
#include "ui/canvas/CanvasTickPace.h"

#include <gtest/gtest.h>

namespace tessivane::test::canvas_tick_pace
{
namespace
{
class TickPace : public ::testing::Test
{
protected:
    juce::Component canvas;
    CanvasTickPace pace{canvas};
    CanvasTickPace::Words words;
};

TEST_F (TickPace, AStillCanvasStopsTickingOnceItSettledAndAnyMovedWordWakesIt)
{
    EXPECT_TRUE (pace.due (words, 0.0, false)) << "the first tick always runs";
    pace.ran (0.0, false);
    EXPECT_TRUE (pace.due (words, CanvasTickPace::settleMs - 1.0, false)) << "still settling";
    EXPECT_FALSE (pace.due (words, CanvasTickPace::settleMs, false));
    EXPECT_FALSE (pace.due (words, CanvasTickPace::settleMs + 5000.0, false));

    // Each word alone wakes the ticks, and they run on for the settling time after it.
    using Words = CanvasTickPace::Words;
    const std::vector<std::pair<const char*, void (*) (Words&)>> moves{
        {"live records", [] (Words& w) { ++w.liveSequence; }},
        {"mod wheel", [] (Words& w) { ++w.modWheelChanges; }},
        {"morph", [] (Words& w) { ++w.morphProgress; }},
        {"edit", [] (Words& w) { ++w.documentChanges; }},
        {"generation", [] (Words& w) { ++w.documentGeneration; }},
        {"audio", [] (Words& w) { w.audioRunning = !w.audioRunning; }},
        {"MPE", [] (Words& w) { w.mpeEnabled = !w.mpeEnabled; }},
        {"bypass level", [] (Words& w) { w.bypassLevel *= 0.5f; }},
    };
    double time = 10000.0;
    for (const auto& [name, move] : moves)
    {
        SCOPED_TRACE (name);
        ASSERT_FALSE (pace.due (words, time, false));
        move (words);
        EXPECT_TRUE (pace.due (words, time, false));
        pace.ran (time, false);
        EXPECT_TRUE (pace.due (words, time + CanvasTickPace::settleMs - 1.0, false));
        time += CanvasTickPace::settleMs;
        EXPECT_FALSE (pace.due (words, time, false));
        time += 1000.0;
    }
}

TEST_F (TickPace, ATimedStateKeepsEveryTickAndATickThatMovedSomethingExtendsTheSettling)
{
    pace.due (words, 0.0, false);
    pace.ran (0.0, false);
    for (const double time : {2000.0, 5000.0, 9000.0})
        EXPECT_TRUE (pace.due (words, time, true)) << time;

    // The pending tick at 9000 settles until 10000; a tick at 9500 that repainted live areas carries
    // the settling on to 10500.
    EXPECT_TRUE (pace.due (words, 9500.0, false));
    pace.ran (9500.0, true);
    EXPECT_TRUE (pace.due (words, 10400.0, false));
    EXPECT_FALSE (pace.due (words, 10500.0, false));
}
} // namespace
} // namespace tessivane::test::canvas_tick_pace
