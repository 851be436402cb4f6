// The pace of the message-thread ticks: their own interval while there is work, a slow one after a
// second without any, and only where resting is allowed (a plug-in instance without an editor).
#include "processor/IdleCadence.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::idle_cadence_test
{
TEST (IdleCadence, SlowsAfterAQuietSecondAndSpeedsUpAtTheFirstWork)
{
    IdleCadence cadence (33);
    std::vector<int> intervals;
    for (int tick = 0; tick < 32; ++tick)
        intervals.push_back (cadence.next (false, true));
    // 31 quiet ticks of 33 ms make the second; the tick that completes it already rests.
    EXPECT_EQ (intervals[29], 33);
    EXPECT_EQ (intervals[30], IdleCadence::restingInterval);
    EXPECT_EQ (intervals.back(), IdleCadence::restingInterval);
    EXPECT_EQ (cadence.next (true, true), 33);
    EXPECT_EQ (cadence.next (false, true), 33) << "a new quiet second starts after the work";
}

TEST (IdleCadence, NeverRestsWhereRestingIsNotAllowed)
{
    IdleCadence cadence (20);
    for (int tick = 0; tick < 200; ++tick)
        ASSERT_EQ (cadence.next (false, false), 20) << tick;
    for (int tick = 0; tick < 60; ++tick)
        cadence.next (false, true);
    EXPECT_EQ (cadence.next (false, true), IdleCadence::restingInterval);
    EXPECT_EQ (cadence.next (false, false), 20) << "an editor opening brings the interval back at once";
}
} // namespace tessivane::idle_cadence_test
