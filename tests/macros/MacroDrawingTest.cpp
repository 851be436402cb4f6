#include "macros/MacroDrawing.h"
#include "macros/DisplayCase.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessivane
{
namespace
{
int dashesOnTopEdge (const juce::Path& outline, float top)
{
    int count = 0;
    juce::Path::Iterator element (outline);
    float startY = 0.0f;
    while (element.next())
    {
        if (element.elementType == juce::Path::Iterator::startNewSubPath)
            startY = element.y1;
        else if (element.elementType == juce::Path::Iterator::lineTo && startY == top && element.y1 == top)
            ++count;
    }
    return count;
}

TEST (SoftRoundedRectangle, DashesStretchToFillEachEdge)
{
    // Corner 7, dash 5 and gap 4 on an area 100 wide: (86 - 4) / 9 rounds to 9 dashes.
    const auto outline = makeSoftRoundedOutline ({0, 0, 100, 40}, 7.0f, 5.0f, 4.0f);
    EXPECT_EQ (dashesOnTopEdge (outline, 0.0f), 9);
    EXPECT_EQ (dashesOnTopEdge (outline, 40.0f), 9);
    EXPECT_TRUE (makeSoftRoundedOutline ({0, 0, 0, 40}, 7.0f, 5.0f, 4.0f).isEmpty());
    // The corners stay inside the rectangle and the radius is held to half the smaller side.
    EXPECT_EQ (makeSoftRoundedOutline ({0, 0, 10, 10}, 20.0f, 5.0f, 4.0f).getBounds(),
               (juce::Rectangle<float>{0, 0, 10, 10}));
}

TEST (TextInBox, GrowsTheBoxToTheFontHeight)
{
    // Size 10 in a box 8 high draws as fitted text in the box 14 high about the same centre.
    const auto paint = [] (const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, 200, 60, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };
    const auto inBox = paint (
        [] (juce::Graphics& g) {
            drawTextInBox (g, "Wg", juce::Colours::white, juce::Justification::centred, 0, {10, 26, 180, 8}, 10.0f);
        });
    const auto fitted = paint (
        [] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (14.0f, juce::Font::plain));
            g.drawFittedText ("Wg", {10, 23, 180, 14}, juce::Justification::centred, 1, 0.75f);
        });
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
        {
            EXPECT_EQ (inBox.getPixelAt (x, y), fitted.getPixelAt (x, y));
            lit += inBox.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_GT (lit, 20);
}

TEST (DisplayCase, CapitalsExceptATrailingUnit)
{
    EXPECT_EQ (toDisplayCaseKeepingUnit ("cutoff 1.2 kHz"), "CUTOFF 1.2 kHz");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("12 dB/oct"), "12 dB/oct");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("10 ms"), "10 ms");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("dB"), "dB");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("rate 3 hz"), "RATE 3 HZ");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("drive"), "DRIVE");
    EXPECT_EQ (toDisplayCaseKeepingUnit ("time 2 s"), "TIME 2 s");
}

TEST (RangeArc, OnlyTheDotWhenBothEndsMeet)
{
    const auto paint = [] (float from, float to)
    {
        juce::Image image (juce::Image::ARGB, 80, 80, true);
        juce::Graphics g (image);
        drawMacroRangeArc (g, {40, 40}, from, to);
        int lit = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                lit += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return lit;
    };
    const auto dotOnly = paint (0.5f, 0.5003f);
    EXPECT_GT (dotOnly, 0);
    EXPECT_LT (dotOnly, 40);
    EXPECT_GT (paint (0.0f, 1.0f), 10 * dotOnly);
    EXPECT_EQ (paint (-3.0f, 0.0f), paint (0.0f, 0.0f)); // clamped
}
} // namespace
} // namespace tessivane
