#include "RenderFixture.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/LiveDisplayGeometry.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/RenderGeometry.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "catalogue/SyncParameters.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/FaceRows.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tessivane::paint_pass_test
{
namespace
{
using test::RenderFixture;
using Colour = juce::Colour;
using Rect = juce::Rectangle<float>;

// The pixels where two pictures of one size differ by more than `levels` in a colour channel.
int pixelsApart (const juce::Image& a, const juce::Image& b, int levels = 1)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            count += std::abs (p.getRed() - q.getRed()) > levels || std::abs (p.getGreen() - q.getGreen()) > levels ||
                             std::abs (p.getBlue() - q.getBlue()) > levels
                         ? 1
                         : 0;
        }
    return count;
}

// The display painters with their states, live ticks on, on a 720 x 400 canvas.
void showLiveDisplays (CanvasPaintState& state, DisplayStates& displayStates)
{
    state.displays = &displayPainters();
    state.displayStates = &displayStates;
    state.liveTick = true;
    state.width = 720;
    state.height = 400;
}

const Colour canvasFill{0xff15191f};
const Colour dotColour{0xff2c3440};

bool isDot (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y) == dotColour;
}

TEST_F (RenderFixture, EmptyPatchShowsTheFillAndADotEverySixteenPixels)
{
    const auto image = paintCanvas();
    EXPECT_EQ (image.getPixelAt (8, 8), canvasFill);
    for (int x = 0; x < 400; x += 16)
        for (const int y : {0, 16, 128, 288})
            EXPECT_TRUE (isDot (image, x, y)) << x << ", " << y;
    EXPECT_FALSE (isDot (image, 15, 16));
    EXPECT_FALSE (isDot (image, 16, 17));
}

TEST_F (RenderFixture, DotSpacingStaysAtLeastEightPixelsWhenZoomedOut)
{
    state.view.zoom = 0.25f;
    auto image = paintCanvas();
    for (const int x : {0, 8, 16, 24})
        EXPECT_TRUE (isDot (image, x, 8));
    EXPECT_FALSE (isDot (image, 4, 8));

    state.view.zoom = 0.4f;
    image = paintCanvas();
    for (const int x : {0, 12, 25, 38, 51, 64})
        EXPECT_TRUE (isDot (image, x, 0)) << x;
    EXPECT_FALSE (isDot (image, 13, 0));
}

TEST_F (RenderFixture, DotsFollowANegativeViewOffset)
{
    state.view.offset = {-5.0f, -21.0f};
    const auto image = paintCanvas();
    EXPECT_TRUE (isDot (image, 11, 11));
    EXPECT_TRUE (isDot (image, 27, 27));
    EXPECT_FALSE (isDot (image, 0, 0));
}

TEST_F (RenderFixture, TintedGroupFrameAndItsSelectedOutline)
{
    const auto body = Colour (0xff252e38).interpolatedWith (Colour (0xffe9a16b), 0.22f);
    EXPECT_EQ (groupFrameBodyColour (2), body);
    EXPECT_EQ (groupFrameOutlineColour (2, false), Colour (0xffe9a16b).withAlpha ((juce::uint8)0xa6));
    EXPECT_EQ (groupFrameOutlineColour (2, true), Colour (0xfff2ce7c).withAlpha ((juce::uint8)0xa6));
    EXPECT_EQ (groupFrameOutlineColour (0, false), Colour (0xff5c656f));

    ModuleGroup group;
    group.x = 50;
    group.y = 50;
    group.width = 200;
    group.height = 150;
    group.colour = 2;
    group.members = {7};
    patch.groups.push_back (group);
    const auto plain = paintCanvas();
    EXPECT_EQ (plain.getPixelAt (150, 180), body);

    // The outline at the frame's left edge turns to the accent once a member is selected.
    const auto edge = plain.getPixelAt (51, 125);
    selection.insert (7);
    const auto selected = paintCanvas();
    EXPECT_NE (selected.getPixelAt (51, 125), edge);
    EXPECT_GT (selected.getPixelAt (51, 125).getGreen(), edge.getGreen());
}

TEST_F (RenderFixture, BackgroundImageIsMadeOnTheSecondPaintWithTheSameKeyOnly)
{
    paintCanvas();
    EXPECT_FALSE (renderer.background().image.isValid()); // no groups: never cached
    paintCanvas();
    EXPECT_FALSE (renderer.background().image.isValid());

    ModuleGroup group;
    group.width = 100;
    group.height = 100;
    patch.groups.push_back (group);
    const auto direct = paintCanvas();
    EXPECT_FALSE (renderer.background().image.isValid());
    const auto cached = paintCanvas();
    EXPECT_TRUE (renderer.background().image.isValid());
    EXPECT_EQ (cached.getPixelAt (50, 50), direct.getPixelAt (50, 50));
    EXPECT_EQ (cached.getPixelAt (16, 160), direct.getPixelAt (16, 160));

    // Panning changes the key: drawn directly again, the image only on the next unchanged frame.
    state.view.offset.x += 3.0f;
    paintCanvas();
    EXPECT_FALSE (renderer.background().image.isValid());
    paintCanvas();
    EXPECT_TRUE (renderer.background().image.isValid());
}

TEST_F (RenderFixture, ModulesBuriedUnderALaterCoverOrOutsideTheClipAreNotDrawn)
{
    state.view.zoom = 0.5f;
    const auto& buried = add (1, kinds::oscillator, 20, 20);
    add (2, kinds::oscillator, 2000, 20); // off screen
    const auto reach = moduleCullBounds (buried, state.view.zoom);

    std::vector<std::vector<Rect>> covers (2);
    covers[0] = {reach.expanded (2.0f / state.view.zoom)};
    state.moduleCovers = covers;
    paintCanvas();
    EXPECT_EQ (painter.callsFor (1), 0);
    EXPECT_EQ (painter.callsFor (2), 0);

    // A cover that leaves less than 2 / zoom to spare hides nothing.
    covers[0] = {reach.expanded (1.0f / state.view.zoom)};
    paintCanvas();
    EXPECT_GT (painter.callsFor (1), 0);
}

struct RecordingLayers final : CanvasLayerPainters
{
    void paintSocketHighlights (juce::Graphics& g) override { mark (g, 100, juce::Colours::red, "highlights"); }
    void paintCables (juce::Graphics& g, CablePaint) override { mark (g, 120, juce::Colours::green, "cables"); }
    void paintDragInModule (juce::Graphics&) override { names.push_back ("drag-in"); }
    void paintSelectionRectangle (juce::Graphics&) override { names.push_back ("selection"); }
    void paintTouchReadout (juce::Graphics&) override { names.push_back ("touch"); }
    void paintHighlightPulses (juce::Graphics&) override { names.push_back ("pulses"); }
    void paintAutoPatchRings (juce::Graphics&) override { names.push_back ("rings"); }

    void mark (juce::Graphics& g, int x, Colour colour, const char* name)
    {
        g.setColour (colour);
        g.fillRect (x, 50, 10, 10);
        names.push_back (name);
    }
    std::vector<std::string> names;
};

TEST_F (RenderFixture, RackLayersShiftByTheEditorOriginAndDrawNothingElse)
{
    add (1, kinds::oscillator, 10, 10);
    GhostPaintState ghosts;
    ghosts.autoPatchActive = true;
    ghosts.autoPatchModules.push_back (makeCatalogueModule (5, kinds::vca, 150, 0));
    state.ghosts = &ghosts;

    RecordingLayers recording;
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (image);
        renderer.paintRackLayers (g, state, recording, {100, 50});
    }
    EXPECT_EQ (recording.names, (std::vector<std::string>{"highlights", "cables"}));
    EXPECT_EQ (image.getPixelAt (0, 0), Colour (juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (20, 0), Colour (juce::Colours::green));
    EXPECT_EQ (painter.callsFor (1), 0);                   // no module pass
    EXPECT_EQ (painter.callsFor (5), 1);                   // the ghost
    EXPECT_EQ (image.getPixelAt (390, 290).getAlpha(), 0); // no background

    // The ghost is drawn 100 left and 50 up of where the full paint puts it.
    const auto ghostCentre = juce::Point<int> (150 + 40, 60);
    EXPECT_GT (image.getPixelAt (ghostCentre.x - 100, ghostCentre.y - 50).getAlpha(), 0);
}

TEST_F (RenderFixture, PaintRunsTheLayersInTheirOrder)
{
    RecordingLayers recording;
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    juce::Graphics g (image);
    renderer.paint (g, state, recording);
    EXPECT_EQ (recording.names,
               (std::vector<std::string>{"highlights", "drag-in", "cables", "selection", "touch", "pulses", "rings"}));
}

TEST_F (RenderFixture, UnchangedCachedModuleRepaintsOnlyItsLiveRegions)
{
    add (1, kinds::oscillator, 20, 20);
    state.liveTick = true;
    paintCanvas();
    ASSERT_EQ (painter.callsFor (1), 2); // rendered into its image, then its live regions
    EXPECT_FALSE (painter.calls[0].clipped);
    EXPECT_TRUE (painter.calls[1].clipped);
    ASSERT_TRUE (renderer.moduleImages().entries().at (1).image.isValid());

    painter.calls.clear();
    paintCanvas();
    ASSERT_EQ (painter.callsFor (1), 1);
    EXPECT_TRUE (painter.calls[0].clipped);

    // Without current live data nothing on it moves: an unchanged panel is only blitted.
    state.liveTick = false;
    paintCanvas();
    painter.calls.clear();
    paintCanvas();
    EXPECT_EQ (painter.callsFor (1), 0);
}

TEST_F (RenderFixture, BelowDensityOneTheWholeFaceIsCachedAndRefreshedWhereInvalidated)
{
    add (1, kinds::oscillator, 20, 20);
    state.liveTick = true;
    state.width = 800;
    state.height = 600;
    paintCanvas (0.5f);
    ASSERT_EQ (painter.callsFor (1), 1); // the whole face into the image, no live regions on top
    const auto& entry = renderer.moduleImages().entries().at (1);
    EXPECT_TRUE (entry.lowScaleFace);
    EXPECT_TRUE (entry.liveRegions.isEmpty());
    EXPECT_EQ (entry.renderedArea, entry.image.getBounds());

    painter.calls.clear();
    paintCanvas (0.5f);
    EXPECT_EQ (painter.callsFor (1), 0);

    // An invalidated area is painted again into the image once, as a dirty area of the panel.
    renderer.moduleImages().invalidateArea (1, {30.0f, 60.0f, 40.0f, 20.0f});
    paintCanvas (0.5f);
    ASSERT_EQ (painter.callsFor (1), 1);
    EXPECT_TRUE (painter.calls[0].dirty);
    EXPECT_FALSE (painter.calls[0].clipped);
    EXPECT_TRUE (entry.refreshArea.isEmpty());
    painter.calls.clear();
    paintCanvas (0.5f);
    EXPECT_EQ (painter.callsFor (1), 0);

    // Areas apart are painted again each on its own, not as the area that spans them.
    renderer.moduleImages().invalidateArea (1, {30.0f, 60.0f, 40.0f, 20.0f});
    renderer.moduleImages().invalidateArea (1, {30.0f, 300.0f, 40.0f, 20.0f});
    painter.calls.clear();
    paintCanvas (0.5f);
    ASSERT_GE (painter.callsFor (1), 2);
    for (const auto& call : painter.calls)
        EXPECT_LT (call.dirtyArea.getHeight(), 60) << call.dirtyArea.toString();
    EXPECT_TRUE (entry.refreshArea.isEmpty());

    // At density 1 the panel keeps live regions instead, and invalidating does nothing.
    paintCanvas (1.0f);
    ASSERT_FALSE (renderer.moduleImages().entries().at (1).lowScaleFace);
    renderer.moduleImages().invalidateArea (1, {30.0f, 60.0f, 40.0f, 20.0f});
    EXPECT_TRUE (renderer.moduleImages().entries().at (1).refreshArea.isEmpty());
}

// Below density 1 a refreshed panel starts from a copy of its body; a display drawn in layers keeps
// its fixed layer (the tape deck's face; the filters', oscillator's and LFO's frame and grid, and the
// response graphs' frequency labels; the drums' outlines) in that copy and draws only what moves over
// it. The panel then shows what a direct paint of the whole panel shows, on its first render and after
// a refresh of its display.
TEST_F (RenderFixture, BelowDensityOneALayeredDisplayShowsWhatTheWholePanelShows)
{
    DisplayStates displayStates;
    showLiveDisplays (state, displayStates);
    for (const auto kind : {kinds::tapeEcho, kinds::multimodeFilter, kinds::ladderFilter, kinds::quadPeakFilter,
                            kinds::combResonator, kinds::oscillator, kinds::lfo, kinds::kick, kinds::snare})
    {
        patch.modules.clear();
        renderer.moduleImages().clear();
        displayStates.clear();
        const auto& module = add (1, kind, 21, 17);
        live.records[1].filled = true;
        // The first render, a refresh of the display, and one of the display and a band far below it.
        for (const int refreshes : {0, 1, 2})
        {
            const auto refreshed = refreshes > 0;
            state.armedGestureModule = 0;
            const auto display = displayBounds (module);
            if (refreshed)
                renderer.moduleImages().invalidateArea (1, display);
            if (refreshes == 2)
                renderer.moduleImages().invalidateArea (
                    1, display.translated (0.0f, display.getHeight() + 40.0f).withHeight (50.0f));
            const auto cached = paintCanvas (0.5f);
            const auto& entry = renderer.moduleImages().entries().at (1);
            ASSERT_TRUE (entry.lowScaleFace) << kind;
            ASSERT_TRUE (entry.bodyImage.isValid()) << kind;
            state.armedGestureModule = 1; // painted directly, as a whole
            const auto direct = paintCanvas (0.5f);
            EXPECT_EQ (pixelsApart (cached, direct), 0) << kind << " after " << refreshes << " refreshed areas";
        }
    }
}

// A change of one continuous value (a knob a host automates) is painted into the panel's image where
// the value shows (its control, the display) instead of painting the whole panel again, and the panel
// then shows what a fresh render of it shows: for every kind and every such parameter of its face.
TEST_F (RenderFixture, AValueChangeIsPaintedIntoThePanelsImageWhereItShowsAndMatchesAFreshRender)
{
    DisplayStates displayStates;
    showLiveDisplays (state, displayStates);
    int refreshedInPlace = 0;
    // At density 1 with nothing moving; below density 1 with the engine's data live, where a moving
    // panel keeps its whole face in its image and refreshes it from a body copy (a display drawn in
    // layers keeps its fixed layer there).
    for (const auto density : {1.0f, 0.5f})
        for (const auto kind : catalogueOrder())
        {
            state.liveTick = density < 1.0f;
            patch.modules.clear();
            auto& module = add (1, kind, 21, 17);
            live.records[1].filled = state.liveTick;
            const auto box = moduleDisplaySize (module, nullptr);
            const auto face = faceScale (kind);
            state.width = (int)std::ceil (box.width * face) + 60;
            state.height = (int)std::ceil (box.height * face) + 60;
            const auto panel = Rect (0.0f, 0.0f, box.width, box.height).toNearestInt();
            const auto& parameters = faceDefinitionForKind (kind).parameters;
            for (int index = 0; index < std::min ((int)parameters.size(), maxParametersPerModule); ++index)
            {
                const auto& parameter = parameterDefinitionForKind (kind, index);
                if (parameter.integer || !parameter.choices.isEmpty() || controlArea (module, index).isEmpty())
                    continue;
                const auto start = module.parameters[(size_t)index];
                const auto moved =
                    parameter.proportionToValue (parameter.valueToProportion (start) < 0.5f ? 0.85f : 0.15f);
                // Both panels go through the same two paints, so that the displays, which keep what they
                // drew (kept waves, ballistics), start from the same state: the old value, then the new.
                const auto paintTwice = [&] (DisplayStates& states, bool keepImage)
                {
                    states.clear();
                    state.displayStates = &states;
                    renderer.moduleImages().clear();
                    module.parameters[(size_t)index] = start;
                    paintCanvas (density);
                    module.parameters[(size_t)index] = moved;
                    if (!keepImage)
                        renderer.moduleImages().clear();
                    painter.calls.clear();
                    return paintCanvas (density);
                };
                DisplayStates freshStates;
                const auto fresh = paintTwice (freshStates, false);
                const auto refreshed = paintTwice (displayStates, true);
                const auto calls = painter.calls;
                module.parameters[(size_t)index] = start;
                if (renderer.moduleImages().entries().count (1) == 0)
                    break; // a kind painted directly

                // Where a refreshed area's edge crosses the shading of a measuring instrument's body, the
                // framework's blending over the body copy may come out two levels apart.
                EXPECT_EQ (pixelsApart (refreshed, fresh, 2), 0) << kind << " parameter " << index << " at " << density;
                ASSERT_FALSE (calls.empty()) << kind << " parameter " << index << ": the new value was not painted";
                const bool inPlace =
                    std::all_of (calls.begin(), calls.end(),
                                 [panel] (const auto& call)
                                 {
                                     return call.dirty && call.dirtyArea.getWidth() * call.dirtyArea.getHeight() <
                                                              panel.getWidth() * panel.getHeight();
                                 });
                refreshedInPlace += inPlace ? 1 : 0;
                if (kind == kinds::tapeEcho)
                {
                    EXPECT_TRUE (inPlace) << "parameter " << index << " painted the whole panel again at " << density;
                }
            }
        }
    EXPECT_GT (refreshedInPlace, 200);
}

TEST_F (RenderFixture, InteractionSelectionAndUncacheableKindsAlwaysPaintDirectly)
{
    add (1, kinds::oscillator, 0, 0);
    add (2, kinds::oscillator, 0, 0);
    add (3, kinds::host, 0, 0);
    add (4, kinds::snapshotSwitch, 0, 0);
    auto& external = add (5, kinds::external, 0, 0);
    juce::ignoreUnused (external);
    selection.insert (1);
    state.hoveredModule = 2;
    for (int frame = 0; frame < 2; ++frame)
    {
        // The hovered panel moves with every pointer event: painted directly while the pointer moves.
        state.pointer = {40.0f + 10.0f * (float)frame, 120.0f};
        painter.calls.clear();
        paintCanvas();
        for (const int id : {1, 2, 3, 4, 5})
        {
            EXPECT_EQ (painter.callsFor (id), 1) << id;
            EXPECT_EQ (renderer.moduleImages().entries().count (id), 0u) << id;
        }
        for (const auto& call : painter.calls)
            EXPECT_FALSE (call.clipped || call.dirty);
    }
}

// The body copy of a panel refreshed inside its image holds its header: a new title or a locked pad
// row paints the copy again, and the panel shows what a direct paint shows.
TEST_F (RenderFixture, BelowDensityOneTheBodyCopyFollowsTheHeader)
{
    DisplayStates displayStates;
    showLiveDisplays (state, displayStates);
    // The limiter's display draws whole (no layer of it is kept in the copy).
    auto& module = add (1, kinds::limiter, 21, 17);
    live.records[1].filled = true;
    // The pixels where the panel's image and a direct paint of the panel differ by more than 1.
    const auto differing = [this]
    {
        state.armedGestureModule = 0;
        const auto cached = paintCanvas (0.5f);
        state.armedGestureModule = 1; // painted directly, as a whole
        const auto direct = paintCanvas (0.5f);
        state.armedGestureModule = 0;
        return pixelsApart (cached, direct);
    };
    const auto first = differing();
    ASSERT_TRUE (renderer.moduleImages().entries().at (1).lowScaleFace);
    ASSERT_TRUE (renderer.moduleImages().entries().at (1).bodyImage.isValid());
    EXPECT_LE (first, 2); // a few edge pixels drawn through the image's own transform
    const auto changes = std::vector<std::function<void (Module&)>>{
        [] (Module& m) { m.customLabel = "Renamed"; },
        [] (Module& m) { m.parameters[0] = m.parameters[0] + 0.25f; },
    };
    for (const auto& change : changes)
    {
        change (module);
        EXPECT_LE (differing(), first) << module.customLabel;
        EXPECT_TRUE (renderer.moduleImages().entries().at (1).bodyImage.isValid());
    }
}

// A panel under a resting pointer is cached with its hover, as it is painted directly; a move paints it
// directly again, and when the pointer leaves the image shows the panel without hover.
TEST_F (RenderFixture, HoveredPanelIsCachedWithItsHoverOnceThePointerRests)
{
    add (1, kinds::oscillator, 0, 0);
    const auto maxDifference = [] (const juce::Image& a, const juce::Image& b)
    {
        int most = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                most = std::max ({most, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())});
            }
        return most;
    };
    const auto unhovered = paintCanvas();
    // What an image and a direct paint of the same panel differ by at most (glyph edges drawn through
    // the image's own transform).
    state.armedGestureModule = 1;
    const auto edges = std::max (1, maxDifference (paintCanvas(), unhovered));
    state.armedGestureModule = 0;
    state.hoveredModule = 1;
    state.pointer = {60.0f, 120.0f};
    painter.calls.clear();
    const auto direct = paintCanvas();
    EXPECT_EQ (painter.callsFor (1), 1);
    EXPECT_FALSE (renderer.moduleImages().entries().at (1).hover.hovered);
    EXPECT_GT (maxDifference (direct, unhovered), 8); // the hover shows

    const auto rested = paintCanvas();
    const auto& entry = renderer.moduleImages().entries().at (1);
    ASSERT_TRUE (entry.image.isValid());
    EXPECT_TRUE (entry.hover.hovered);
    EXPECT_LE (maxDifference (rested, direct), edges);
    painter.calls.clear();
    EXPECT_LE (maxDifference (paintCanvas(), direct), edges);
    EXPECT_EQ (painter.callsFor (1), 0); // the image alone

    state.pointer = {70.0f, 120.0f};
    painter.calls.clear();
    paintCanvas();
    EXPECT_EQ (painter.callsFor (1), 1);
    for (const auto& call : painter.calls)
        EXPECT_FALSE (call.clipped || call.dirty);

    state.hoveredModule = 0;
    state.pointer = {-1.0e6f, -1.0e6f};
    EXPECT_LE (maxDifference (paintCanvas(), unhovered), 1);
    EXPECT_FALSE (renderer.moduleImages().entries().at (1).hover.hovered);
}

TEST_F (RenderFixture, ImageKeepsAcrossWholeDevicePixelMovesAndRendersAgainOtherwise)
{
    auto& module = add (1, kinds::oscillator, 40, 20);
    paintCanvas (2.0f);
    ASSERT_EQ (painter.callsFor (1), 1);
    const auto first = renderer.moduleImages().entries().at (1).image;

    painter.calls.clear();
    module.x += 0.5f; // one device pixel at density 2
    paintCanvas (2.0f);
    EXPECT_EQ (painter.callsFor (1), 0);
    EXPECT_EQ (renderer.moduleImages().entries().at (1).image, first);

    module.x += 0.3f;
    paintCanvas (2.0f);
    EXPECT_EQ (painter.callsFor (1), 1);

    painter.calls.clear();
    state.view.zoom = 0.9f;
    paintCanvas (2.0f);
    EXPECT_EQ (painter.callsFor (1), 1);
    EXPECT_NEAR (renderer.moduleImages().entries().at (1).scale, 1.8f, 1.0e-5f);
}

TEST_F (RenderFixture, CachedImageShowsWhatADirectPaintShows)
{
    add (1, kinds::oscillator, 20.25f, 20.5f);
    add (2, kinds::scope2, 180, 40);
    for (const float density : {1.0f, 2.0f})
    {
        renderer.moduleImages().clear();
        state.armedGestureModule = 0;
        const auto cached = paintCanvas (density);
        ASSERT_EQ (renderer.moduleImages().entries().size(), 2u);
        state.armedGestureModule = 1; // an armed value gesture paints its module directly, looking the same
        renderer.moduleImages().erase (2);
        const auto direct = paintCanvas (density);
        int differing = 0;
        for (int y = 0; y < cached.getHeight(); ++y)
            for (int x = 0; x < cached.getWidth(); ++x)
            {
                const auto a = cached.getPixelAt (x, y);
                const auto b = direct.getPixelAt (x, y);
                if (std::abs (a.getRed() - b.getRed()) > 8 || std::abs (a.getGreen() - b.getGreen()) > 8 ||
                    std::abs (a.getBlue() - b.getBlue()) > 8)
                    ++differing;
            }
        EXPECT_LT (differing, cached.getWidth() * cached.getHeight() / 1000) << density;
    }
}

// A cached panel blitted under a clip that ends inside it (the frame's small areas) shows exactly the
// pixels a paint of the whole canvas shows there, at the clip's edges too, and nothing outside it.
TEST_F (RenderFixture, ACachedPanelUnderAPartialClipShowsTheWholePaintsPixels)
{
    add (1, kinds::oscillator, 20.25f, 20.5f);
    const juce::Colour untouched (0xffff00ff);
    // Clips in canvas units: inside the panel, a sliver at its top left, one reaching past its right and
    // bottom, one left of it.
    const juce::Rectangle<int> clips[] = {{60, 70, 40, 30}, {20, 20, 3, 2}, {150, 150, 400, 300}, {0, 0, 19, 300}};
    for (const float density : {0.5f, 1.0f, 1.5f})
    {
        renderer.moduleImages().clear();
        const auto whole = paintCanvas (density);
        ASSERT_EQ (renderer.moduleImages().entries().size(), 1u) << density;
        for (const auto& clip : clips)
        {
            juce::Image image (juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);
            image.clear (image.getBounds(), untouched);
            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (density));
                g.reduceClipRegion (clip);
                renderer.paint (g, state, layers);
            }
            const auto inside = (clip.toFloat() * density).getSmallestIntegerContainer();
            int differing = 0, outsideTouched = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto pixel = image.getPixelAt (x, y);
                    if (inside.contains (x, y))
                        differing += pixel != whole.getPixelAt (x, y) ? 1 : 0;
                    else
                        outsideTouched += pixel != untouched ? 1 : 0;
                }
            EXPECT_EQ (differing, 0) << density << " " << clip.toString();
            EXPECT_EQ (outsideTouched, 0) << density << " " << clip.toString();
        }
    }
}

TEST_F (RenderFixture, CacheStaysWithinItsBudgetAndHugePanelsAreNeverCached)
{
    painter.paints = false;
    for (int id = 1; id <= 12; ++id)
        add (id, id % 2 == 0 ? kinds::scope2 : kinds::oscillator, (float)(id * 20), 10);
    for (int frame = 0; frame < 3; ++frame)
    {
        paintCanvas (4.0f);
        std::int64_t sum = 0;
        for (const auto& [id, entry] : renderer.moduleImages().entries())
            sum += entry.bytes();
        EXPECT_EQ (renderer.moduleImages().cachedBytes(), sum);
        EXPECT_LE (renderer.moduleImages().cachedBytes(), ModuleImageCache::budgetBytes);
    }

    patch.modules.clear();
    auto& text = add (40, kinds::text, 0, 0);
    text.textWidth = 5000.0f;
    text.textHeight = 4000.0f;
    for (int frame = 0; frame < 2; ++frame)
    {
        painter.calls.clear();
        paintCanvas (2.0f);
        EXPECT_EQ (painter.callsFor (40), 1);
        EXPECT_EQ (renderer.moduleImages().entries().count (40), 0u);
    }
}

TEST_F (RenderFixture, NearTheBudgetBodyImagesGoFirst)
{
    painter.paints = false;
    // A density at which two instrument panels with their bodies fit and a third panel only fits
    // once one body is dropped.
    const auto scopeSize = moduleBoxSize (makeCatalogueModule (1, kinds::scope2, 0, 0));
    const auto oscillatorSize = moduleBoxSize (makeCatalogueModule (1, kinds::oscillator, 0, 0));
    float density = 0.0f;
    for (float s = 1.0f; s <= 4.0f && density == 0.0f; s += 0.01f)
    {
        const auto n = moduleImageGeometry ({}, scopeSize, 1.08f, s, {}).bytes();
        const auto m = moduleImageGeometry ({}, oscillatorSize, 1.0f, s, {}).bytes();
        const auto budget = ModuleImageCache::budgetBytes;
        if (4 * n <= budget && 4 * n + m > budget && 3 * n + m <= budget)
            density = s;
    }
    ASSERT_GT (density, 0.0f);

    add (1, kinds::scope2, 0, 0);
    add (2, kinds::scope2, 10, 0);
    paintCanvas (density);
    ASSERT_TRUE (renderer.moduleImages().entries().at (1).bodyImage.isValid());
    ASSERT_TRUE (renderer.moduleImages().entries().at (2).bodyImage.isValid());

    add (3, kinds::oscillator, 20, 0);
    paintCanvas (density);
    const auto& entries = renderer.moduleImages().entries();
    EXPECT_TRUE (entries.at (1).image.isValid());
    EXPECT_TRUE (entries.at (2).image.isValid());
    EXPECT_TRUE (entries.at (3).image.isValid());
    EXPECT_FALSE (entries.at (1).bodyImage.isValid()); // the lowest id's body goes first
    EXPECT_LE (renderer.moduleImages().cachedBytes(), ModuleImageCache::budgetBytes);
}

TEST_F (RenderFixture, DragImageIsTwiceTheModuleSizeAtSixtyFivePercent)
{
    state.view.zoom = 0.5f;
    const auto drag = renderer.renderModuleImage (kinds::glintra, state);
    const auto [width, height] = moduleSize (kinds::glintra);
    const auto& image = drag.getImage();
    EXPECT_EQ (image.getWidth(), ((int)width + 4) * 2);
    EXPECT_EQ (image.getHeight(), ((int)height + 6) * 2);
    EXPECT_DOUBLE_EQ (drag.getScale(), 2.0 / 0.5);

    int mostOpaque = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            mostOpaque = std::max (mostOpaque, (int)image.getPixelAt (x, y).getAlpha());
    EXPECT_NEAR (mostOpaque, 166, 2);
}

// The live regions of a module once its image was rendered with live data flowing.
juce::RectangleList<int> liveRegionsOf (RenderFixture& fixture, std::int32_t id)
{
    fixture.state.liveTick = true;
    fixture.paintCanvas();
    return fixture.renderer.moduleImages().entries().at (id).liveRegions;
}

bool holds (const juce::RectangleList<int>& regions, Rect area)
{
    return regions.containsRectangle (area.getSmallestIntegerContainer());
}

TEST_F (RenderFixture, EchoIsLiveOnlyInItsTwoDials)
{
    painter.paints = false;
    const auto& echo = add (1, kinds::tapeEcho, 0, 0);
    live.records[1].filled = true;
    const auto regions = liveRegionsOf (*this, 1);
    const auto display = displayBounds (echo);
    for (const auto centre : {juce::Point<float> (78, 76), juce::Point<float> (234, 76)})
        EXPECT_TRUE (holds (
            regions, layoutDialFace312x186 (display.getPosition(), {display.getWidth(), display.getHeight()}, centre)));
    // The gap between the dials stays in the image.
    const auto gap =
        layoutDialFace312x186 (display.getPosition(), {display.getWidth(), display.getHeight()}, {156, 76});
    EXPECT_FALSE (regions.containsPoint (gap.getCentre().toInt()));
}

TEST_F (RenderFixture, WavetableOscillatorIsLiveOnlyWhileItsPositionInputIsPatched)
{
    painter.paints = false;
    add (1, kinds::wavetableOscillator, 0, 0);
    add (2, kinds::lfo, 600, 0);
    EXPECT_TRUE (liveRegionsOf (*this, 1).isEmpty());

    patch.cables.push_back ({{2, 0, true}, {1, 1, false}});
    const auto regions = liveRegionsOf (*this, 1);
    EXPECT_TRUE (holds (regions, {24, 91, 400, 189}));
}

TEST_F (RenderFixture, PatchedInputsMakeTheirControlsLive)
{
    painter.paints = false;
    // The oscillator's inputs 0, 1 and 2 drive its controls 1, 1 and 3.
    const auto oscillator = add (1, kinds::oscillator, 0, 0);
    const auto& inputs = definitionOf (oscillator).inputs;
    ASSERT_EQ (inputs[0].parameterIndex, 1);
    ASSERT_EQ (inputs[2].parameterIndex, 3);
    ASSERT_LT (syncParameterIndex (kinds::oscillator), 0);
    add (2, kinds::lfo, 900, 0);
    const auto control1 = controlArea (oscillator, 1);
    const auto control3 = controlArea (oscillator, 3);

    auto regions = liveRegionsOf (*this, 1);
    EXPECT_FALSE (holds (regions, control1));
    EXPECT_FALSE (holds (regions, control3));

    patch.cables.push_back ({{2, 0, true}, {1, 0, false}}); // mask 0b001
    regions = liveRegionsOf (*this, 1);
    EXPECT_TRUE (holds (regions, control1));
    EXPECT_FALSE (holds (regions, control3));

    patch.cables.push_back ({{2, 0, true}, {1, 2, false}}); // mask 0b101
    regions = liveRegionsOf (*this, 1);
    EXPECT_TRUE (holds (regions, control1));
    EXPECT_TRUE (holds (regions, control3));
}

TEST_F (RenderFixture, PatternBuilderLightsTheColumnOfItsStep)
{
    EXPECT_FLOAT_EQ (patternStepColumn (15).getX(), 537.5f);
    EXPECT_FLOAT_EQ (patternStepColumn (15).getRight(), 569.0f);

    auto& pattern = add (1, kinds::pattern, 0, 0);
    const auto [run, hostSync] = sequencerSwitches (kinds::pattern);
    pattern.parameters[(size_t)run] = 1.0f;
    juce::ignoreUnused (hostSync);
    painter.paints = false;
    const auto dark = paintCanvas();
    live.records[1].running = true;
    live.records[1].step = 2;
    const auto lit = paintCanvas();
    const auto column = patternStepColumn (2);
    const auto inside = column.getCentre().toInt();
    EXPECT_NE (lit.getPixelAt (inside.x, inside.y), dark.getPixelAt (inside.x, inside.y));
    const auto other = patternStepColumn (5).getCentre().toInt();
    EXPECT_EQ (lit.getPixelAt (other.x, other.y), dark.getPixelAt (other.x, other.y));
}

TEST_F (RenderFixture, GhostCableDashesKeepTheirScreenLengthAtEveryZoom)
{
    add (1, kinds::vca, 0, 0);
    add (2, kinds::vca, 400, 0);
    state.cables.slack = 0.0f; // straight: one horizontal run between sockets at the same height
    GhostPaintState ghosts;
    ghosts.suggestionCardShown = true;
    ghosts.suggestedCables.push_back ({{1, 0, true}, {2, 0, false}});
    state.ghosts = &ghosts;

    for (const float zoom : {2.0f, 0.5f})
    {
        state.view.zoom = zoom;
        state.width = 1400;
        const auto source = displayedSocketPosition (patch.modules[0], 0, true);
        const auto target = displayedSocketPosition (patch.modules[1], 0, false) + juce::Point<float> (400, 0);
        juce::Image image (juce::Image::ARGB, 1400, (int)(source.y * zoom) + 20, true);
        {
            juce::Graphics g (image);
            renderer.paintGhostLayer (g, state);
        }
        const auto y = (int)std::floor (source.y * zoom);
        std::vector<int> starts;
        auto wasLit = false;
        for (int x = (int)(source.x * zoom) + 2; x < (int)(target.x * zoom) - 2; ++x)
        {
            const auto lit = image.getPixelAt (x, y).getAlpha() > 128;
            if (lit && !wasLit)
                starts.push_back (x);
            wasLit = lit;
        }
        ASSERT_GE (starts.size(), 3u) << zoom;
        for (size_t i = 1; i + 1 < starts.size(); ++i)
            EXPECT_NEAR (starts[i + 1] - starts[i], 12, 1) << zoom;
    }
}

TEST_F (RenderFixture, GhostModuleDisappearsOnceItsIdIsInThePatch)
{
    GhostPaintState ghosts;
    ghosts.autoPatchActive = true;
    ghosts.autoPatchModules.push_back (makeCatalogueModule (9, kinds::vca, 10, 10));
    state.ghosts = &ghosts;
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (image);
        renderer.paintGhostLayer (g, state);
    }
    EXPECT_EQ (painter.callsFor (9), 1);

    add (9, kinds::vca, 10, 10);
    painter.calls.clear();
    {
        juce::Graphics g (image);
        renderer.paintGhostLayer (g, state);
    }
    EXPECT_EQ (painter.callsFor (9), 0);

    // Without the card or an auto-patch preview the layer draws nothing.
    ghosts.autoPatchActive = false;
    juce::Image blank (juce::Image::ARGB, 400, 300, true);
    juce::Graphics g (blank);
    renderer.paintGhostLayer (g, state);
    EXPECT_EQ (painter.callsFor (9), 0);
}

TEST_F (RenderFixture, ExpansionHintShowsTheNextSizeExceptForTheFullPads)
{
    state.dragInActive = true;
    state.dragInKind = kinds::pads;
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (image);
        renderer.paintExpansionHint (g, state);
    }
    bool any = false;
    for (int y = 0; y < 300 && !any; y += 2)
        for (int x = 0; x < 400 && !any; x += 2)
            any = image.getPixelAt (x, y).getAlpha() != 0;
    EXPECT_FALSE (any);

    state.dragInKind = kinds::pads4;
    state.view.zoom = 0.5f;
    {
        juce::Graphics g (image);
        renderer.paintExpansionHint (g, state);
    }
    // The eight-pad outline reaches beyond the four-pad box.
    const auto fourPads = expansionPreviewSize (kinds::pads4, 4) * 0.5f;
    const auto eightPads = expansionPreviewSize (kinds::pads4, 8) * 0.5f;
    ASSERT_GT (eightPads.x, fourPads.x);
    EXPECT_GT (image.getPixelAt ((int)((fourPads.x + eightPads.x) / 2.0f), 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 20).getAlpha(), 0); // the dragged module's own box is left clear
}

TEST_F (RenderFixture, CablesOverTheEditorAreFlaggedOnlyWhereTheyEnterIt)
{
    std::vector<CableGeometry> records (2);
    records[0].path.startNewSubPath (0, 150);
    records[0].path.lineTo (400, 150);
    records[1].path.startNewSubPath (0, 100);
    records[1].path.quadraticTo (0, 0, 100, 0); // passes around the editor's corner
    state.cableRecords = records;
    paintCanvas();
    EXPECT_TRUE (renderer.overEditorFlags().empty()); // no editor under the pointer: untouched

    const Rect editor[] = {{150, 120, 100, 100}};
    state.editorAreas = editor;
    paintCanvas();
    ASSERT_EQ (renderer.overEditorFlags().size(), 2u);
    EXPECT_TRUE (renderer.overEditorFlags()[0]);
    const Rect corner[] = {{60, 60, 40, 40}};
    state.editorAreas = corner;
    paintCanvas();
    EXPECT_FALSE (renderer.overEditorFlags()[1]);
}
} // namespace
} // namespace tessivane::paint_pass_test
