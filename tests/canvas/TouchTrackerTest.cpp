// The touch bookkeeping on its own: fingers follow only while down and pair up by source index, the
// owning finger shuts out the others, a held-back press replays once and marks itself as a replay, a
// hold is due only at its deadline and while a press waits for it, a waiting selection applies once,
// and a clear leaves nothing waiting.
#include "ui/canvas/TouchTracker.h"

#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace tessivane::test::touch_tracker
{
namespace
{
using Point = juce::Point<float>;

// The component is declared before the tracker, so it is destroyed after it. This matters because
// a juce::MouseEvent refers to its component by pointer, and the tracker may still hold a press
// made on it.
struct TrackerTest : ::testing::Test
{
    juce::MouseEvent pressAt (Point at) { return mouseEventAt (component, at); }

    juce::Component component;
    TouchTracker touch;
};
} // namespace

TEST_F (TrackerTest, FingersFollowOnlyWhileDownAndPairUpByIndex)
{
    touch.fingerDown (4, {10.0f, 10.0f});
    // A move for an index that is not down must not create an entry, or a stray move would count
    // as a second finger.
    touch.fingerMoved (9, {50.0f, 50.0f}); // never went down
    EXPECT_EQ (touch.fingersDown(), 1u);
    EXPECT_FALSE (touch.fingerAt (9).has_value());

    // Finger 2 goes down after finger 4 yet comes first in the pair below: the order is by source
    // index, not by arrival.
    touch.fingerDown (2, {0.0f, 0.0f});
    touch.fingerMoved (4, {12.0f, 11.0f});
    const auto [first, second] = touch.firstTwoFingers();
    EXPECT_EQ (first.first, 2);
    EXPECT_EQ (second.first, 4);
    EXPECT_EQ (second.second, Point (12.0f, 11.0f));

    touch.fingerUp (2);
    EXPECT_EQ (touch.fingersDown(), 1u);
    touch.forgetFingers();
    EXPECT_EQ (touch.fingersDown(), 0u);
}

TEST_F (TrackerTest, TheOwningFingerShutsOutTheOthers)
{
    EXPECT_FALSE (touch.ignores (3)) << "no owner: every finger counts";
    // Only the owner's index passes from here on. Finger 3 is shut out without ever having been
    // reported down, so the check needs no finger position.
    touch.own (1);
    EXPECT_TRUE (touch.owned());
    EXPECT_FALSE (touch.ignores (1));
    EXPECT_TRUE (touch.ignores (3));
    touch.freeOwner();
    EXPECT_FALSE (touch.ignores (3));
}

TEST_F (TrackerTest, AHeldBackPressReplaysOnceAsAReplay)
{
    touch.defer (pressAt ({30.0f, 40.0f}));
    ASSERT_NE (touch.deferredPress(), nullptr);
    int replays = 0;
    bool markedAsReplay = false;
    // The callback looks at the tracker from inside the replay, because the replay mark holds only
    // while the callback runs. The stored press is already gone by then, so a handler that looks
    // for a waiting press does not find the one it is handling.
    const auto press = [&] (const juce::MouseEvent& event)
    {
        ++replays;
        markedAsReplay = touch.replayingPress();
        EXPECT_EQ (event.position, Point (30.0f, 40.0f));
        EXPECT_EQ (touch.deferredPress(), nullptr) << "the press is taken before it runs";
    };
    touch.replayDeferred (press);
    // The first call took the press, so this one has nothing to run and the count stays at 1.
    touch.replayDeferred (press);
    EXPECT_EQ (replays, 1);
    EXPECT_TRUE (markedAsReplay);
    EXPECT_FALSE (touch.replayingPress());
}

TEST_F (TrackerTest, AHoldIsDueAtItsDeadlineWhileAPressWaitsForIt)
{
    struct Case
    {
        double deadline;
        double time;
        bool deferred, onSocket;
        bool due;
        const char* what;
    };
    // The deadline itself counts as reached: 499 is early, 500 is due. A deadline of 0 means that
    // no hold is armed; compared as a plain time it would be due at 900.
    const Case cases[] = {
        {500.0, 499.0, true, false, false, "before the deadline"},
        {500.0, 500.0, true, false, true, "at the deadline, a held-back press"},
        {500.0, 900.0, false, true, true, "after it, a touch on a socket"},
        {500.0, 900.0, false, false, false, "nothing waits for the hold"},
        {0.0, 900.0, true, false, false, "no hold armed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new tracker for each row, so that a press or a socket touch left by one row cannot
        // make the next one due.
        TouchTracker tracker;
        tracker.armHold (c.deadline);
        if (c.deferred)
            tracker.defer (pressAt ({1.0f, 1.0f}));
        if (c.onSocket)
            tracker.holdSocket (pressAt ({1.0f, 1.0f}));
        EXPECT_EQ (tracker.holdDue (c.time), c.due);
    }
}

TEST_F (TrackerTest, AWaitingSelectionAppliesOnceAndAClearLeavesNothingWaiting)
{
    int applied = 0;
    touch.deferSelection ([&applied] { ++applied; });
    touch.applySelection();
    touch.applySelection();
    EXPECT_EQ (applied, 1);

    // Every kind of waiting state is set up again before the clear. The count is already 1, so a
    // selection that survived the clear would raise it to 2.
    touch.deferSelection ([&applied] { ++applied; });
    touch.fingerDown (1, {});
    touch.own (1);
    touch.defer (pressAt ({}));
    touch.holdModule ({{5.0f, 5.0f}, 3, 7});
    touch.clear();
    touch.applySelection();
    EXPECT_EQ (applied, 1);
    EXPECT_EQ (touch.fingersDown(), 0u);
    EXPECT_FALSE (touch.owned());
    EXPECT_EQ (touch.deferredPress(), nullptr);
    EXPECT_FALSE (touch.takeModuleHold().has_value());
}
} // namespace tessivane::test::touch_tracker
