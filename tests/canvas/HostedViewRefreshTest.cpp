// The hosted views' refresh and hover overlay on their own: a refresh falls due once the view has
// rested, and an overlay changes only when its region does.
#include "ui/canvas/HostedViewRefresh.h"

#include <gtest/gtest.h>

namespace tessivane::test::hosted_view_refresh
{
namespace
{
TEST (HostedViewRefresh, ARefreshFallsDueOnceTheViewHasRestedFromItsLastMove)
{
    HostedViewRefresh refresh;
    EXPECT_FALSE (refresh.isDue (1.0e9)) << "nothing waits";
    refresh.arm (1000.0);
    EXPECT_FALSE (refresh.isDue (1000.0 + HostedViewRefresh::restMs - 1.0));
    refresh.arm (1050.0); // moved again: the rest starts over
    EXPECT_FALSE (refresh.isDue (1000.0 + HostedViewRefresh::restMs));
    EXPECT_TRUE (refresh.isDue (1050.0 + HostedViewRefresh::restMs));
    EXPECT_EQ (refresh.dueAt(), 1050.0 + HostedViewRefresh::restMs);
    refresh.disarm();
    EXPECT_FALSE (refresh.isDue (1.0e9));
    EXPECT_EQ (refresh.dueAt(), 0.0);
}

TEST (HostedViewRefresh, AnOverlayChangesOnlyWithItsRegion)
{
    HostedViewRefresh refresh;
    juce::RectangleList<float> region;
    region.add ({10.0f, 20.0f, 300.0f, 200.0f});
    EXPECT_FALSE (refresh.setOverlay ({}, 0)) << "none to none";
    EXPECT_TRUE (refresh.setOverlay (region, 4));
    EXPECT_EQ (refresh.overlayModule(), 4);
    EXPECT_EQ (refresh.overlayRegion().getBounds(), region.getBounds());
    EXPECT_FALSE (refresh.setOverlay (region, 4)) << "the same region again";

    auto smaller = region;
    smaller.subtract (juce::Rectangle<float> (10.0f, 20.0f, 50.0f, 50.0f));
    EXPECT_TRUE (refresh.setOverlay (smaller, 4)) << "something now covers part of the editor";
    EXPECT_TRUE (refresh.setOverlay ({}, 0));
    EXPECT_TRUE (refresh.overlayRegion().isEmpty());
    EXPECT_EQ (refresh.overlayModule(), 0);
}
} // namespace
} // namespace tessivane::test::hosted_view_refresh
