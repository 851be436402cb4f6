// Strokes painted from kept outlines: the same pixels as the framework's own stroke, whatever was kept
// before, at every pixel scale and under a clip.

#include "ui/facekit/KeptStrokes.h"
#include "ui/facekit/CurveHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace tessivane::test::kept_strokes
{
namespace
{
constexpr int side = 96;

// A stroke painted into an image at a pixel scale, by the framework or from a kept outline.
juce::Image paintStroke (const juce::Path& path, const juce::PathStrokeType& stroke, float scale, bool kept,
                         juce::Rectangle<int> clip = {0, 0, side, side})
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff20262d));
    g.reduceClipRegion (clip);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setColour (juce::Colour (0xd072d2f0));
    if (kept)
        strokeKept (g, path, stroke);
    else
        g.strokePath (path, stroke);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            count += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;
    return count;
}

juce::Path knobArc (float from, float to)
{
    juce::Path arc;
    arc.addCentredArc (40.0f, 40.0f, 27.0f, 27.0f, 0.0f, from, to, true);
    return arc;
}

juce::Path scrolledWave (float phase)
{
    juce::Path wave;
    makeWaveShapePath (wave, WaveShape::saw, 2.0f, {6.0f, 20.0f, 150.0f, 40.0f}, 0.5f, phase, 1.0f, 0.5f, 0.0f, 0.49f);
    return wave;
}

juce::Path roundedFrame()
{
    juce::Path frame;
    frame.addRoundedRectangle (juce::Rectangle<float> (10.5f, 12.5f, 60.0f, 30.0f), 4.0f);
    return frame;
}

const juce::PathStrokeType roundStroke (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
const juce::PathStrokeType mitredStroke (1.0f);

struct StrokeCase
{
    std::string name;
    std::function<juce::Path()> path;
    juce::PathStrokeType stroke;
};

const StrokeCase strokeCases[] = {
    {"knob arc", [] { return knobArc (-2.35f, 1.1f); }, roundStroke},
    {"scrolled wave", [] { return scrolledWave (0.37f); }, roundStroke},
    {"rounded frame", roundedFrame, mitredStroke},
};
} // namespace

TEST (KeptStrokes, PaintWhatTheFrameworksStrokePaintsFirstAndAgain)
{
    for (const auto& shape : strokeCases)
        for (const float scale : {0.49f, 1.0f, 2.0f})
        {
            const auto path = shape.path();
            const auto direct = paintStroke (path, shape.stroke, scale, false);
            const auto before = keptStrokeCounts();
            const auto first = paintStroke (path, shape.stroke, scale, true);
            const auto again = paintStroke (path, shape.stroke, scale, true);
            const auto after = keptStrokeCounts();
            EXPECT_EQ (differingPixels (first, direct), 0) << shape.name << " at " << scale;
            EXPECT_EQ (differingPixels (again, direct), 0) << shape.name << " at " << scale << ", kept";
            EXPECT_GE (after.reused, before.reused + 1) << shape.name << ": the second paint reuses the outline";
            EXPECT_LE (after.made, before.made + 1) << shape.name;
        }
}

// A kept outline is used only for the very path, stroke and scale it was made from: a wave whose phase
// moved keeps its bounds but not its points, an arc stroked thicker or at another scale is another
// outline.
TEST (KeptStrokes, AnotherPathStrokeOrScaleNeverGetsAKeptOutline)
{
    const auto earlier = scrolledWave (0.25f), later = scrolledWave (0.2501f);
    ASSERT_EQ (earlier.getBounds(), later.getBounds());
    ASSERT_TRUE (earlier != later);
    paintStroke (earlier, roundStroke, 0.49f, true);
    EXPECT_EQ (
        differingPixels (paintStroke (later, roundStroke, 0.49f, true), paintStroke (later, roundStroke, 0.49f, false)),
        0);

    const auto arc = knobArc (-1.0f, 2.0f);
    paintStroke (arc, roundStroke, 1.0f, true);
    const juce::PathStrokeType thicker (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    EXPECT_EQ (differingPixels (paintStroke (arc, thicker, 1.0f, true), paintStroke (arc, thicker, 1.0f, false)), 0);
    const juce::PathStrokeType bevelled (1.8f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt);
    EXPECT_EQ (differingPixels (paintStroke (arc, bevelled, 1.0f, true), paintStroke (arc, bevelled, 1.0f, false)), 0);
    EXPECT_EQ (
        differingPixels (paintStroke (arc, roundStroke, 1.7f, true), paintStroke (arc, roundStroke, 1.7f, false)), 0);
}

// More strokes than a thread keeps: the one used longest ago goes, the ones in use stay, and every
// picture stays the framework's.
TEST (KeptStrokes, KeepAtMostTheirCapacityAndLetTheLeastRecentlyUsedGo)
{
    const auto track = knobArc (-2.35f, 2.35f);
    paintStroke (track, roundStroke, 1.0f, true);
    for (int i = 0; i < 3 * keptStrokeCapacity; ++i)
    {
        const auto moving = knobArc (-2.0f, -1.0f + 0.01f * (float)i);
        EXPECT_EQ (differingPixels (paintStroke (moving, roundStroke, 1.0f, true),
                                    paintStroke (moving, roundStroke, 1.0f, false)),
                   0)
            << i;
        if (i % 8 == 0)
            paintStroke (track, roundStroke, 1.0f, true); // the still track is painted every frame
    }
    EXPECT_EQ (keptStrokeCounts().kept, keptStrokeCapacity);
    const auto before = keptStrokeCounts();
    EXPECT_EQ (
        differingPixels (paintStroke (track, roundStroke, 1.0f, true), paintStroke (track, roundStroke, 1.0f, false)),
        0);
    EXPECT_EQ (keptStrokeCounts().made, before.made) << "the track in use was kept";
    EXPECT_EQ (keptStrokeCounts().reused, before.reused + 1);
}

// A clip that meets the stroke shows the framework's pixels there; one that does not reach it paints
// nothing and makes no outline.
TEST (KeptStrokes, UnderAClipPaintOnlyWhereTheStrokeIsAndStrokeNothingOutsideIt)
{
    const auto wave = scrolledWave (0.61f);
    const juce::Rectangle<int> across (20, 25, 30, 12), aside (0, 70, side, 26);
    EXPECT_EQ (differingPixels (paintStroke (wave, roundStroke, 0.49f, true, across),
                                paintStroke (wave, roundStroke, 0.49f, false, across)),
               0);
    const auto before = keptStrokeCounts();
    const auto untouched = paintStroke (wave, roundStroke, 0.49f, true, aside);
    EXPECT_EQ (keptStrokeCounts().made, before.made);
    EXPECT_EQ (keptStrokeCounts().reused, before.reused);
    EXPECT_EQ (differingPixels (untouched, paintStroke (wave, roundStroke, 0.49f, false, aside)), 0);
}

// Frames of a scrolling wave and a moving modulation arc over a still track, painted as the displays
// paint them (the fill under the wave, then its stroke), while the outlines of the frames before are
// kept: each frame shows what the framework's strokes show.
TEST (KeptStrokes, MovingFramesOverStillStrokesShowTheFrameworksPixels)
{
    const juce::Rectangle<float> plot (6.0f, 20.0f, 150.0f, 40.0f);
    const auto colour = juce::Colour (0xffedc894);
    const auto paintFrame = [&] (float phase, bool kept)
    {
        juce::Image image (juce::Image::ARGB, side, side, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff20262d));
        g.addTransform (juce::AffineTransform::scale (0.49f));
        const auto wave = scrolledWave (phase);
        const auto track = knobArc (-2.35f, 2.35f), modulation = knobArc (-0.4f, -0.4f + 2.0f * phase);
        if (kept)
        {
            fillAreaUnderCurve (g, wave, colour, plot, plot.getCentreY(), 1.8f);
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            strokeKept (g, track, roundStroke);
            g.setColour (juce::Colour (0xffbca5eb));
            strokeKept (g, modulation, roundStroke);
            return image;
        }
        juce::Path area (wave);
        area.lineTo (plot.getRight(), plot.getCentreY());
        area.lineTo (plot.getX(), plot.getCentreY());
        area.closeSubPath();
        g.setColour (colour.withAlpha ((juce::uint8)0x1a));
        g.fillPath (area);
        g.setColour (colour);
        g.strokePath (wave, roundStroke);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.strokePath (track, roundStroke);
        g.setColour (juce::Colour (0xffbca5eb));
        g.strokePath (modulation, roundStroke);
        return image;
    };
    for (int frame = 0; frame < 12; ++frame)
    {
        // Frames come back to earlier phases too, whose outlines may still be kept.
        const auto phase = 0.05f * (float)(frame % 7);
        EXPECT_EQ (differingPixels (paintFrame (phase, true), paintFrame (phase, false)), 0) << frame;
    }
}

// A paint on a thread other than the one that keeps the outlines strokes afresh: the same pixels, and
// nothing kept is touched.
TEST (KeptStrokes, PaintsOnAnotherThreadStrokeAfreshWithTheSamePixels)
{
    const auto arc = knobArc (-1.5f, 0.5f);
    paintStroke (arc, roundStroke, 1.0f, true);
    const auto before = keptStrokeCounts();
    juce::Image elsewhere;
    KeptStrokeCounts seenThere;
    std::thread painter (
        [&]
        {
            elsewhere = paintStroke (arc, roundStroke, 1.0f, true);
            seenThere = keptStrokeCounts();
        });
    painter.join();
    EXPECT_EQ (differingPixels (elsewhere, paintStroke (arc, roundStroke, 1.0f, false)), 0);
    EXPECT_EQ (seenThere.kept, 0);
    EXPECT_EQ (keptStrokeCounts().made, before.made);
    EXPECT_EQ (keptStrokeCounts().reused, before.reused);
}

// What a frame and a value box draw with the framework's rounded rectangle.
TEST (KeptStrokes, RoundedRectangleOutlinesMatchTheFrameworksOutline)
{
    for (const float scale : {0.49f, 1.0f, 2.0f})
    {
        juce::Image direct (juce::Image::ARGB, side, side, true), kept (juce::Image::ARGB, side, side, true);
        for (auto* image : {&direct, &kept})
        {
            juce::Graphics g (*image);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x94));
            for (int pass = 0; pass < 2; ++pass)
                if (image == &direct)
                    g.drawRoundedRectangle ({8.5f, 9.5f, 41.0f, 23.0f}, 4.0f, 1.0f);
                else
                    drawRoundedRectangleKept (g, {8.5f, 9.5f, 41.0f, 23.0f}, 4.0f, 1.0f);
        }
        EXPECT_EQ (differingPixels (kept, direct), 0) << scale;
    }
}
} // namespace tessivane::test::kept_strokes
