/*
 * Feeds hand-picked times in milliseconds to a pace object, so no test waits on a real clock.
 * Display ticks and refreshes are paced by separate calls, and both answers depend on earlier
 * calls, so the order of the steps matters. The startup count moves only when a refresh is
 * reported as started.
 */
#include "ui/editor/WindowPace.h"

#include <gtest/gtest.h>

namespace tessivane::test::window_pace
{
namespace
{
using Pace = editor::WindowPace<int>;
constexpr double tickMs = 30.0;

TEST (WindowPace, TheDisplayRunsATickOnceAnIntervalHasPassedAndTheLastFrameRested)
{
    Pace pace;
    struct Refresh
    {
        double atMs;
        bool ticks;
    };
    // A refresh up to 5 ms early ticks; a frame's work that ended at 80 holds ticks until 96.
    const Refresh refreshes[] = {{24.0, false}, {25.0, true}, {40.0, false}, {55.0, true},
                                 {86.0, false}, {96.0, true}, {110.0, false}};
    for (const auto& refresh : refreshes)
    {
        // 86 is already 31 ms past the tick at 55, so only the frame's end reported here can hold
        // it back.
        if (refresh.atMs == 86.0)
            pace.frameEnded (80.0);
        EXPECT_EQ (pace.displayTickDue (refresh.atMs, tickMs), refresh.ticks) << "at " << refresh.atMs << " ms";
    }
    EXPECT_EQ (pace.displayTickCount(), 3u);
}

TEST (WindowPace, TheRefreshRunsAtOnceWhenItsWordsMoveAndAtItsIntervalWhileTheySettle)
{
    Pace pace;
    const std::uint32_t slack = 15, interval = 100;
    EXPECT_TRUE (pace.refreshDue (1, 1000, false, slack, interval)) << "the first look";
    EXPECT_FALSE (pace.refreshDue (1, 1030, false, slack, interval)) << "settling, before its interval";
    // 85 ms have passed since 1000, exactly the interval of 100 less the slack of 15.
    EXPECT_TRUE (pace.refreshDue (1, 1085, false, slack, interval)) << "settling, within the slack of its interval";
    EXPECT_TRUE (pace.refreshDue (2, 1090, false, slack, interval)) << "the words moved";
    EXPECT_FALSE (pace.refreshDue (2, 2190, false, slack, interval)) << "settled and nothing waits";
    EXPECT_TRUE (pace.refreshDue (2, 2200, true, slack, interval)) << "something waits";
}

TEST (WindowPace, TheFirstRefreshesAreCountedOnce)
{
    Pace pace;
    for (int i = 0; i < Pace::startupRefreshCount; ++i)
    {
        EXPECT_TRUE (pace.starting()) << i;
        pace.refreshStarts();
    }
    EXPECT_FALSE (pace.starting());
    pace.refreshStarts();
    EXPECT_EQ (pace.refreshCount(), (std::uint64_t)Pace::startupRefreshCount + 1);

    // Skipping ends the startup phase without counting any refresh as run.
    Pace skipped;
    skipped.skipStartup();
    EXPECT_FALSE (skipped.starting());
    EXPECT_EQ (skipped.refreshCount(), 0u);
}
} // namespace
} // namespace tessivane::test::window_pace
