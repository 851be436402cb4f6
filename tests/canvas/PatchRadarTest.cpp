// The patch radar on its own: the user's switch and the moment it shows after going on, where it sits
// beside the toolbox band, when it shows, and the view a click inside it asks for.
#include "ui/canvas/PatchRadar.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tessivane::test::patch_radar
{
namespace
{
// A canvas of 1000 x 700 showing one module at the origin, at zoom 1.
struct FakeCanvas final : RadarCanvas
{
    // Only id and kind are set, so the module keeps the default position, which the tests count on
    // being in view at the starting offset of 100, 100.
    FakeCanvas()
    {
        Module module;
        module.id = 1;
        module.kind = kinds::vca;
        patch.modules = {module};
    }
    const Patch& radarPatch() const override { return patch; }
    const HostPluginFacts* radarPlugins() const override { return nullptr; }
    const std::set<int>& radarSelection() const override { return selection; }
    CanvasView radarView() const override { return view; }
    juce::Point<int> radarRoom() const override { return room; }
    // Records the request without applying it: view stays as the test set it, and an empty moved
    // means that no move was asked for.
    void moveViewTo (juce::Point<float> offset, float zoom) override { moved = CanvasView{offset, zoom}; }
    void radarReleased() override { ++releases; }

    Patch patch;
    std::set<int> selection;
    CanvasView view{{100.0f, 100.0f}, 1.0f};
    juce::Point<int> room{1000, 700};
    std::optional<CanvasView> moved;
    int releases = 0;
};

// The radar is both the event's component and its originator, and the same point serves as
// position and press position, so the event carries no drag. A press holds the left button; a
// release holds none.
juce::MouseEvent eventOn (PatchRadar& radar, juce::Point<float> at, bool down)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(), 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &radar, &radar, juce::Time(), at, juce::Time(), 1, false);
}
} // namespace

TEST (PatchRadarPart, SwitchingOnShowsItForAMomentAndSwitchingOffEndsThat)
{
    FakeCanvas canvas;
    PatchRadar radar (canvas);
    EXPECT_TRUE (radar.enabled());
    radar.setEnabled (true, 1000.0);
    EXPECT_EQ (radar.revealUntil(), 0.0) << "already on: nothing to reveal";

    radar.setEnabled (false, 1000.0);
    radar.setEnabled (true, 5000.0);
    EXPECT_EQ (radar.revealUntil(), 5000.0 + PatchRadar::revealMs);
    radar.place (0, 0, 5000.0);
    EXPECT_TRUE (radar.isVisible()) << "everything is in view, but it was just switched on";
    // The end is inclusive: one millisecond early nothing is due, at exactly revealMs after
    // switching on the reveal ends and the call returns true. Later calls return false because
    // nothing is left to end.
    EXPECT_FALSE (radar.endRevealIfDue (5000.0 + PatchRadar::revealMs - 1.0));
    EXPECT_TRUE (radar.endRevealIfDue (5000.0 + PatchRadar::revealMs));
    EXPECT_FALSE (radar.endRevealIfDue (9000.0)) << "ended once";
    radar.place (0, 0, 9000.0);
    EXPECT_FALSE (radar.isVisible());

    radar.setEnabled (true, 10000.0);
    radar.setEnabled (false, 10000.0);
    EXPECT_EQ (radar.revealUntil(), 0.0);
}

TEST (PatchRadarPart, ItSitsInTheTopRightCornerBelowABandThatCoversItAndShowsWhatLiesOutOfView)
{
    struct Case
    {
        int bandHeight, bandWidth;
        float viewX;
        int top;
        bool shown;
    };
    // The radar's left edge is at 1000 - 214 = 786. A band 300 wide ends before it, so the top
    // stays 0; one 1000 wide passes it, so the radar moves down by the band's height, 46. An
    // offset of 100 keeps the module inside the room, while -150 puts its left edge at -150 on
    // screen.
    for (const auto& c : std::vector<Case>{{0, 0, 100.0f, 0, false},
                                           {46, 300, 100.0f, 0, false},   // the band leaves the corner free
                                           {46, 1000, 100.0f, 46, false}, // the band reaches the corner
                                           {0, 0, -150.0f, 0, true}})     // the module reaches past the left edge
    {
        SCOPED_TRACE (c.bandWidth);
        FakeCanvas canvas;
        canvas.view.offset.x = c.viewX;
        PatchRadar radar (canvas);
        radar.place (c.bandHeight, c.bandWidth, 0.0);
        EXPECT_EQ (radar.getX(), 1000 - 214);
        EXPECT_EQ (radar.getY(), c.top);
        EXPECT_EQ (radar.isVisible(), c.shown);
    }

    FakeCanvas narrow;
    narrow.view.offset.x = -150.0f;
    // The offset of -150 is the one that shows the radar in a room 1000 wide, so here only the
    // width can be what hides it.
    narrow.room = {60, 700};
    PatchRadar radar (narrow);
    radar.place (0, 0, 0.0);
    EXPECT_FALSE (radar.isVisible()) << "too narrow";
}

TEST (PatchRadarPart, AClickAwayFromTheShownAreaCentresTheViewThereAndTheReleaseHandsBack)
{
    FakeCanvas canvas;
    canvas.patch.modules.push_back (canvas.patch.modules[0]);
    canvas.patch.modules.back().id = 2;
    canvas.patch.modules.back().x = 3000.0f;
    canvas.patch.modules.back().y = 2000.0f;
    // At zoom 1 with no offset the room shows patch points 0 to 1000 by 0 to 700, so the second
    // module at 3000, 2000 is out of view and the radar has a reason to show.
    canvas.view = {{0.0f, 0.0f}, 1.0f};
    PatchRadar radar (canvas);
    radar.place (0, 0, 0.0);
    ASSERT_TRUE (radar.isVisible());

    const auto target = juce::Point<float> (3000.0f, 2000.0f);
    // The click is found through the radar's own map, so the test holds whatever scale the map
    // uses.
    const auto at = target.transformedBy (radar.mapTransform());
    radar.mouseDown (eventOn (radar, at, true));
    ASSERT_TRUE (canvas.moved.has_value());
    // Undoes the view, screen = patch * zoom + offset, at the room's middle. For the target 3000,
    // 2000 at zoom 1 the offset should come out near -2500, -1650, since (500 + 2500) / 1 = 3000.
    const auto centre = (juce::Point<float> (500.0f, 350.0f) - canvas.moved->offset) / canvas.moved->zoom;
    EXPECT_NEAR (centre.x, target.x, 1.0f);
    EXPECT_NEAR (centre.y, target.y, 1.0f);
    EXPECT_EQ (canvas.moved->zoom, 1.0f);
    radar.mouseUp (eventOn (radar, at, false));
    EXPECT_EQ (canvas.releases, 1);
}
} // namespace tessivane::test::patch_radar
