/*
 * Checks the highlight, value bubble and socket ring painted over the canvas. The plain functions
 * that work out a pulse, a bubble's box or a control's exclusion are compared with literal values.
 * The painters draw into small transparent images whose pixels are then probed, so alpha 0 means
 * that nothing was painted there. No test shares state with another.
 */
#include "ui/canvasrender/ControlHighlights.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::control_highlights_test
{
TEST (ControlHighlight, ThePulseSettlesAfter650MillisecondsAndLeavesAFaintFrame)
{
    const auto start = highlightPulseAt (0.0);
    EXPECT_FLOAT_EQ (start.strength, 1.0f);
    EXPECT_FLOAT_EQ (start.offset, 23.0f);
    const auto settled = highlightPulseAt (700.0);
    EXPECT_FLOAT_EQ (settled.strength, 0.0f);
    EXPECT_FLOAT_EQ (settled.fillAlpha, 0.08f);
    EXPECT_FLOAT_EQ (settled.chevronAlpha, 0.65f);

    // Painted settled: the frame's inside at alpha 0.08, nothing beside it where the chevrons were.
    juce::Image image (juce::Image::ARGB, 200, 100, true);
    {
        // The block destroys the Graphics before the pixels are read, so that any drawing the
        // context holds back has reached the image.
        juce::Graphics g (image);
        paintControlHighlight (g, settled, {60.0f, 30.0f, 80.0f, 40.0f}, juce::Colours::red, {}, {});
    }
    // 0.08 of 255 is 20.4, which rounds to 20, so 18 to 22 passes and leaves room for blending.
    EXPECT_NEAR (image.getPixelAt (100, 50).getAlpha(), juce::roundToInt (0.08f * 255.0f), 2);
    EXPECT_EQ (image.getPixelAt (60 - 3, 50).getAlpha(), 0);

    // At the start the chevrons stand 23 px out on both sides.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        paintControlHighlight (g, start, {60.0f, 30.0f, 80.0f, 40.0f}, juce::Colours::red, {}, {});
    }
    EXPECT_GT (image.getPixelAt (60 - 23, 50).getAlpha(), 200);
    EXPECT_GT (image.getPixelAt (140 + 23, 50).getAlpha(), 200);
}

TEST (ControlHighlight, AnOffScreenControlGetsAChevronAtTheEdge)
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        // With an empty target rectangle the chevron goes to (90, 50), pointing right. A settled
        // chevron alpha of 0.65 is about 166 of 255, above the 100 asked for at the tip.
        paintControlHighlight (g, highlightPulseAt (700.0), {}, juce::Colours::red, {90.0f, 50.0f}, {1.0f, 0.0f});
    }
    EXPECT_GT (image.getPixelAt (89, 50).getAlpha(), 100); // the tip
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
}

TEST (ValueReadout, TheBubbleStaysInsideTheCanvasAndBelowTheTopBand)
{
    struct Case
    {
        float textWidth, centreX, top;
        float x, y, width;
    };
    const Case cases[] = {
        {40.0f, 200.0f, 300.0f, 200.0f - 26.0f, 300.0f - 36.0f, 52.0f}, // centred above the control
        {40.0f, 5.0f, 300.0f, 0.0f, 300.0f - 36.0f, 52.0f},             // near the left edge
        {40.0f, 395.0f, 300.0f, 400.0f - 52.0f, 300.0f - 36.0f, 52.0f}, // near the right edge
        {900.0f, 200.0f, 300.0f, 0.0f, 300.0f - 36.0f, 400.0f},         // wider than the canvas
        {40.0f, 200.0f, 50.0f, 200.0f - 26.0f, 46.0f, 52.0f},           // would rise into the top band
    };
    for (const auto& c : cases)
    {
        // The box is the text width plus 12, at most the canvas width of 400. Its x is centreX
        // less half the box, kept inside the canvas: 395 - 26 = 369 is pulled back to 348. Its y
        // is top - 36 but at least 46, so a top of 50 gives 46 and not 14.
        const auto layout = layoutValueReadout (c.textWidth, c.centreX, c.top, 1.0f, 400, 46);
        EXPECT_FLOAT_EQ (layout.box.getX(), c.x) << c.centreX;
        EXPECT_FLOAT_EQ (layout.box.getY(), c.y) << c.top;
        EXPECT_FLOAT_EQ (layout.box.getWidth(), c.width);
        EXPECT_FLOAT_EQ (layout.box.getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (layout.fontHeight, 12.0f * 1.4f);
    }
}

TEST (ValueReadout, TheBubbleIsADarkBoxWithALightLineOfText)
{
    juce::Image image (juce::Image::ARGB, 200, 60, true);
    const ValueReadoutLayout layout{{20.0f, 10.0f, 120.0f, 28.0f}, valueReadoutFontHeight (1.0f)};
    {
        juce::Graphics g (image);
        paintValueReadout (g, "440 Hz", layout, 1.0f, juce::Font (layout.fontHeight));
    }
    EXPECT_EQ (image.getPixelAt (24, 24),
               juce::Colour (0xff1d232b).interpolatedWith (juce::Colour (0xffa2aab3), 0.14f));
    EXPECT_EQ (image.getPixelAt (10, 24).getAlpha(), 0) << "nothing outside the box";
    // Bright pixels are counted over the inside of the box, since the exact place of each glyph
    // depends on the font.
    int light = 0;
    for (int x = 26; x < 134; ++x)
        for (int y = 12; y < 36; ++y)
            light += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (light, 20) << "the text";
}

TEST (ValueReadout, StepRowsPatternCellsHitsAndTapsGetNoBubble)
{
    struct Case
    {
        Kind kind;
        int control;
        bool excluded;
    };
    // The step sequencer excludes 5 and 46 but not 13 between them, so a single lower bound cannot
    // decide it. For the pattern kind it is the lower index, 22, that is excluded.
    for (const auto& c : {Case{kinds::stepSequencer, 4, false}, Case{kinds::stepSequencer, 5, true},
                          Case{kinds::stepSequencer, 13, false}, Case{kinds::stepSequencer, 46, true},
                          Case{kinds::euclideanSequencer, 7, false}, Case{kinds::euclideanSequencer, 39, true},
                          Case{kinds::pattern, 22, true}, Case{kinds::pattern, 23, false},
                          Case{kinds::tapEcho, 7, false}, Case{kinds::tapEcho, 8, true}, Case{kinds::vca, 40, false}})
        EXPECT_EQ (touchReadoutExcluded (c.kind, c.control), c.excluded) << (int)c.kind << " " << c.control;
}

TEST (AutoPatchRing, CirclesTheSocketAt15TimesTheZoomAndNeverBelow9)
{
    // 15 x 0.25 is 3.75, which is raised to the minimum of 9.
    for (const auto& [zoom, radius] : {std::pair{1.0f, 15}, std::pair{0.25f, 9}})
    {
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        {
            juce::Graphics g (image);
            drawAutoPatchRing (g, {30.0f, 30.0f}, zoom);
        }
        const auto onRing = image.getPixelAt (30 + radius, 30);
        EXPECT_GT (onRing.getRed(), 200) << zoom;
        EXPECT_GT (onRing.getGreen(), 170) << zoom;
        EXPECT_EQ (image.getPixelAt (30, 30).getAlpha(), 0) << "the socket itself stays clear";
        // Together with the next check this ends the halo less than four pixels beyond the ring's
        // radius.
        EXPECT_EQ (image.getPixelAt (30 + radius + 4, 30).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (30 + radius + 1, 30).getAlpha(), 0) << "the dark halo";
    }
}

} // namespace tessivane::control_highlights_test
