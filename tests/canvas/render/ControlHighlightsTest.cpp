#include "canvas/render/ControlHighlights.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane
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
        juce::Graphics g (image);
        paintControlHighlight (g, settled, {60.0f, 30.0f, 80.0f, 40.0f}, juce::Colours::red, {}, {});
    }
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
        const auto layout = layoutValueReadout (c.textWidth, c.centreX, c.top, 1.0f, 400, 46);
        EXPECT_FLOAT_EQ (layout.box.getX(), c.x) << c.centreX;
        EXPECT_FLOAT_EQ (layout.box.getY(), c.y) << c.top;
        EXPECT_FLOAT_EQ (layout.box.getWidth(), c.width);
        EXPECT_FLOAT_EQ (layout.box.getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (layout.fontHeight, 12.0f * 1.4f);
    }
}

TEST (ValueReadout, AGraphicEqBandSitsByFrequencyAcrossAndByGainUpAndDown)
{
    auto eq = makeCatalogueModule (1, kinds::tenBandEq, 0.0f, 0.0f);
    eq.parameters[5] = 0.0f;
    const auto flat = graphicEqBandAnchor (eq, 5); // 1 kHz
    EXPECT_NEAR (flat.x, std::log10 (50.0f) / 3.0f * 660.0f + 54.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (flat.y, 224.5f);
    eq.parameters[5] = 12.0f;
    EXPECT_FLOAT_EQ (graphicEqBandAnchor (eq, 5).y, 224.5f - 12.0f * 265.0f / 48.0f);
    eq.eqSliders = true;
    EXPECT_FLOAT_EQ (graphicEqBandAnchor (eq, 5).y, 224.5f - 12.0f * 245.0f / 48.0f);
    EXPECT_LT (graphicEqBandAnchor (eq, 0).x, graphicEqBandAnchor (eq, 1).x);
}
} // namespace tessivane
