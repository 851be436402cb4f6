/*
 * Checks how cables are drawn, from the rules that give a cable its opacity, width and colour to
 * the pixels of its body, the glow at its sockets and the dots that travel along it. Pure
 * functions are compared with worked numbers, while drawing is done into small images whose single
 * pixels are read back. Dot tests first build a route and lay it out for a view, because the
 * painter takes its inset and spacing from the route. The last tests cover the cached cable image:
 * when it can be reused, and which of its 16 pixel tiles hold anything, so that drawing only those
 * gives the same picture.
 */
#include "ui/canvasrender/CablePainting.h"
#include "canvasgeometry/CablePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::cable_painting
{
namespace
{
using Rect = juce::Rectangle<float>;
const juce::Colour audio{0xffefb082};
const juce::Colour backdrop{0xff15191f};

// The fill is opaque, so a pixel that nothing was drawn on equals the backdrop exactly and can be
// tested for equality.
juce::Image blank (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics (image).fillAll (backdrop);
    return image;
}

// Compares the three colour channels one by one and leaves alpha out. The tolerance takes up the
// rounding of blending and edge smoothing.
bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

//==============================================================================
// Emphasis

TEST (CableEmphasis, AlphaFollowsTheFirstMatchingRule)
{
    struct Case
    {
        const char* name;
        CableEmphasisFacts facts;
        float alpha;
    };
    // Most rows set two facts at once to show which one wins. Being touched lowers even a picked
    // cable to 0.15, but the top cable stays at 1, and a replaced cable stays at 0.12 although its
    // module is selected. A picked cable keeps 1 where another selection alone would lower it to
    // 0.24.
    const std::vector<Case> cases{
        {"no selection", {}, 0.66f},
        {"a cable of a selected module", {.selectedEnd = true, .anySelected = true}, 0.95f},
        {"another module selected", {.anySelected = true}, 0.24f},
        {"the top cable", {.top = true, .touched = true}, 1.0f},
        {"replaced by a drop", {.replaced = true, .selectedEnd = true}, 0.12f},
        {"touched by the pointer target", {.touched = true, .selectedEnd = true}, 0.15f},
        {"over an embedded editor", {.flagged = true}, 0.15f},
        {"picked and touched", {.picked = true, .touched = true}, 0.15f},
        {"picked", {.picked = true, .anySelected = true}, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (cableEmphasisAlpha (c.facts), c.alpha) << c.name;
}

TEST (CableEmphasis, PickedCablesAreWiderAndLighterAndPolyphonicOnesWider)
{
    const auto plain = makeCableEmphasis (audio, 1, 1.4f, {});
    EXPECT_FLOAT_EQ (plain.widthFactor, 1.4f);
    EXPECT_EQ (plain.colour, audio);

    // The base width is 1 here, so the whole 1.4 comes from being picked; being on top as well
    // adds nothing to it.
    const auto picked = makeCableEmphasis (audio, 1, 1.0f, {.picked = true, .top = true});
    EXPECT_FLOAT_EQ (picked.widthFactor, 1.4f);
    EXPECT_EQ (picked.colour, audio.interpolatedWith (juce::Colour (0xffece8df), 0.45f));
    EXPECT_GT (picked.colour.getBlue(), audio.getBlue());

    // The values 2 and 8 get the same factor of 1.65, so the width does not grow with the number
    // beyond the first step. The factors multiply: 2 * 1.65 * 1.4 = 4.62.
    EXPECT_FLOAT_EQ (makeCableEmphasis (audio, 2, 1.0f, {}).widthFactor, 1.65f);
    EXPECT_FLOAT_EQ (makeCableEmphasis (audio, 8, 2.0f, {.picked = true}).widthFactor, 2.0f * 1.65f * 1.4f);
}

TEST (CableEmphasis, OpacityTimesEmphasisIsCappedAtOne)
{
    // The product would be 1.1875, which is no valid alpha. The second pair stays below 1 and
    // passes through as 0.297.
    EXPECT_FLOAT_EQ (cableAlpha (1.25f, 0.95f), 1.0f);
    EXPECT_FLOAT_EQ (cableAlpha (0.45f, 0.66f), 0.45f * 0.66f);
}

//==============================================================================
// The cable body

TEST (CableBody, FlatBodiesHaveNoShadowAndNoHighlight)
{
    juce::Path path;
    path.startNewSubPath (10.0f, 20.0f);
    path.lineTo (90.0f, 20.0f);
    // Both images come from the same path, colour and sizes, so any difference between them is due
    // to the flat flag alone. The path runs level at y 20, so a pixel's row gives its distance
    // from the centre line directly.
    const auto paint = [&path] (bool flat)
    {
        auto image = blank (100, 40);
        juce::Graphics g (image);
        drawCableBody (g, path, audio, flat, 1.0f, 4.0f);
        return image;
    };
    const auto full = paint (false);
    const auto flat = paint (true);
    // Below the rim (9.6 below the centre) only the shadow reaches (down to 12 + 1.5).
    EXPECT_NE (full.getPixelAt (50, 31), backdrop);
    // Row 31 starts 11 below the centre, past the rim's 9.6, so without a shadow the backdrop must
    // be untouched there.
    EXPECT_EQ (flat.getPixelAt (50, 31), backdrop);
    // The highlight lies just above the centre line, brighter than the core.
    EXPECT_GT ((int)full.getPixelAt (50, 18).getBlue(), (int)flat.getPixelAt (50, 18).getBlue() + 8);
    // The rim is the colour darkened; the core the colour itself.
    EXPECT_TRUE (near (flat.getPixelAt (50, 28), audio.darker (0.45f)));
    // Row 22 is between 2 and 3 below the centre: inside the core, and on the other side of the
    // line from the highlight, so it shows the plain colour.
    EXPECT_TRUE (near (flat.getPixelAt (50, 22), audio));
}

//==============================================================================
// Socket glow

TEST (SocketGlow, StrongestAtLevel32AndAbsentAtZero)
{
    const auto alphas = socketGlowAlphas (32);
    EXPECT_FLOAT_EQ (alphas[0], 0.66f);
    EXPECT_FLOAT_EQ (alphas[1], 0.34f);
    EXPECT_FLOAT_EQ (alphas[2], 0.035f);
    // The glow follows the level in proportion: half of 32 gives half of 0.66.
    EXPECT_FLOAT_EQ (socketGlowAlphas (16)[0], 0.33f);

    // Starts from the plain backdrop, so a glow drawn at level 0 with even a faint alpha would
    // show at the centre. The inner block closes the graphics context before the pixel is read.
    auto silent = blank (40, 40);
    {
        juce::Graphics g (silent);
        paintSocketGlow (g, audio, 0, {20.0f, 20.0f});
    }
    EXPECT_EQ (silent.getPixelAt (20, 20), backdrop);

    auto loud = blank (40, 40);
    {
        juce::Graphics g (loud);
        paintSocketGlow (g, audio, 32, {20.0f, 20.0f});
    }
    const auto centre = loud.getPixelAt (20, 20);
    // Level 32 must be plain to see and not merely different, hence the wide gap of 100 in the red
    // channel.
    EXPECT_GT (centre.getRed(), backdrop.getRed() + 100);
    EXPECT_EQ (loud.getPixelAt (20, 30), backdrop); // outside its 6.7 radius
}

//==============================================================================
// Flow dots

TEST (FlowDots, ColourWidthAndAlphaComeFromTheCablesEmphasis)
{
    const auto dot = flowDotColour (audio);
    // Going 92 percent of the way to white lifts the blue channel from 130 to about 245, which is
    // why the next check can ask for more than 240.
    EXPECT_EQ (dot, audio.interpolatedWith (juce::Colours::white, 0.92f));
    EXPECT_GT (dot.getBlue(), 240);
    EXPECT_FLOAT_EQ (flowDotWidth (0.5f, 1.0f), 2.0f + 4.8f);

    // An emphasis of 0.66 or 0.95 counts as full for the dots, so only the opacity remains: 1 and
    // 0.45. A dimmed cable's 0.24 is multiplied instead, and an opacity above 1 may brighten it:
    // 0.24 * 1.25 = 0.3.
    EXPECT_FLOAT_EQ (flowDotAlpha (0.66f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (flowDotAlpha (0.95f, 0.45f), 0.45f);
    EXPECT_FLOAT_EQ (flowDotAlpha (0.24f, 1.0f), 0.24f);
    EXPECT_FLOAT_EQ (flowDotAlpha (0.24f, 1.25f), 0.3f);
}

TEST (FlowDots, ImagesAreSharedByColourAndSizeAndNeverSmallerThanOnePixel)
{
    FlowDotCache cache;
    // Size keys count quarter pixels. At half a unit per pixel, a width of 1 unit is 2 pixels and
    // so key 8, while 0.01 units come to 0.08 and are raised to key 1.
    cache.unitsPerPixel = 0.5f;
    EXPECT_EQ (cache.sizeKey (0.01f), 1);
    EXPECT_EQ (cache.sizeKey (1.0f), 8);
    EXPECT_EQ (cache.sizeKey (0.0625f), 1); // 0.5 quarter pixels rounds to even (0), then at least 1
    // Key 1 is a quarter of a pixel, but an image needs at least one whole pixel each way.
    const auto& tiny = cache.imageFor (audio, 1);
    EXPECT_EQ (tiny.getWidth(), 1);
    EXPECT_EQ (tiny.getHeight(), 1);

    const auto& first = cache.imageFor (audio, 23);
    const auto& second = cache.imageFor (audio, 23);
    // Comparing addresses shows that the second request returned the stored image and not an equal
    // copy.
    EXPECT_EQ (&first, &second);
    // Key 23 stands for 5.75 pixels, which need an image 6 pixels wide.
    EXPECT_EQ (first.getWidth(), 6);
    cache.imageFor (juce::Colours::white, 23);
    // Three entries: the first colour at keys 1 and 23, and white at 23. The repeated request
    // added none.
    EXPECT_EQ (cache.images.size(), 3u);
}

TEST (FlowDots, DotsStandAtTheInsetPlusWholeSpacingsFromThePhase)
{
    CableGeometry record;
    record.path.startNewSubPath (0.0f, 20.0f);
    record.path.lineTo (200.0f, 20.0f);
    auto route = buildCableRoute (record, {}, 1.0f);
    RepaintBands bands ({0, 0, 200, 40}, 48);
    // The route has to be laid out before it is painted; the inset and spacing checked next are
    // read after this call.
    layOutRouteForView (route, {-10.0f, -10.0f, 220.0f, 60.0f}, {{}, 1.0f}, 1.0f, bands);
    // All positions below follow from these two values, so the test stops here if either is
    // different.
    ASSERT_FLOAT_EQ (route.inset, 3.0f);
    ASSERT_FLOAT_EQ (route.spacing, 21.0f);

    const auto paint = [&route] (float phase)
    {
        auto image = blank (200, 40);
        juce::Graphics g (image);
        FlowDotCache cache;
        paintFlowDots (route, g, cache, juce::Colours::white, {0.0f, 0.0f, 200.0f, 40.0f}, 6.0f, 1.0f, phase);
        return image;
    };
    const auto start = paint (0.0f);
    // Each position is 3 plus a whole number of 21s: 171 is 3 + 8 * 21 and 192 is 3 + 9 * 21. The
    // far ones would show an error that adds up along the cable.
    for (const auto x : {3, 24, 45, 171, 192})
        EXPECT_GT (start.getPixelAt (x, 20).getBrightness(), 0.8f) << x;
    // These columns lie near the middle between two dots, where nothing may be drawn.
    for (const auto x : {13, 35, 182})
        EXPECT_EQ (start.getPixelAt (x, 20), backdrop) << x;

    // The phase is a fraction of the spacing, so 0.5 moves each dot by 10.5: the one at 3 goes to
    // 13.5, in the gap checked above, and column 3 is left empty.
    const auto half = paint (0.5f);
    EXPECT_EQ (half.getPixelAt (3, 20), backdrop);
    EXPECT_GT (half.getPixelAt (13, 20).getBrightness(), 0.5f); // 3 + 10.5
}

TEST (FlowDots, DotsUnderACoveringPanelShowOnlyInsideIt)
{
    // The route is filled in by hand instead of being built and laid out, so that the covering
    // panel and the spacing are exactly the ones wanted here.
    CableRoute route;
    route.lines.push_back ({0.0f, 20.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 200.0f});
    route.totalLength = 200.0f;
    route.inset = 0.0f;
    // With no inset, dots stand at the multiples of 10, so there is one at 50 and one at 150.
    route.spacing = 10.0f;
    route.dotSize = 4.0f;
    route.runs.push_back ({0, 0.0f, 200.0f, {0.0f, 10.0f, 200.0f, 20.0f}, true});
    FlowOccluder covering;
    // The panel covers the left half of the cable, and its clip outline is the same rectangle.
    covering.box = {0.0f, 0.0f, 100.0f, 40.0f};
    covering.clipOutline.addRectangle (covering.box);
    route.coveringOccluder = covering;

    auto image = blank (200, 40);
    {
        juce::Graphics g (image);
        FlowDotCache cache;
        paintFlowDots (route, g, cache, juce::Colours::white, {0.0f, 0.0f, 200.0f, 40.0f}, 6.0f, 1.0f, 0.0f);
    }
    // Both columns are dot positions, so the missing dot at 150 is the work of the clip and not of
    // the spacing.
    EXPECT_GT (image.getPixelAt (50, 20).getBrightness(), 0.8f);
    EXPECT_EQ (image.getPixelAt (150, 20), backdrop);
}

// Written straight into a layer, the dots are the pixels the renderer would draw: at densities 1 and 2,
// at whole and fractional offsets, at full, high and low opacity, and cut at the layer's edges.
TEST (FlowDots, StampedDotsAreThePixelsTheRendererDraws)
{
    CableGeometry record;
    // The slanted line starts left of the layer and ends right of its 120 units, so dots are cut
    // at both sides and fall at many different fractions of a pixel.
    record.path.startNewSubPath (-8.0f, 7.3f);
    record.path.lineTo (130.0f, 31.9f);
    struct Case
    {
        float density;
        juce::Point<float> offset;
        float alpha;
        float phase;
    };
    const Case cases[] = {
        {1.0f, {0.0f, 0.0f}, 1.0f, 0.0f},   {1.0f, {0.37f, -0.61f}, 0.99f, 0.3f}, {1.0f, {-3.5f, 2.25f}, 0.5f, 0.71f},
        {2.0f, {0.13f, 0.9f}, 1.0f, 0.45f}, {2.0f, {-7.3f, 0.5f}, 0.2f, 0.9f},
    };
    for (const auto& c : cases)
    {
        auto route = buildCableRoute (record, {}, 1.0f);
        RepaintBands bands ({-10, -10, 160, 60}, 48);
        layOutRouteForView (route, {-10.0f, -10.0f, 160.0f, 60.0f}, {{}, 1.0f}, 1.0f, bands);
        // The density scales first and the offset is then added in layer pixels, so an offset such
        // as 0.37 shifts by part of a pixel at either density.
        const juce::AffineTransform toLayer (c.density, 0.0f, c.offset.x, 0.0f, c.density, c.offset.y);
        const auto paint = [&] (bool stamped)
        {
            // A software image keeps its pixels in ordinary memory, so dots written through the
            // bitmap data and dots drawn through the graphics context end up in the same place.
            juce::Image layer (juce::Image::ARGB, (int)(120 * c.density), (int)(40 * c.density), true,
                               juce::SoftwareImageType());
            juce::Image::BitmapData pixels (layer, juce::Image::BitmapData::readWrite);
            const FlowDotStamp stamp{&pixels, toLayer};
            juce::Graphics g (layer);
            // Low quality takes the nearest source pixel without blending neighbours, which is
            // what lets a direct copy of pixels match the renderer exactly.
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.addTransform (toLayer);
            FlowDotCache cache;
            // At density 2 a layer pixel is half a unit, so the cached dot images are made at the
            // layer's own resolution and not enlarged when drawn.
            cache.unitsPerPixel = 1.0f / c.density;
            paintFlowDots (route, g, cache, audio, {-10.0f, -10.0f, 160.0f, 60.0f}, 6.0f, c.alpha, c.phase,
                           stamped ? &stamp : nullptr);
            return layer;
        };
        const auto drawn = paint (false);
        const auto stamped = paint (true);
        // The lit pixels are counted as well, because two empty layers would also agree.
        int differing = 0, lit = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                differing += drawn.getPixelAt (x, y) != stamped.getPixelAt (x, y) ? 1 : 0;
                lit += drawn.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            }
        EXPECT_EQ (differing, 0) << c.density << " " << c.offset.toString() << " " << c.alpha;
        EXPECT_GT (lit, 20);
    }
}

//==============================================================================
// The image cache's arithmetic

TEST (CableLayerCacheRules, ScaleAndPixelLimitFollowTheRenderQuality)
{
    // Quality 1 takes the larger scale of 2 here, and quality 2 cuts 6 down to 4. At quality 0 the
    // same pair of 0.5 and 2 gives 0.5, and 0.05 is lifted to 0.1 so that the image never shrinks
    // to nothing.
    EXPECT_FLOAT_EQ (cableCacheScale (1, 0.5f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ (cableCacheScale (2, 1.0f, 6.0f), 4.0f);
    EXPECT_FLOAT_EQ (cableCacheScale (0, 0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ (cableCacheScale (0, 0.05f, 0.05f), 0.1f);
    EXPECT_EQ (cableCachePixelLimit (0), 4194304);
    EXPECT_EQ (cableCachePixelLimit (1), 16777216);
    // 100.5 units at scale 2 are 201 pixels by 20. An area without width counts as 0 pixels and is
    // not rounded up to one.
    EXPECT_EQ (cacheImagePixels ({0.0f, 0.0f, 100.5f, 10.0f}, 2.0f), 201 * 20);
    EXPECT_EQ (cacheImagePixels ({0.0f, 0.0f, 0.0f, 10.0f}, 2.0f), 0);
}

TEST (CableLayerCacheRules, APanByWholeImagePixelsInsideTheMarginReusesTheImage)
{
    // The cached area is a visible part of 400 x 300 with a margin of 64 on each side, so it
    // reaches to x 464 and y 364.
    const Rect area (-64.0f, -64.0f, 528.0f, 428.0f);
    const auto shifted = [] (float dx) { return Rect (dx, 0.0f, 400.0f, 300.0f); };
    struct Case
    {
        const char* name;
        Rect visible;
        int quality;
        bool covered;
    };
    // At scale 2 a shift of 10 is 20 whole pixels, while 10.25 is 20.5 and would blur the image;
    // only quality 0 accepts that. A shift of 70 needs the image up to x 470, past its edge at
    // 464.
    const std::vector<Case> cases{
        {"whole pixels, inside", shifted (10.0f), 1, true},
        {"a fraction of a pixel", shifted (10.25f), 1, false},
        {"a fraction at quality 0", shifted (10.25f), 0, true},
        {"beyond the margin", shifted (70.0f), 1, false},
        {"exactly the same area", area, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ (cableCacheCovers (area, c.visible, 2.0f, c.quality), c.covered) << c.name;
}

TEST (CableLayerCacheRules, TargetAreasCompareByPresenceAndRectangle)
{
    // Two absent areas count as the same, while an absent one differs from any rectangle.
    EXPECT_TRUE (sameTargetArea (std::nullopt, std::nullopt));
    EXPECT_FALSE (sameTargetArea (Rect (1.0f, 2.0f, 3.0f, 4.0f), std::nullopt));
    EXPECT_TRUE (sameTargetArea (Rect (1.0f, 2.0f, 3.0f, 4.0f), Rect (1.0f, 2.0f, 3.0f, 4.0f)));
    EXPECT_FALSE (sameTargetArea (Rect (1.0f, 2.0f, 3.0f, 4.0f), Rect (1.0f, 2.0f, 3.0f, 5.0f)));
}

//==============================================================================
// Occupied tiles of a layer image

namespace
{
std::vector<juce::Rectangle<int>> runsOf (const OccupiedTiles& tiles)
{
    return tiles.runs();
}
} // namespace

TEST (OccupiedTiles, AScanFindsExactlyTheTilesHoldingPixelsAndARescanFreesAClearedOne)
{
    // 40 x 20 pixels: three columns and two rows of tiles, the last ones cut short.
    juce::Image layer (juce::Image::ARGB, 40, 20, true);
    // An alpha of 0.01 is hardly visible, yet its tile must count as occupied or the pixel would
    // be lost when only occupied tiles are drawn. Column 17 lies in the second tile, which starts
    // at 16.
    layer.setPixelAt (17, 3, juce::Colours::white.withAlpha (0.01f));
    layer.setPixelAt (39, 19, juce::Colours::red);
    OccupiedTiles tiles;
    tiles.scan (layer, layer.getBounds());
    EXPECT_EQ (runsOf (tiles), (std::vector<juce::Rectangle<int>>{{16, 0, 16, 16}, {32, 16, 8, 4}}));

    layer.setPixelAt (17, 3, juce::Colours::transparentBlack);
    // The area scanned again is a single pixel, but it is enough to free its whole tile, as
    // nothing else is left there. The other tile lies outside the area and keeps its mark.
    tiles.scan (layer, {17, 3, 1, 1});
    EXPECT_FALSE (tiles.isOccupied (1, 0));
    EXPECT_TRUE (tiles.isOccupied (2, 1));
}

TEST (OccupiedTiles, MarksCoverEveryTileABoxTouchesAndCarryOverBetweenAlignedImages)
{
    OccupiedTiles tiles;
    tiles.reset ({0, 0, 64, 64});
    // The box spans x -5 to 25 and y 10 to 20, so inside the image it touches columns 0 and 1 in
    // rows 0 and 1. Neighbouring tiles in a row join into one run of 32; the two rows stay
    // separate.
    tiles.mark ({-5, 10, 30, 10}); // reaches into four tiles, partly outside the image
    tiles.mark ({70, 70, 5, 5});   // wholly outside
    EXPECT_EQ (runsOf (tiles), (std::vector<juce::Rectangle<int>>{{0, 0, 32, 16}, {0, 16, 32, 16}}));

    // A layer whose 0, 0 is the first image's pixel 16, 16.
    OccupiedTiles layer;
    layer.reset ({0, 0, 48, 48});
    // Of the four tiles marked above, only the one at 16, 16 lies inside this layer and becomes
    // its first tile. The other three would start at negative positions and are dropped.
    layer.markTilesOf (tiles, {16, 16});
    EXPECT_EQ (runsOf (layer), (std::vector<juce::Rectangle<int>>{{0, 0, 16, 16}}));
}

TEST (OccupiedTiles, DrawingOnlyTheOccupiedPartsGivesTheWholeImagesPicture)
{
    juce::Image layer (juce::Image::ARGB, 300, 170, true);
    {
        juce::Graphics g (layer);
        // The colours are translucent on purpose: a pixel drawn twice where two parts meet would
        // come out denser than in the whole image.
        g.setColour (audio.withAlpha (0.7f));
        g.drawLine (3.0f, 5.0f, 290.0f, 160.0f, 4.5f);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.fillEllipse (200.0f, 20.0f, 31.0f, 17.0f);
    }
    OccupiedTiles tiles;
    tiles.scan (layer, layer.getBounds());
    ASSERT_LT (runsOf (tiles).size() * 16 * 16, (std::size_t) (300 * 170));

    juce::RectangleList<int> twoAreas ({10, 10, 150, 120});
    twoAreas.add ({180, 0, 160, 60});
    // Clips of a frame: areas apart, one small area across tile edges, one reaching past the image, one
    // beside it.
    for (const auto& clip :
         {twoAreas, juce::RectangleList<int> ({101, 43, 21, 19}), juce::RectangleList<int> ({250, 150, 200, 100}),
          juce::RectangleList<int> ({0, 185, 30, 10})})
    {
        // Both ways draw at 7, 9, which is no multiple of 16, so tile edges do not line up with
        // the target's own grid. The layer then covers y 9 to 179, and the last clip, starting at
        // 185, must stay plain backdrop.
        const auto composite = [&] (bool occupiedOnly)
        {
            auto image = blank (340, 200);
            juce::Graphics g (image);
            g.reduceClipRegion (clip);
            if (occupiedOnly)
                drawOccupiedParts (g, layer, tiles, {7, 9});
            else
                g.drawImageAt (layer, 7, 9);
            return image;
        };
        const auto whole = composite (false), parts = composite (true);
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                ASSERT_EQ (whole.getPixelAt (x, y), parts.getPixelAt (x, y))
                    << x << ", " << y << " in " << clip.getBounds().toString();
    }
}

TEST (OccupiedTiles, TheRunsAnAreaTouchesAreCutToItsTiles)
{
    OccupiedTiles tiles;
    tiles.reset ({0, 0, 100, 40});
    tiles.mark ({0, 0, 100, 20}); // two whole rows of tiles, the last column cut short
    // The area spans x 20 to 40 and so touches columns 1 and 2. The run is cut to those two tiles,
    // 16 to 48, and not to the area itself.
    EXPECT_EQ (tiles.runsTouching ({20, 5, 20, 5}), (std::vector<juce::Rectangle<int>>{{16, 0, 32, 16}}));
    // From x 90 the area touches the last two columns, 80 to 100, of which the last is only 4
    // pixels wide. It also reaches the third row, which adds no run because nothing is marked
    // there.
    EXPECT_EQ (tiles.runsTouching ({90, 15, 40, 40}),
               (std::vector<juce::Rectangle<int>>{{80, 0, 20, 16}, {80, 16, 20, 16}}));
    EXPECT_TRUE (tiles.runsTouching ({0, 33, 100, 7}).empty());  // a row with nothing in it
    EXPECT_TRUE (tiles.runsTouching ({-50, 0, 40, 40}).empty()); // beside the image
}
} // namespace tessivane::test::cable_painting
