// The cable layer on the canvas: emphasis from the canvas's state, the image cache and its partial
// repaints, badges and the flash, socket highlights, the dragged cable, drop previews and the
// signal-flow routes.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"

#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/SocketGeometry.h"
#include "model/SocketLookup.h"
#include "support/LargestCanvasPatch.h"
#include "ui/canvasrender/SocketPainter.h"
#include "velmor/Mouse.h"

namespace tessivane::test::cable_layer
{
namespace
{
// The tests compare pixels with this colour exactly, so a pixel equal to it means that nothing was
// painted there. It is opaque because the images start transparent and are filled with it before
// painting.
const juce::Colour backdrop{0xff15191f};
const juce::Colour audioColour{0xffefb082};
const juce::Colour accent{0xfff2ce7c};

// The channels are compared one by one and alpha is ignored. The 8-bit values are promoted to int
// before subtracting, so a negative difference is handled: red 10 against 14 gives -4, which
// passes at tolerance 4 and fails at 3.
bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Three oscillators feeding three VCAs, the cables far apart from each other.
Patch threeStrands()
{
    Patch patch;
    // Cable i runs from module 2i + 1 to module 2i + 2, so cable 1 joins oscillator 3 to VCA 4.
    // The tests rely on this when they select a module by id and then look at a cable by index.
    // The 800 units between the rows keep a pixel sampled on one strand clear of the others.
    patch.modules = {moduleAt (1, kinds::oscillator, 0, 0),    moduleAt (2, kinds::vca, 500, 0),
                     moduleAt (3, kinds::oscillator, 0, 800),  moduleAt (4, kinds::vca, 500, 800),
                     moduleAt (5, kinds::oscillator, 0, 1600), moduleAt (6, kinds::vca, 500, 1600)};
    patch.cables = {cableBetween (1, 0, 2, 0), cableBetween (3, 0, 4, 0), cableBetween (5, 0, 6, 0)};
    return patch;
}

// The first input of a module whose signal type is `type`.
int inputOfType (const Module& module, SignalType type)
{
    const auto& inputs = definitionOf (module).inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].type == type)
            return (int)i;
    // -1 means that the module has no input of this type. It is not a usable socket index, so a
    // caller has to rule it out before building an Endpoint from it.
    return -1;
}

// The helpers use three coordinate spaces: face points inside a module, canvas points, and
// component pixels, which are canvas points times the zoom plus the view's offset. The painting
// helpers bring the cable layout up to date themselves, while helpers that only read it, such as
// midpointOf, need layoutCables to have run after the last change.
class CableLayerTest : public CanvasTest
{
protected:
    // A plug taken from the picker of the cable's input: the drag re-plugs that cable.
    void liftPlug (const Cable& plug)
    {
        canvas->startCableDrag (CableDrag::fromPicker (canvas->cableDragHost(), plug.to, plug));
    }

    // The cable layer alone, painted into an image of the canvas's size (or the one given).
    juce::Image paintLayer (bool useCache = true, juce::Colour background = backdrop, int w = 0, int h = 0)
    {
        // Painting reads the stored cable geometry, so the layout is brought up to date first. The
        // image may be smaller than the canvas, because the cached cable image takes its size from
        // the canvas and not from this target.
        canvas->layoutCables (false);
        juce::Image image (juce::Image::ARGB, w > 0 ? w : canvas->getWidth(), h > 0 ? h : canvas->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        canvas->paintCables (g, {.useImageCache = useCache});
        return image;
    }

    // The image has a fixed size of 1200 by 800, so a sampled socket must fall inside it. JUCE
    // returns transparent black for a pixel outside an image, which differs from the backdrop and
    // would satisfy a check that something was drawn.
    juce::Image paintHighlights()
    {
        canvas->layoutCables (false);
        juce::Image image (juce::Image::ARGB, 1200, 800, true);
        juce::Graphics g (image);
        g.fillAll (backdrop);
        canvas->paintSocketHighlights (g);
        return image;
    }

    // The socket highlights at a display density, with `centre` (component coordinates) in the middle of
    // a small image.
    void paintHighlightsAround (float scale, juce::Point<float> centre)
    {
        canvas->layoutCables (false);
        juce::Image image (juce::Image::ARGB, 400, 400, true);
        juce::Graphics g (image);
        // A point p lands at p * scale + 200 - centre * scale, so the centre itself lands at 200,
        // 200. With scale 6 and centre (100, 50) the shift is (-400, -100), and (600, 300) becomes
        // (200, 200). No image is returned: the caller looks at the jack cache that the painting
        // leaves behind.
        g.addTransform (
            juce::AffineTransform::scale (scale).translated (200.0f - centre.x * scale, 200.0f - centre.y * scale));
        canvas->paintSocketHighlights (g);
    }

    // Runs a painter that draws in canvas units. The same zoom and offset are set as a transform
    // that pixelOf applies to a point, so pixelAt finds in the image what the painter drew at a
    // canvas position. The cable layer itself is not painted, which leaves the backdrop wherever
    // the painter draws nothing.
    juce::Image paintOver (const std::function<void (juce::Graphics&)>& painter)
    {
        canvas->layoutCables (false);
        juce::Image image (juce::Image::ARGB, 1200, 800, true);
        juce::Graphics g (image);
        g.fillAll (backdrop);
        const auto v = canvas->view();
        g.addTransform ({v.zoom, 0.0f, v.offset.x, 0.0f, v.zoom, v.offset.y});
        painter (g);
        return image;
    }

    // Takes the difference of the layer's running count of drawn cables, so earlier frames don't
    // matter. A frame served from the image adds 0, a full rendering of three strands adds 3, and
    // a partial repaint adds just the cables it redraws.
    std::uint64_t drawnDuring (const std::function<void()>& step)
    {
        const auto before = canvas->cableLayer().cablesDrawn();
        step();
        return canvas->cableLayer().cablesDrawn() - before;
    }

    juce::Point<float> centreOf (const Endpoint& socket) const
    {
        return socketCanvasPosition (canvas->shownPatch(), socket, &canvas->plugins());
    }

    juce::Point<int> pixelOf (juce::Point<float> canvasPoint) const
    {
        const auto v = canvas->view();
        const auto p = canvasPoint * v.zoom + v.offset;
        // Rounding down keeps points left of or above the image negative: -0.4 becomes -1, where a
        // plain cast would give pixel 0. With zoom 0.5 and no offset, canvas point (501, 3) is at
        // (250.5, 1.5) and gives pixel (250, 1).
        return {(int)std::floor (p.x), (int)std::floor (p.y)};
    }

    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> canvasPoint) const
    {
        const auto p = pixelOf (canvasPoint);
        return image.getPixelAt (p.x, p.y);
    }

    // Half of the path's length, not the middle between the sockets, so the point lies on the
    // cable even when it sags. The index counts in the patch's cable list and is not checked.
    juce::Point<float> midpointOf (int cable) const
    {
        const auto& path = canvas->cableLayer().layout().cableGeometries[(std::size_t)cable].path;
        return path.getPointAlongPath (path.getLength() * 0.5f);
    }

    // Moves module `id` so that its bypass button lies on the middle of `cable`; returns the button's
    // face point.
    juce::Point<float> putBypassButtonOn (int id, int cable)
    {
        // The layout is needed twice: here to find the cable's middle, and again after the move,
        // because the module's new position changes what the layout holds. The middle stays valid
        // only if the moved module is not an end of that cable.
        canvas->layoutCables (false);
        const auto middle = midpointOf (cable);
        const auto& module = canvasModule (id);
        const juce::Point<float> button{bypassButtonPosition (module).x, 7.0f};
        const auto area = canvas->panelElementAt (screenOfFace (id, button));
        EXPECT_TRUE (area.has_value());
        // gtest's ASSERT macros return without a value, so they cannot be used in a function that
        // returns a point. The failure is recorded with EXPECT, and this early return keeps the
        // empty optional from being dereferenced below.
        if (!area.has_value())
            return button;
        // The shift is the distance from the button's present centre to the cable's middle,
        // applied to the module's current position. If the button is centred at (1050, 410) and
        // the middle is (300, 850), the module moves by (-750, 440).
        document.moveModules ({{id, {module.x, module.y}}}, middle - area->getCentre(), false);
        // The document was changed directly, so the canvas is told by hand to take the change over
        // before it is laid out again.
        canvas->changeListenerCallback (nullptr);
        canvas->layoutCables (false);
        return button;
    }

    // A face point of module `id` where the module shows above the others and holds no element.
    std::optional<juce::Point<float>> plainFaceOf (int id) const
    {
        // Scans the face row by row in steps of 10 units and returns the first point that
        // qualifies. Asking moduleIdAt for the same id rejects points covered by a module above,
        // and the second condition rejects points on a control, which would become the pointer's
        // target.
        for (float y = 40.0f; y < 300.0f; y += 10.0f)
            for (float x = 10.0f; x < 200.0f; x += 10.0f)
                if (const auto at = screenOfFace (id, {x, y});
                    canvas->moduleIdAt (at) == id && !canvas->panelElementAt (at).has_value())
                    return juce::Point<float> (x, y);
        return std::nullopt;
    }

    // Rests the mouse on a face point of module `id`; the element there, if any, becomes the target.
    void restOn (int id, juce::Point<float> facePoint)
    {
        canvas->mouseMove (mouseEventAt (*canvas, screenOfFace (id, facePoint)));
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, so its
        // later failures may only follow from this one.
        ASSERT_EQ (PatchCanvasProbe (*canvas).hoveredModuleId(), id);
    }
};
} // namespace

//==============================================================================
// Emphasis from the canvas's state

TEST_F (CableLayerTest, EmphasisFollowsTheSelectionTheSelectedWireDropsAndEditors)
{
    install (threeStrands());
    canvas->layoutCables (false);
    // Computes the emphasis afresh on every call, so each check sees the canvas's state at that
    // moment. The empty optional stands for no element under the pointer.
    const auto alphaOf = [this] (int index)
    {
        return canvas
            ->cableEmphasis (index, canvas->cableLayer().layout().cableGeometries[(std::size_t)index], std::nullopt)
            .alpha;
    };
    EXPECT_FLOAT_EQ (alphaOf (0), 0.66f);

    // Module 3 is an end of cable 1 only. With a selection, that cable rises from 0.66 to 0.95 and
    // the unrelated cable 0 sinks to 0.24. The selection stays in place for the rest of the test,
    // so 0.24 is the resting value of cable 0 from here on.
    canvas->setSelection ({3});
    EXPECT_FLOAT_EQ (alphaOf (0), 0.24f);
    EXPECT_FLOAT_EQ (alphaOf (1), 0.95f);

    PatchCanvasProbe (*canvas).setSelectedCableIndex (2);
    // Cable 2 does not touch the selected module, yet it gets full strength: being the selected
    // wire outranks the dimming by the selection.
    EXPECT_FLOAT_EQ (alphaOf (2), 1.0f);

    // The plan names the existing cable 0 as one that the drop would replace, which dims it below
    // the 0.24 it has from the selection. Ending the preview takes this away again, so the pointer
    // checks below start from 0.24.
    PatchCanvasProbe (*canvas).browserDrop().showPreview (
        DropPreview{{{canvas->shownPatch().cables[0], 0, 0, true}}, moduleAt (9, kinds::vca, 200, 400)});
    EXPECT_FLOAT_EQ (alphaOf (0), 0.12f);
    PatchCanvasProbe (*canvas).browserDrop().endKind();

    // A cable under the pointer's element fades; one that only passes near it does not.
    const auto middle = midpointOf (0);
    // A box of 10 by 10 units centred on the cable's middle is crossed by the cable, so the alpha
    // falls from 0.24 to 0.15. The second box starts 60 units below the middle and misses the
    // path, which leaves 0.24.
    EXPECT_FLOAT_EQ (canvas
                         ->cableEmphasis (0, canvas->cableLayer().layout().cableGeometries[0],
                                          juce::Rectangle<float> (middle.x - 5.0f, middle.y - 5.0f, 10.0f, 10.0f))
                         .alpha,
                     0.15f);
    EXPECT_FLOAT_EQ (canvas
                         ->cableEmphasis (0, canvas->cableLayer().layout().cableGeometries[0],
                                          juce::Rectangle<float> (middle.x - 5.0f, middle.y + 60.0f, 10.0f, 10.0f))
                         .alpha,
                     0.24f);
}

//==============================================================================
// The image cache

TEST_F (CableLayerTest, AnUnchangedFrameReusesTheImageAndASelectionChangeRendersItInFull)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 3u);
    EXPECT_TRUE (canvas->cableLayer().image().isValid());
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 0u);

    // Selecting module 1 raises its own cable and dims the other two, so the emphasis of all three
    // changes and all three are rendered again. The next frame finds the image up to date and
    // draws none.
    canvas->setSelection ({1});
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 3u);
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 0u);
}

// The only difference between the frames is the element under the pointer. The test counts the
// cables drawn and compares pixels, so it notices both a needless full rendering and a partial
// repaint that damages the rest of the image.
TEST_F (CableLayerTest, ATargetChangeRedrawsOnlyTheCableWhoseEmphasisChanged)
{
    // A VCA lies under the middle strand's cable (first in the list, it is drawn below the others), its
    // bypass button on the cable's middle.
    auto patch = threeStrands();
    // Putting the VCA first in the list shifts the other modules' positions there, but the cables
    // refer to modules by id and are not affected.
    patch.modules.insert (patch.modules.begin(), moduleAt (7, kinds::vca, 1000, 400));
    install (patch, {0.0f, 0.0f, 0.35f});
    const auto button = putBypassButtonOn (7, 1);
    const auto middle = midpointOf (1);
    const auto target = canvas->panelElementAt (screenOfFace (7, button));
    ASSERT_TRUE (target.has_value() && target->contains (middle));
    // The pointer rests on the VCA's plain face first, so only the target changes below.
    const auto plain = plainFaceOf (7);
    ASSERT_TRUE (plain.has_value());
    const auto plainFace = *plain;
    restOn (7, plainFace);
    // The first paint brings the image up to date with the pointer resting on the VCA, and the
    // second is taken from it. The later comparisons are thus between pictures that all come from
    // the cached image.
    paintLayer();
    const auto before = paintLayer();

    restOn (7, button);
    std::uint64_t drawn = 0;
    juce::Image faded;
    drawn = drawnDuring ([&] { faded = paintLayer(); });
    EXPECT_EQ (drawn, 1u);
    EXPECT_LT (pixelAt (faded, middle).getBrightness(), pixelAt (before, middle).getBrightness() - 0.1f);
    // The other cables are still in the image, unchanged.
    EXPECT_EQ (pixelAt (faded, midpointOf (0)), pixelAt (before, midpointOf (0)));

    restOn (7, plainFace);
    juce::Image restored;
    EXPECT_EQ (drawnDuring ([&] { restored = paintLayer(); }), 1u);
    // The comparison is exact. Cables are translucent, so if a partial repaint drew over the old
    // pixels without clearing them first, the strokes would add up and the restored colour would
    // differ from the one before.
    EXPECT_EQ (pixelAt (restored, middle), pixelAt (before, middle));
}

// The limit is on the number of pixels and depends on the render quality. Quality 0 accepts 2000 x
// 2000 = 4,000,000 but not 2100 x 2100 = 4,410,000. Quality 1 accepts 4,410,000 but not 4200 x
// 4100 = 17,220,000.
TEST_F (CableLayerTest, AViewBeyondThePixelLimitIsDrawnDirectlyAndReleasesTheImage)
{
    install (threeStrands(), {0.0f, 0.0f, 0.25f});
    struct Case
    {
        int quality, width, height;
        bool cached;
    };
    const std::vector<Case> cases{
        {1, 4200, 4100, false}, {1, 2100, 2100, true}, {0, 2100, 2100, false}, {0, 2000, 2000, true}};
    for (const auto& c : cases)
    {
        canvas->setRenderQuality (c.quality);
        canvas->setSize (c.width, c.height);
        // A tiny image with an empty key is planted before each case. If the view is too large,
        // the image must be gone afterwards, which shows that it was released and not merely left
        // unused. Otherwise it must have been replaced by one of the canvas's size.
        canvas->cableLayer().image() = juce::Image (juce::Image::ARGB, 2, 2, true);
        canvas->cableLayer().imageKey() = {};
        // Three cables are drawn either way, directly or into a fresh image. The target can stay
        // at 600 x 600 because at zoom 0.25 the lowest strand starts at y = 1600 * 0.25 = 400.
        const auto drawn = drawnDuring ([this] { paintLayer (true, backdrop, 600, 600); });
        EXPECT_EQ (drawn, 3u) << c.width;
        EXPECT_EQ (canvas->cableLayer().image().isValid(), c.cached) << c.width;
        if (c.cached)
        {
            EXPECT_EQ (canvas->cableLayer().image().getWidth() * canvas->cableLayer().image().getHeight(),
                       c.width * c.height);
        }
    }
}

// The two cases bypass the image differently: a drop plan releases it, while a flash keeps it. In
// both, a frame draws all three cables even when nothing has changed since the last one.
TEST_F (CableLayerTest, ADropPlanOrAFlashBypassesTheCache)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    paintLayer();
    ASSERT_TRUE (canvas->cableLayer().image().isValid());
    PatchCanvasProbe (*canvas).browserDrop().showPreview (
        DropPreview{{{canvas->shownPatch().cables[0], 0, 0, true}}, moduleAt (9, kinds::vca, 200, 400)});
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 3u);
    EXPECT_FALSE (canvas->cableLayer().image().isValid());
    PatchCanvasProbe (*canvas).browserDrop().endKind();

    paintLayer();
    ASSERT_TRUE (canvas->cableLayer().image().isValid());
    const auto middle = midpointOf (0);
    const auto plain = paintLayer();
    canvas->flashCables (clockMs + 750.0);
    const auto flashing = paintLayer();
    // The pale halo reaches beyond the body: 10.8 units wide at the flash's start.
    const auto aside = middle - juce::Point<float> (0.0f, 4.5f);
    EXPECT_GT (pixelAt (flashing, aside).getBrightness(), pixelAt (plain, aside).getBrightness() + 0.2f);
    EXPECT_TRUE (canvas->cableLayer().image().isValid()); // kept for after the flash, not used meanwhile
    EXPECT_EQ (drawnDuring ([this] { paintLayer(); }), 3u);
}

// The fixture's clock is moved by hand. After 700 ms the tick leaves the flash running. At 700 +
// 50 = 750 ms the clock has just reached the deadline, and that tick already ends it. An end time
// of 0 means that no flash is running.
TEST_F (CableLayerTest, TheFlashEndsOnTheFirstTickPastItsDeadline)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    canvas->flashCables (clockMs + 750.0);
    clockMs += 700.0;
    canvas->tickCableAnimation();
    EXPECT_GT (canvas->cableLayer().cableFlashEnd(), 0.0);
    clockMs += 50.0;
    canvas->tickCableAnimation();
    EXPECT_EQ (canvas->cableLayer().cableFlashEnd(), 0.0);
    paintLayer();
    EXPECT_TRUE (canvas->cableLayer().image().isValid());
}

TEST_F (CableLayerTest, TheLiftedCableIsNotDrawn)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    liftPlug (canvas->shownPatch().cables[1]);
    // The cache is switched off so that the count equals the number of cables in the frame: three
    // strands less the one whose plug is held.
    EXPECT_EQ (drawnDuring ([this] { paintLayer (false); }), 2u);
}

//==============================================================================
// Badges

TEST_F (CableLayerTest, AFeedbackCableShowsItsBadgeFromZoom035)
{
    auto patch = threeStrands();
    patch.cables[0].feedback = true;
    // The threshold is inclusive: 0.35 itself shows the badge and 0.3 does not.
    for (const auto& [zoom, shown] : std::vector<std::pair<float, bool>>{{0.4f, true}, {0.35f, true}, {0.3f, false}})
    {
        install (patch, {0.0f, 0.0f, zoom});
        // Painted on white, so that the badge's dark pixels can be told from the background.
        // Directly drawn, so that no image from the previous zoom plays a part.
        const auto image = paintLayer (false, juce::Colours::white);
        const auto middle = pixelOf (midpointOf (0));
        // The searched square shrinks with the zoom: 17 * 0.4 = 6.8 gives a reach of 7 pixels, a
        // square of 15 by 15, and 17 * 0.3 = 5.1 gives 5, a square of 11 by 11. More than 10 dark
        // pixels count as a badge, so a few stray ones do not.
        const auto reach = juce::roundToInt (17.0f * zoom);
        int dark = 0;
        for (int y = middle.y - reach; y <= middle.y + reach; ++y)
            for (int x = middle.x - reach; x <= middle.x + reach; ++x)
                dark += image.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;
        EXPECT_EQ (dark > 10, shown) << zoom;
    }
}

//==============================================================================
// Socket highlights

TEST_F (CableLayerTest, PatchedSocketsAreCachedAsJackImagesOnlyAtModestDensitiesAndWhenStill)
{
    install (threeStrands());
    canvas->layoutCables (false);
    struct Case
    {
        const char* name;
        float scale;
        bool panning;
        int side; // 0: drawn directly, no image
    };
    // The side is the expected width of the jack image in pixels and grows with the density. At
    // density 6, or while the view is being panned, no image is made. The panning case uses
    // density 1, where an image would otherwise exist, so only the gesture can explain its
    // absence.
    const std::vector<Case> cases{{"density 1", 1.0f, false, 31},
                                  {"density 1.5", 1.5f, false, 46},
                                  {"density 6", 6.0f, false, 0},
                                  {"panning", 1.0f, true, 0}};
    for (const auto& c : cases)
    {
        if (c.panning)
            canvas->beginViewPan();
        else
            PatchCanvasProbe (*canvas).gestureRouter().cancel();
        // Clearing the entries keeps an image from the previous case from being counted in this
        // one.
        canvas->cableLayer().jacks().clear();
        paintHighlightsAround (c.scale, canvas->cableLayer().layout().connectedSockets.front().position);
        // An entry exists even for a socket that is drawn directly, only its jack image is then
        // invalid. The test therefore checks the entry first and the image afterwards.
        ASSERT_FALSE (canvas->cableLayer().jacks().empty());
        const auto& cache = canvas->cableLayer().jacks().front();
        EXPECT_EQ (cache.jack.isValid() ? cache.jack.getWidth() : 0, c.side) << c.name;
    }
}

TEST_F (CableLayerTest, ALiveSocketGetsAGlowImageAtDensityOneAndASilentOneDoesNot)
{
    install (threeStrands());
    canvas->layoutCables (false);
    // The activity is written straight into the layout. paintHighlights calls layoutCables (false)
    // again, so this works only as long as that call leaves an up-to-date layout alone and does
    // not rebuild the links.
    for (auto& links : canvas->cableLayer().layout().moduleSocketLinks)
        for (auto& link : links)
            link.activity = link.moduleId == 1 ? 32 : 0;
    paintHighlights();
    const auto& sockets = canvas->cableLayer().layout().connectedSockets;
    // The jack cache runs parallel to the connected sockets: entry i belongs to socket i. Only
    // sockets of module 1 were given activity, so only theirs may hold a glow.
    for (std::size_t i = 0; i < sockets.size(); ++i)
        EXPECT_EQ (canvas->cableLayer().jacks()[i].glow.isValid(), sockets[i].moduleId == 1) << i;
}

// The effect's first patch: the R cable sags past the Audio Output's L socket, the L cable past the
// Audio Input's R socket. They run through those labels' boxes but not over their text, cached or
// drawn directly.
TEST_F (CableLayerTest, CablesPassUnderTheSocketLabelTextsTheyCross)
{
    const auto patch = makeDefaultPatch();
    install (patch, {0.0f, 0.0f, 1.25f});
    const auto v = canvas->view();
    // Face units are scaled and moved to canvas units, then to pixels. With a face scale of 1, a
    // module at (100, 40) and zoom 1.25 without offset, the local point (8, 4) becomes (108, 44)
    // and then (135, 55).
    const auto toPixels = [&v] (const Module& module, juce::Rectangle<float> local)
    { return ((local * faceScale (module.kind) + juce::Point<float> (module.x, module.y)) * v.zoom + v.offset); };
    const auto cablePixels = [] (const juce::Image& image, juce::Rectangle<float> area)
    {
        int count = 0;
        // The integer container rounds outwards and may include pixels that the area only partly
        // covers. Taking one pixel off each side keeps a cable that ends right at the text's edge
        // from being counted.
        const auto inner = area.getSmallestIntegerContainer().reduced (1);
        for (int y = inner.getY(); y < inner.getBottom(); ++y)
            for (int x = inner.getX(); x < inner.getRight(); ++x)
                count += near (image.getPixelAt (x, y), backdrop, 3) ? 0 : 1;
        return count;
    };

    for (const auto cached : {true, false})
    {
        const auto image = paintLayer (cached);
        int crossedBoxes = 0, labels = 0;
        for (const auto& module : patch.modules)
            for (const auto output : {false, true})
            {
                const auto& sockets = output ? definitionOf (module).outputs : definitionOf (module).inputs;
                for (int index = 0; index < (int)sockets.size(); ++index)
                {
                    const auto text = socketLabelTextArea (module, index, output, &canvas->getLookAndFeel(),
                                                           PatchLabelStyle::notChosen, nullptr);
                    // An empty area would contain no pixels and pass the next check without
                    // testing anything.
                    ASSERT_FALSE (text.isEmpty());
                    ++labels;
                    // Only the cable layer is painted here, without the labels. A pixel that
                    // differs from the backdrop is therefore a cable's, and the count of 0 shows
                    // that the cables are left out where the text goes. The larger box around the
                    // text is counted separately, to prove that cables do come this close.
                    EXPECT_EQ (cablePixels (image, toPixels (module, text)), 0)
                        << module.kind << (output ? " output " : " input ") << index << (cached ? " cached" : "");
                    crossedBoxes +=
                        cablePixels (image, toPixels (module, socketLabelBounds (module, index, output))) > 0;
                }
            }
        EXPECT_EQ (labels, 6);
        EXPECT_GE (crossedBoxes, 2) << "the cables no longer pass these labels: the test shows nothing";
    }
}

// What moves over the cables passes under the socket labels as the still cables do: with the signal
// flow on and a cable dragged out of the Audio Input by the pointer across an Audio Output label, every
// frame of the real canvas shows the labels' letters as the still frame does, while the dots and the
// dragged cable do reach the labels' boxes around them.
TEST_F (CableLayerTest, FlowDotsAndTheDraggedCablePassUnderTheSocketLabels)
{
    const auto patch = makeDefaultPatch();
    install (patch, {0.0f, 0.0f, 1.25f});
    const auto v = canvas->view();
    const auto toPixels = [&v] (const Module& module, juce::Rectangle<float> local)
    {
        return ((local * faceScale (module.kind) + juce::Point<float> (module.x, module.y)) * v.zoom + v.offset)
            .getSmallestIntegerContainer();
    };
    struct Label
    {
        juce::Rectangle<int> letters, box;
        juce::Rectangle<float> lettersOnCanvas;
        Endpoint socket;
    };
    std::vector<Label> labels;
    for (const auto& module : patch.modules)
        for (const auto output : {false, true})
            for (int index = 0;
                 index < (int)(output ? definitionOf (module).outputs : definitionOf (module).inputs).size(); ++index)
            {
                const auto text = socketLabelTextArea (module, index, output, &canvas->getLookAndFeel(),
                                                       PatchLabelStyle::notChosen, nullptr);
                labels.push_back ({toPixels (module, text),
                                   toPixels (module, socketLabelBounds (module, index, output)),
                                   text * faceScale (module.kind) + juce::Point<float> (module.x, module.y),
                                   {module.id, index, output}});
            }
    ASSERT_EQ (labels.size(), 6u);

    // Taken before the signal flow is switched on and before any drag, so every difference from it
    // comes from the dots or the dragged cable.
    const auto still = paintCanvas();
    // Pixels inside the letters that differ from the still frame, and pixels of the boxes around them.
    const auto changed = [&still] (const juce::Image& frame, juce::Rectangle<int> area, juce::Rectangle<int> except)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (!except.contains (x, y) && !near (frame.getPixelAt (x, y), still.getPixelAt (x, y), 8))
                    ++count;
        return count;
    };
    int aroundLetters = 0;
    const auto check = [&] (const juce::Image& frame, const char* what)
    {
        for (const auto& label : labels)
        {
            // The letters are shrunk by a pixel here and grown by a pixel in the next line. The
            // thin band between the two belongs to neither count, so a smoothed edge cannot fail
            // the first check or satisfy the second.
            EXPECT_EQ (changed (frame, label.letters.reduced (1), {}), 0) << what << " at " << label.letters.toString();
            aroundLetters += changed (frame, label.box, label.letters.expanded (1));
        }
    };

    canvas->setSignalFlow (true);
    for (int step = 0; step < 12; ++step)
    {
        // The twelve steps of about 38.9 ms add up to 1400 / 3, about 466.7 ms, in which the dots
        // advance by one spacing. Together the frames cover the whole gap between two dots, so a
        // dot cannot slip past a label between the ends of the sweep.
        clockMs += 1400.0 / 3.0 / 12.0;
        canvas->tickCableAnimation();
        check (paintCanvas(), "flow");
    }
    EXPECT_GT (aroundLetters, 0) << "no dot passed a label's box: the test shows nothing";

    // A new cable from the Audio Input's L output whose free end lies right of the Audio Output's L label,
    // level with its letters, so that the cable comes in across them.
    const Endpoint source{1, 0, true};
    const auto start = centreOf (source);
    const auto outputL = std::find_if (labels.begin(), labels.end(),
                                       [] (const Label& l) {
                                           return l.socket == Endpoint{2, 0, false};
                                       });
    ASSERT_NE (outputL, labels.end());
    const auto target = outputL->lettersOnCanvas;
    // Searches for a free end whose cable crosses the letters, trying ends 4 to 40 units right of
    // the label and up to 6 units above or below its middle. Each path is built with the canvas's
    // own slack, as it must sag like the cable drawn later, and is sampled every unit. The break
    // leaves only the sampling; the loop conditions stop the search.
    std::optional<juce::Point<float>> end;
    for (float dx = 4.0f; dx <= 40.0f && !end.has_value(); dx += 4.0f)
        for (float dy = -6.0f; dy <= 6.0f && !end.has_value(); dy += 3.0f)
        {
            const juce::Point<float> candidate (target.getRight() + dx, target.getCentreY() + dy);
            const auto path = makeSaggingCablePath (start, candidate, canvas->settings().cableStyle.slack);
            for (float along = 0.0f; along < path.getLength(); along += 1.0f)
                if (target.reduced (2.0f).contains (path.getPointAlongPath (along)))
                {
                    end = candidate;
                    break;
                }
        }
    ASSERT_TRUE (end.has_value()) << "no dragged cable crosses the label";
    const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
    const auto from = screenOf (source);
    // The search works in canvas units, while mouse events need component coordinates.
    const auto to = *end * v.zoom + v.offset;
    canvas->mouseDown (mouseEventAt (*canvas, from, held));
    canvas->mouseDrag (mouseEventAt (*canvas, (from + to) / 2.0f, held, from));
    canvas->mouseDrag (mouseEventAt (*canvas, to, held, from));
    ASSERT_TRUE (canvas->cableDragSource().has_value());
    // The flow frames have already raised this count, so without the reset the check after the
    // drag would pass on their pixels.
    aroundLetters = 0;
    check (paintCanvas(), "dragged cable");
    EXPECT_GT (aroundLetters, 0) << "the dragged cable missed the label's box: the test shows nothing";
    canvas->mouseUp (mouseEventAt (*canvas, to, held, from));
}

TEST_F (CableLayerTest, ASocketUnderALaterModuleIsNotDrawn)
{
    auto patch = threeStrands();
    install (patch);
    const Endpoint output{1, 0, true};
    const auto centre = centreOf (output);
    const auto lit = paintHighlights();
    EXPECT_NE (pixelAt (lit, centre), backdrop);

    // The VCA's corner lies 40 units left of and above the socket, so its panel covers the
    // socket's centre. Being last in the list, it lies above the oscillator. The check before it
    // shows that the same pixel is lit while the socket is uncovered.
    patch.modules.push_back (moduleAt (7, kinds::vca, centre.x - 40.0f, centre.y - 40.0f));
    install (patch);
    EXPECT_EQ (pixelAt (paintHighlights(), centre), backdrop);
}

// The hovered socket is set directly on the layer, without mouse events, so each picture depends
// only on the drag's source and the hover given here.
TEST_F (CableLayerTest, DraggingAnAudioOutputOverAControlInputRingsTheInputInTheAudioColour)
{
    install (threeStrands());
    const auto& vca = canvasModule (2);
    const auto control = inputOfType (vca, SignalType::control);
    ASSERT_GE (control, 0);
    const Endpoint source{1, 0, true};
    const Endpoint target{2, control, false};
    const auto c = centreOf (target);

    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), source));
    canvas->cableLayer().hoverSocket (target);
    // The ring round the input takes the output's (orange) colour, not the light hover ring's.
    const auto warmest = [this, c] (const juce::Image& image)
    {
        // Red minus blue measures how orange a pixel is, and -255 is the lowest value it can take.
        // Four points from 12 to 13.5 units below the socket's centre are tried and the warmest
        // counts, so the ring need not sit at one exact radius.
        int most = -255;
        for (float dy = 12.0f; dy <= 13.5f; dy += 0.5f)
        {
            const auto pixel = pixelAt (image, c + juce::Point<float> (0.0f, dy));
            most = std::max (most, (int)pixel.getRed() - (int)pixel.getBlue());
        }
        return most;
    };
    EXPECT_GT (warmest (paintHighlights()), 40);
    const Endpoint sameType{2, inputOfType (vca, SignalType::audio), false};
    canvas->cableLayer().hoverSocket (sameType);
    EXPECT_LT (warmest (paintHighlights()), 30);
    // Hovering the source itself draws no candidate.
    canvas->cableLayer().hoverSocket (source);
    // The control input has no cable, so once it is not hovered nothing at all is painted at its
    // centre.
    EXPECT_EQ (pixelAt (paintHighlights(), c), backdrop);
}

//==============================================================================
// The dragged cable

TEST_F (CableLayerTest, TheFreeEndFollowsThePointerSnapsToASocketAndFloatsAboveAFinger)
{
    install (threeStrands());
    const Endpoint source{1, 0, true};
    const auto start = centreOf (source);
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), source));
    // Without a hovered socket the end is the pointer's position itself. A hovered socket takes
    // precedence and pulls the end to its centre, so the hover has to be cleared before the finger
    // checks below can see the pointer again.
    canvas->cableLayer().pointAt ({700.0f, 300.0f});
    EXPECT_EQ (canvas->draggedCableEnd(), juce::Point<float> (700.0f, 300.0f));

    const Endpoint target{2, 0, false};
    canvas->cableLayer().hoverSocket (target);
    EXPECT_EQ (canvas->draggedCableEnd(), centreOf (target));

    canvas->cableLayer().hoverSocket (std::nullopt);
    // For a finger the end is raised only close to the source. At (10, 10) from it, about 14 units
    // away, y is reduced by 36 and the end lies at (10, -26). At (30, 0) the end is the pointer's
    // position again.
    canvas->cableLayer().pressedByFinger (true);
    canvas->cableLayer().pointAt (start + juce::Point<float> (10.0f, 10.0f));
    EXPECT_EQ (canvas->draggedCableEnd(), start + juce::Point<float> (10.0f, 10.0f - 36.0f));
    canvas->cableLayer().pointAt (start + juce::Point<float> (30.0f, 0.0f));
    EXPECT_EQ (canvas->draggedCableEnd(), start + juce::Point<float> (30.0f, 0.0f));
}

TEST_F (CableLayerTest, ThePlugShowsOnlyWhileTheEndFollowsThePointer)
{
    install (threeStrands());
    // With slack 0 the cable is straight, so points on it and beyond its end can be computed from
    // the two ends alone.
    canvas->setCableStyle ({1.0f, 1.0f, 0.0f, 1});
    const Endpoint source{1, 0, true};
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), source));
    const auto start = centreOf (source);
    canvas->cableLayer().pointAt (start + juce::Point<float> (300.0f, 200.0f));
    // A point 6 units beyond the cable's end, in the direction of the cable. From start (0, 0) to
    // end (300, 400) the length is 500 and the direction (0.6, 0.8), which gives (303.6, 404.8). A
    // free cable has its plug there, while a snapped one must leave the backdrop.
    const auto tip = [&] (juce::Point<float> end)
    {
        const auto direction = (end - start) / end.getDistanceFrom (start);
        return end + direction * 6.0f;
    };
    const auto free = paintOver ([this] (juce::Graphics& g) { canvas->paintDraggedCable (g); });
    EXPECT_TRUE (near (pixelAt (free, tip (canvas->cableLayer().pointer().position)), juce::Colour (0xffbfc5ce), 30));

    const Endpoint target{2, 0, false};
    canvas->cableLayer().hoverSocket (target);
    const auto snapped = paintOver ([this] (juce::Graphics& g) { canvas->paintDraggedCable (g); });
    EXPECT_EQ (pixelAt (snapped, tip (centreOf (target))), backdrop);
    // Straight at slack 0: the middle of the cable lies on the line between its ends.
    const auto middle = pixelAt (snapped, (start + centreOf (target)) / 2.0f);
    EXPECT_GT ((int)middle.getRed(), (int)middle.getBlue() + 50);
}

//==============================================================================
// Drop previews

TEST_F (CableLayerTest, AnEmptyPlanDrawsNothingNotEvenTheOutline)
{
    install (threeStrands());
    PatchCanvasProbe (*canvas).browserDrop().showPreview (DropPreview{{}, moduleAt (9, kinds::vca, 200, 400)});
    const auto image = paintOver ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, true); });
    // x = 197 is three units left of the preview module's edge at 200, where the outline runs when
    // there is a plan, so a stray outline would be hit.
    EXPECT_EQ (pixelAt (image, {197.0f, 450.0f}), backdrop);
}

TEST_F (CableLayerTest, TheOutlineSitsThreeScreenPixelsOutsideThePreviewModule)
{
    for (const auto zoom : {1.0f, 2.0f})
    {
        install (threeStrands(), {0.0f, 0.0f, zoom});
        PatchCanvasProbe (*canvas).browserDrop().showPreview (
            DropPreview{{{cableBetween (9, 0, 2, 0), -1, -1, false}}, moduleAt (9, kinds::vca, 200, 300)});
        const auto image = paintOver ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, true); });
        // Dividing by the zoom turns screen pixels into canvas units. At zoom 2 the sample is at x
        // = 198.5, which is pixel 397, three left of the module's edge at pixel 400. Seven pixels
        // out, the backdrop shows that the outline is narrow and not a filled margin.
        const auto edge = pixelAt (image, {200.0f - 3.0f / zoom, 360.0f});
        EXPECT_TRUE (near (edge, accent, 30)) << zoom;
        EXPECT_EQ (pixelAt (image, {200.0f - 7.0f / zoom, 360.0f}), backdrop) << zoom;
    }
}

TEST_F (CableLayerTest, AReplacedCableIsDashedAndTheNewCablesAreDrawnOverIt)
{
    auto patch = threeStrands();
    install (patch);
    canvas->setCableStyle ({1.0f, 1.0f, 0.0f, 1});
    const auto& preview = moduleAt (9, kinds::vca, 0, 400);
    PatchCanvasProbe (*canvas).browserDrop().showPreview (DropPreview{{{patch.cables[0], 0, 0, true}}, preview});
    const auto start = centreOf (patch.cables[0].from);
    const auto end = centreOf (patch.cables[0].to);
    const auto along = [&] (float distance)
    { return start + (end - start) * (distance / end.getDistanceFrom (start)); };

    const auto over = paintOver ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, true); });
    // The two samples are only 6 units apart on the straight line between the sockets, one in a
    // dash and one in the gap after it. The cable layer is not painted here, so the gap shows the
    // bare backdrop.
    const auto dash = pixelAt (over, along (57.5f));
    const auto gap = pixelAt (over, along (63.5f));
    EXPECT_GT (dash.getBrightness(), 0.35f);
    EXPECT_EQ (gap, backdrop);

    // Under the cables, the preview's input gets a lit jack; nothing is drawn on the old cable.
    const auto under = paintOver ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, false); });
    EXPECT_EQ (pixelAt (under, along (57.5f)), backdrop);
    // The preview module is not part of the shown patch, so its socket's position is looked up in
    // a small patch that holds nothing else.
    Patch withPreview;
    withPreview.modules = {preview};
    EXPECT_NE (pixelAt (under, socketCanvasPosition (withPreview, {9, 0, false}, nullptr)), backdrop);
}

TEST_F (CableLayerTest, AHostPreviewIsOutlinedAtItsDisplaySize)
{
    install (threeStrands());
    auto host = moduleAt (9, kinds::host, 100, 300);
    canvas->setReportedEditorSize (9, 300, 200);
    const auto shown = moduleDisplaySize (host, &canvas->plugins());
    const auto stored = moduleBoxSize (host);
    // The reported editor size has to change the module's width. With equal widths the outline
    // would be in the same place for both sizes and the check below would prove nothing.
    ASSERT_NE (shown.width, stored.width);
    PatchCanvasProbe (*canvas).browserDrop().showPreview (
        DropPreview{{{cableBetween (1, 0, 9, 0), -1, -1, false}}, host});
    const auto image = paintOver ([this] (juce::Graphics& g) { canvas->paintDropPreview (g, true); });
    EXPECT_TRUE (near (pixelAt (image, {100.0f + shown.width + 2.5f, 400.0f}), accent, 30));
}

//==============================================================================
// Signal-flow routes

TEST_F (CableLayerTest, TheRoutesAreLaidOutOncePerViewAndTheLiftedCableHasNone)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    canvas->setSignalFlow (true);
    canvas->layoutCables (false);
    canvas->updateCableAnimation();
    ASSERT_TRUE (canvas->cableLayer().flowView().has_value());
    EXPECT_FALSE (canvas->cableLayer().flowRepaints().empty());
    for (const auto& record : canvas->cableLayer().layout().cableGeometries)
        EXPECT_TRUE (record.route.has_value() && !record.route->runs.empty());

    const auto list = canvas->cableLayer().flowRepaints();
    // An impossible value serves as a marker. Laying the routes out again would overwrite it, so
    // finding -7 after the second update shows that the unchanged view was reused.
    canvas->cableLayer().flowView()->dotCount = -7.0f;
    canvas->updateCableAnimation();
    EXPECT_EQ (canvas->cableLayer().flowView()->dotCount, -7.0f);
    EXPECT_EQ (canvas->cableLayer().flowRepaints(), list);

    liftPlug (canvas->shownPatch().cables[1]);
    canvas->updateCableAnimation();
    // Lifting a plug makes the stored routes out of date, so the marker is replaced by a real
    // count. The lifted cable keeps a route object, but without runs, so it carries no dots.
    EXPECT_GT (canvas->cableLayer().flowView()->dotCount, 0.0f);
    EXPECT_TRUE (canvas->cableLayer().layout().cableGeometries[1].route->runs.empty());
    EXPECT_FALSE (canvas->cableLayer().layout().cableGeometries[0].route->runs.empty());
}

TEST_F (CableLayerTest, TheTimerMovesTheDotsOneSpacingPerPeriod)
{
    install (threeStrands(), {0.0f, 0.0f, 0.35f});
    canvas->setSignalFlow (true);
    canvas->layoutCables (false);
    // Two and a half periods of 1400 / 3 ms, about 1166.7 ms. The phase keeps only the fraction,
    // so two whole spacings drop out and 0.5 remains.
    clockMs += 1400.0 / 3.0 * 2.5;
    canvas->tickCableAnimation();
    EXPECT_NEAR (canvas->cableLayer().flowPhase(), 0.5f, 1.0e-4f);

    // The dots are painted over the cables.
    const auto dots = paintLayer();
    const auto& record = canvas->cableLayer().layout().cableGeometries[0];
    // The first dot sits at the route's inset plus the phase's share of the spacing. With an inset
    // of 10 and a spacing of 60, phase 0.5 puts it 40 units along the path.
    const auto distance = record.route->inset + 0.5f * record.route->spacing;
    EXPECT_GT (pixelAt (dots, record.path.getPointAlongPath (distance)).getBrightness(), 0.8f);
}

// Both ways of composing must give the same picture. The layer's counter tells which way a frame
// took, and the pixel comparison shows that the choice cannot be seen.
TEST_F (CableLayerTest, DenseDotsOverTheCachedCablesComposeOnceAndMatchTheTwoLayerPicture)
{
    install (largestCanvasPatch());
    canvas->zoomToFitPatch (false);
    canvas->changeListenerCallback (nullptr);
    canvas->setSignalFlow (true);
    canvas->layoutCables (false);
    canvas->updateCableAnimation();
    ASSERT_FALSE (canvas->cableLayer().flowRepaints().empty());

    // A timer repaint is clipped to the dots' areas: the flow layer starts as a copy of the cables.
    // A repaint of the whole canvas reaches outside that layer: cables and dots compose apart.
    const auto paintClipped = [this] (bool toDotAreas)
    {
        juce::Image image (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (backdrop);
        if (toDotAreas)
        {
            juce::RectangleList<int> areas;
            for (const auto& area : canvas->cableLayer().flowRepaints())
                areas.add (area);
            // Restricting the clip region imitates a timer repaint. Outside these areas the
            // returned image holds only the backdrop, so pictures may be compared only inside
            // them.
            g.reduceClipRegion (areas);
        }
        canvas->paintCables (g, {.useImageCache = true});
        return image;
    };
    // With the cable image rendered beforehand, the two frames below both take the cables from it
    // and differ only in their clip. The counter is read after this frame, so this one does not
    // affect it.
    paintClipped (false); // renders the cable image
    const auto before = canvas->cableLayer().flowLayersOverCables();
    const auto merged = paintClipped (true);
    EXPECT_EQ (canvas->cableLayer().flowLayersOverCables(), before + 1);
    const auto apart = paintClipped (false);
    EXPECT_EQ (canvas->cableLayer().flowLayersOverCables(), before + 1);

    int compared = 0, differing = 0;
    // Every third pixel in both directions is compared, about a ninth of each area. The minimum of
    // 10,000 samples keeps the test from passing on a few tiny areas, and the tolerance of 3
    // allows for rounding in the blending.
    for (const auto& area : canvas->cableLayer().flowRepaints())
        for (int y = area.getY(); y < area.getBottom(); y += 3)
            for (int x = area.getX(); x < area.getRight(); x += 3)
            {
                ++compared;
                if (!near (merged.getPixelAt (x, y), apart.getPixelAt (x, y), 3))
                    ++differing;
            }
    EXPECT_GT (compared, 10000);
    EXPECT_EQ (differing, 0);
}
} // namespace tessivane::test::cable_layer
