/*
 * Checks how points on the canvas or on screen are matched to module panels and sockets. Modules
 * are placed in a Patch, a socket's centre is computed through the panel's face scale and the
 * view's zoom and offset, and the resulting screen point is handed to socketAt, which has to come
 * back with the matching Endpoint. SocketAtTest holds the patch and view its cases share, so a
 * case fills patch.modules before calling at(). Host modules take their panel width and sidechain
 * inputs from a plugin facts object, faked here with settable fields.
 */
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"

#include "PlacedModule.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::hit_testing_test
{
namespace
{
using Point = juce::Point<float>;

using test::placed;

// The centre of a socket in component coordinates.
Point socketOnScreen (const Module& module, int port, bool output, CanvasView view = {})
{
    // The face scale applies to the socket's position inside the panel and not to the module's own
    // origin. The next step is the view transform; its inverse is (point - offset) / zoom.
    const auto canvas = Point (module.x, module.y) + socketPosition (module, port, output) * faceScale (module.kind);
    return canvas * view.zoom + view.offset;
}

// Its default editor size of 0 x 0 leaves a host panel at its stored box. Tests change the fields
// between calls, and the same object then reports the new values.
struct FakePlugins final : HostPluginFacts
{
    std::pair<int, int> editorSize (const Module&) const noexcept override { return editor; }
    bool hasSidechain (const Module&) const noexcept override { return sidechain; }
    std::pair<int, int> editor{0, 0};
    bool sidechain = false;
};

TEST (ModuleContains, PanelHasRoundedCornersAndOpenFarEdges)
{
    const auto module = placed (1, kinds::oscillator, 0, 0);
    const auto box = moduleBoxSize (module);
    EXPECT_TRUE (moduleContains (module, {8, 8}));
    EXPECT_FALSE (moduleContains (module, {2, 2}));
    EXPECT_FALSE (moduleContains (module, {0, 0}));
    // The near edges belong to the panel and the far ones do not: y = 0 hits midway along the top,
    // while x = width and y = height miss.
    EXPECT_TRUE (moduleContains (module, {box.width / 2, 0}));
    EXPECT_FALSE (moduleContains (module, {box.width, box.height / 2}));
    EXPECT_FALSE (moduleContains (module, {box.width / 2, box.height}));

    // The face scale grows the test-equipment panels on the canvas.
    const auto scope = placed (2, kinds::scope2, 0, 0);
    const auto scopeBox = moduleBoxSize (scope);
    // A point 5 % beyond the unscaled box still hits because the scope's face is drawn at 1.08 of
    // it.
    EXPECT_TRUE (moduleContains (scope, {scopeBox.width * 1.05f, 100}));
}

TEST (ModuleContains, HostPanelsFollowTheirPluginEditor)
{
    const auto host = placed (1, kinds::host, 0, 0);
    FakePlugins plugins;
    EXPECT_TRUE (moduleContains (host, {750, 300}, &plugins));
    // A 400 x 300 editor fitted into the stored 832 x 680 box leaves a panel 704 wide.
    plugins.editor = {400, 300};
    // The fit is limited by height: (680 - 197) / 300 = 1.61, and 400 x 1.61 + 32 = 676 is raised
    // to the smallest width, 704. So x = 750 now misses and 700 hits, and the resize handle sits
    // 20 inside the new edge, at 684.
    EXPECT_FALSE (moduleContains (host, {750, 300}, &plugins));
    EXPECT_TRUE (moduleContains (host, {700, 300}, &plugins));
    EXPECT_NEAR (resizeHandlePosition (host, &plugins).x, 684.0f, 1.0e-3f);
}

TEST (SocketHitRadius, FollowsFaceScaleAndZoomUnlessTheCallerAsksForMore)
{
    // The base radius is 14: 14 x 0.92 = 12.88, 14 x 1.08 = 15.12, and 14 at zoom 0.5 is 7. The
    // last argument is a lower limit, so 20 replaces 12.88.
    EXPECT_NEAR (socketHitRadius (kinds::euclideanSequencer, 1.0f, 0.0f), 12.88f, 1.0e-4f);
    EXPECT_NEAR (socketHitRadius (kinds::scope2, 1.0f, 0.0f), 15.12f, 1.0e-4f);
    EXPECT_NEAR (socketHitRadius (kinds::oscillator, 0.5f, 0.0f), 7.0f, 1.0e-4f);
    EXPECT_NEAR (socketHitRadius (kinds::euclideanSequencer, 1.0f, 20.0f), 20.0f, 1.0e-4f);
}

class SocketAtTest : public ::testing::Test
{
protected:
    Patch patch;
    // An offset with unequal parts and a zoom other than 1 make a swapped axis or a skipped
    // transform step show up as a miss.
    CanvasView view{{30.0f, -20.0f}, 0.75f};

    std::optional<Endpoint> at (Point point, std::optional<Endpoint> source = std::nullopt,
                                const HostPluginFacts* plugins = nullptr)
    {
        return socketAt (patch, source, view, point, 0.0f, plugins);
    }
};

TEST_F (SocketAtTest, FindsTheSocketUnderThePoint)
{
    patch.modules = {placed (1, kinds::oscillator, 0, 0), placed (2, kinds::euclideanSequencer, 600, 40)};
    const auto& oscillator = patch.modules[0];
    // The shift of (3, 2) is about 3.6 pixels, well within the radius of 14 x 0.75 = 10.5 at this
    // zoom.
    const auto found = at (socketOnScreen (oscillator, 0, true, view) + Point (3, 2));
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (*found, (Endpoint{1, 0, true}));

    const auto& euclidean = patch.modules[1];
    EXPECT_EQ (at (socketOnScreen (euclidean, 1, false, view)), (Endpoint{2, 1, false}));
    EXPECT_FALSE (at ({-500, -500}).has_value());
}

TEST_F (SocketAtTest, UpperPanelsHideTheSocketsBelowThem)
{
    patch.modules = {placed (1, kinds::oscillator, 0, 0), placed (2, kinds::vca, 0, 0)};
    const auto lower = patch.modules[0];
    // Move the VCA over the oscillator's first output; its own sockets are far from it.
    const auto outputCentre = Point (lower.x, lower.y) + socketPosition (lower, 0, true);
    // Later modules in the list lie on top. This puts the output 100 to the right of and 100 below
    // the VCA's top-left corner, so the VCA covers it and the search must not fall through to the
    // oscillator.
    patch.modules[1].x = outputCentre.x - 100;
    patch.modules[1].y = outputCentre.y - 100;
    EXPECT_FALSE (at (socketOnScreen (lower, 0, true, view)).has_value());
}

TEST_F (SocketAtTest, SocketsBesideAnUpperPanelAreReachableOnlyFromOutsideIt)
{
    patch.modules = {placed (1, kinds::oscillator, 0, 0), placed (2, kinds::vca, 0, 0)};
    const auto lower = patch.modules[0];
    const auto socket = socketOnScreen (lower, 0, true, view);
    const auto canvasSocket = (socket - view.offset) / view.zoom;
    // The upper panel ends just left of the socket's centre, so a point left of the centre is on it.
    const auto upperBox = moduleBoxSize (patch.modules[1]);
    // The panel's right edge lands 1 canvas unit left of the socket's centre. The point 2 units
    // left of the centre is therefore 1 unit inside the panel, and 50 below its top it is clear of
    // the rounded corners.
    patch.modules[1].x = canvasSocket.x - upperBox.width - 1.0f;
    patch.modules[1].y = canvasSocket.y - 50.0f;

    EXPECT_EQ (at (socket + Point (4, 0)), (Endpoint{1, 0, true}));
    const auto onUpper = socket + Point (-2.0f * view.zoom, 0);
    ASSERT_TRUE (moduleContains (patch.modules[1], (onUpper - view.offset) / view.zoom));
    const auto found = at (onUpper);
    // The upper panel may offer a socket of its own here, so the check rules out the covered
    // module rather than demanding an empty result.
    EXPECT_FALSE (found.has_value() && found->module == 1);
}

TEST_F (SocketAtTest, DraggedCablesOnlyFindTheOtherSide)
{
    patch.modules = {placed (1, kinds::oscillator, 0, 0), placed (2, kinds::vca, 600, 0)};
    const auto& vca = patch.modules[1];
    const Endpoint fromOutput{1, 0, true};
    const Endpoint fromInput{1, 0, false};
    // A cable pulled from an output can end on an input and the reverse, so the socket exactly
    // under the point is passed over when it is on the same side as the source.
    EXPECT_FALSE (at (socketOnScreen (vca, 0, true, view), fromOutput).has_value());
    EXPECT_EQ (at (socketOnScreen (vca, 0, false, view), fromOutput), (Endpoint{2, 0, false}));
    EXPECT_FALSE (at (socketOnScreen (vca, 0, false, view), fromInput).has_value());
    EXPECT_EQ (at (socketOnScreen (vca, 0, true, view), fromInput), (Endpoint{2, 0, true}));

    // A source whose module is gone, or a port it does not have, finds nothing.
    EXPECT_FALSE (at (socketOnScreen (vca, 0, false, view), Endpoint{9, 0, true}).has_value());
    EXPECT_FALSE (at (socketOnScreen (vca, 0, false, view), Endpoint{1, 40, true}).has_value());
}

TEST_F (SocketAtTest, SnapshotSwitchShowsTriggersOfUsedSlotsOnly)
{
    auto snapshots = placed (1, kinds::snapshotSwitch, 0, 0);
    snapshots.snapshotSlotMask = 0b101; // slots 0 and 2
    snapshots.snapshotSlotCount = 2;
    patch.modules = {snapshots};
    EXPECT_EQ (at (socketOnScreen (snapshots, 0, false, view)), (Endpoint{1, 0, false}));
    // Port 4 is found although neither slot 3 nor slot 4 is in the mask, so it does not depend on
    // the used slots.
    EXPECT_EQ (at (socketOnScreen (snapshots, 4, false, view)), (Endpoint{1, 4, false}));
    // Slot 1 is unused: its trigger shares a cell with slot 2's and is never the one found.
    EXPECT_EQ (at (socketOnScreen (snapshots, 1, false, view)), (Endpoint{1, 2, false}));
}

TEST_F (SocketAtTest, HostSidechainInputsNeedAPluginWithASidechain)
{
    patch.modules = {placed (1, kinds::host, 0, 0)};
    FakePlugins plugins;
    // Recomputes the centre on each call, because the panel facts behind it change once the
    // sidechain flag is set. The host stands at (0, 0), so its origin drops out of the sum.
    const auto sidechainSocket = [&]
    {
        const auto& host = patch.modules[0];
        const auto centre = socketPosition (host, 4, false, hostPanelFacts (host, &plugins));
        return centre * view.zoom + view.offset;
    };
    const auto found = at (sidechainSocket(), std::nullopt, &plugins);
    EXPECT_FALSE (found.has_value() && found->port == 4);
    plugins.sidechain = true;
    EXPECT_EQ (at (sidechainSocket(), std::nullopt, &plugins), (Endpoint{1, 4, false}));
}

TEST (ScreenBounds, ModulePanelsInComponentCoordinates)
{
    Patch patch;
    patch.modules = {placed (5, kinds::scope2, 100, 200)};
    const CanvasView view{{10, 20}, 0.5f};
    const auto box = moduleBoxSize (patch.modules[0]);
    const auto bounds = moduleScreenBounds (patch, 5, view);
    // 100 x 0.5 + 10 = 60 and 200 x 0.5 + 20 = 120; the face scale enters the width and height but
    // not the position.
    EXPECT_FLOAT_EQ (bounds.getX(), 60.0f);
    EXPECT_FLOAT_EQ (bounds.getY(), 120.0f);
    EXPECT_NEAR (bounds.getWidth(), box.width * 1.08f * 0.5f, 1.0e-3f);
    EXPECT_NEAR (bounds.getHeight(), box.height * 1.08f * 0.5f, 1.0e-3f);
    EXPECT_TRUE (moduleScreenBounds (patch, 6, view).isEmpty());

    const auto handle = resizeHandlePosition (patch.modules[0]);
    // The handle is given in the panel's own unscaled coordinates, so the scope's 1.08 does not
    // appear here.
    EXPECT_FLOAT_EQ (handle.x, box.width - 20.0f);
    EXPECT_FLOAT_EQ (handle.y, box.height - 20.0f);
}
} // namespace
} // namespace tessivane::hit_testing_test
