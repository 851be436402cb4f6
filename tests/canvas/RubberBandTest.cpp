// The selection rectangle on its own: it waits for the pointer to leave the press, selects what it
// overlaps on top of the selection it extends (live, or only at the release for a touch), opens the
// background menu for a menu click that drew nothing, and puts the old selection back when cancelled,
// against a host whose modules are plain boxes and which records what it was asked.
#include "ui/canvas/RubberBand.h"

#include "GesturePointerAt.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tessivane::test::rubber_band
{
namespace
{
using Point = juce::Point<float>;

// Canvas units are component pixels here: no pan, no zoom.
struct RecordingBandHost final : RubberBandHost
{
    Point canvasPointOf (Point position) const override { return position; }
    std::set<int> modulesOverlapping (juce::Rectangle<float> area) const override
    {
        std::set<int> found;
        for (const auto& [id, box] : boxes)
            if (area.intersects (box))
                found.insert (id);
        return found;
    }
    void select (std::set<int> modules) override { selections.push_back (std::move (modules)); }
    void repaintBand() override { ++repaints; }
    void bandReleased (bool menuClick, Point pressPosition) override
    {
        releases.push_back ({menuClick, pressPosition});
    }
    void bandCancelled() override { ++cancels; }

    struct Release
    {
        bool menuClick;
        Point pressPosition;
    };
    std::map<int, juce::Rectangle<float>> boxes{{1, {200.0f, 100.0f, 50.0f, 50.0f}},
                                                {2, {400.0f, 300.0f, 50.0f, 50.0f}}};
    std::vector<std::set<int>> selections;
    std::vector<Release> releases;
    int repaints = 0;
    int cancels = 0;
};

const Point press{100.0f, 100.0f};

RubberBand::Start bandFrom (std::set<int> before, std::set<int> base, bool live, bool menuOnClick)
{
    return {press, std::move (before), std::move (base), live, menuOnClick};
}
} // namespace

TEST (RubberBand, ItSelectsWhatItOverlapsOnTopOfItsBaseOnceThePointerLeavesThePress)
{
    RecordingBandHost host;
    RubberBand band (host, bandFrom ({2}, {2}, true, false));

    band.drag (pointerAt ({103.0f, 102.0f}, press)); // within 4 pixels of the press: no band yet
    EXPECT_FALSE (band.area().has_value());
    EXPECT_TRUE (host.selections.empty());
    EXPECT_EQ (host.repaints, 0);

    band.drag (pointerAt ({260.0f, 160.0f}, press));
    ASSERT_TRUE (band.area().has_value());
    EXPECT_EQ (*band.area(), juce::Rectangle<float> (press, {260.0f, 160.0f}));
    ASSERT_EQ (host.selections.size(), 1u);
    EXPECT_EQ (host.selections.back(), (std::set<int>{1, 2})) << "module 1 added to the base";

    // Once drawn, the band follows the pointer even back inside the threshold, and drops what it left.
    band.drag (pointerAt ({102.0f, 102.0f}, press));
    EXPECT_EQ (host.selections.back(), (std::set<int>{2}));
    EXPECT_EQ (host.repaints, 2);
}

TEST (RubberBand, ItsReleaseTakesTheSelectionOnceMoreOrOpensTheMenuForAMenuClick)
{
    struct Case
    {
        const char* what;
        bool live;
        bool menuOnClick;
        std::vector<Point> drags;
        std::vector<std::set<int>> selections; // what the host was asked to select, in order
        bool menuClick;
    };
    const Point over1{260.0f, 160.0f};
    const std::vector<Case> cases{
        {"a live band", true, false, {over1}, {{1}, {1}}, false},
        {"a touch band selects only at the release", false, false, {over1}, {{1}}, false},
        {"a menu press that drew a band is a band", true, true, {over1}, {{1}, {1}}, false},
        {"a menu press that never moved opens the menu", true, true, {{102.0f, 101.0f}}, {}, true},
        {"a plain press that never moved selects nothing more", true, false, {}, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RecordingBandHost host;
        RubberBand band (host, bandFrom ({}, {}, c.live, c.menuOnClick));
        for (const auto& at : c.drags)
            band.drag (pointerAt (at, press));
        const auto end = c.drags.empty() ? press : c.drags.back();
        EXPECT_TRUE (band.release (pointerAt (end, press)));
        EXPECT_EQ (host.selections, c.selections);
        ASSERT_EQ (host.releases.size(), 1u);
        EXPECT_EQ (host.releases[0].menuClick, c.menuClick);
        EXPECT_EQ (host.releases[0].pressPosition, press);
        EXPECT_EQ (host.cancels, 0);
    }
}

TEST (RubberBand, ACancelPutsBackTheSelectionItStartedFromWithoutTheModulesThatWent)
{
    RecordingBandHost host;
    RubberBand band (host, bandFrom ({1, 3}, {1, 3}, true, false));
    band.drag (pointerAt ({460.0f, 360.0f}, press));
    EXPECT_EQ (host.selections.back(), (std::set<int>{1, 2, 3}));

    band.forgetModules ([] (int id) { return id == 3; });
    EXPECT_EQ (band.selectionBefore(), (std::set<int>{1}));
    EXPECT_EQ (band.base(), (std::set<int>{1}));
    band.drag (pointerAt ({460.0f, 361.0f}, press));
    EXPECT_EQ (host.selections.back(), (std::set<int>{1, 2}));

    band.cancel();
    EXPECT_EQ (host.selections.back(), (std::set<int>{1}));
    EXPECT_EQ (host.cancels, 1);
    EXPECT_TRUE (host.releases.empty());
}
} // namespace tessivane::test::rubber_band
