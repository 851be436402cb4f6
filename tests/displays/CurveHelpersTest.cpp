// The curve helpers the wave, envelope and processor displays share: the fill under a curve, stepped
// lines, the noise trace, the complex oscillator's shape and the basic wave shapes.

#include "ui/facekit/CurveHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessivane::test::curve_helpers
{
namespace
{
// Each helper's result is judged through what it leaves behind: a path, a value or painted pixels.
// Paths are first flattened to the end points of their moves and lines, and those points are then
// counted, looked up by position or searched for their largest vertical step. The complex shape is
// compared with closed formulas at sampled positions, and the fill is read back pixel by pixel
// from an image. Each test builds its own inputs, so their order does not matter.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator element (path);
    while (element.next())
        if (element.elementType == juce::Path::Iterator::startNewSubPath ||
            element.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (element.x1, element.y1);
    return points;
}

// Compares heights only, so a wide flat segment counts as 0. A list of no points or one point
// gives 0. The move that opens a later subpath would count as a step too.
float largestStep (const std::vector<juce::Point<float>>& points)
{
    float largest = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        largest = std::max (largest, std::abs (points[i].y - points[i - 1].y));
    return largest;
}

TEST (SteppedLines, SplitJumpsIntoStepsOfAtMostFourUnits)
{
    juce::Path path;
    path.startNewSubPath (0.0f, 0.0f);
    // A rise of 10 needs three segments to stay within 4 units each, so every step goes 1 across
    // and 10/3 down. With the starting point that makes four points.
    lineToInSteps (path, {3.0f, 10.0f});
    const auto points = pointsOf (path);
    ASSERT_EQ (points.size(), 4u) << "three segments";
    EXPECT_NEAR (points[1].y, 10.0f / 3.0f, 1.0e-5f);
    EXPECT_NEAR (points[1].x, 1.0f, 1.0e-5f);
    EXPECT_EQ (points[3], juce::Point<float> (3.0f, 10.0f));

    lineToInSteps (path, {4.0f, 14.0f}); // exactly 4: one segment
    EXPECT_EQ (pointsOf (path).size(), 5u);
}

TEST (NoiseTrace, SamplesTwicePerPixelAcrossFourToTwelveCells)
{
    const struct
    {
        float width, scale, cells;
        // At 36 units a cell, width 60 would give 1.67 cells and is held to 4, 500 would give 13.9
        // and is held to 12, and 300 lies between at 8.33. The 300 wide trace at scale 0.5 covers
        // 150 pixels: 300 steps, 301 points.
        size_t points;
    } cases[] = {{60.0f, 1.0f, 4.0f, 129}, {500.0f, 2.0f, 12.0f, 1001}, {300.0f, 0.5f, 300.0f / 36.0f, 301}};
    for (const auto& c : cases)
    {
        juce::Path trace;
        paintNoiseTrace (trace, 0, {0.0f, 0.0f, c.width, 40.0f}, 0.0f, 0.0f, c.scale);
        EXPECT_EQ (pointsOf (trace).size(), c.points) << c.width;
        EXPECT_FLOAT_EQ (noiseTraceCells (c.width), c.cells);
    }
}

TEST (NoiseTrace, RepeatsWithEveryWholePhaseAndFollowsColourAndAmplitude)
{
    const juce::Rectangle<float> bounds (10.0f, 10.0f, 200.0f, 60.0f);
    const auto trace = [&] (int colour, float amplitude, float phase)
    {
        juce::Path path;
        paintNoiseTrace (path, colour, bounds, amplitude, phase, 1.0f);
        return path;
    };
    // Paths are compared exactly. 3.25, 0.25 and -0.75 have exact binary values, so wrapping loses
    // nothing. A negative phase must wrap upwards, -0.75 to 0.25, and not merely drop its whole
    // part.
    EXPECT_EQ (trace (1, 1.0f, 3.25f), trace (1, 1.0f, 0.25f));
    EXPECT_EQ (trace (1, 1.0f, -0.75f), trace (1, 1.0f, 0.25f));
    EXPECT_NE (trace (1, 1.0f, 0.3f), trace (1, 1.0f, 0.25f));
    EXPECT_EQ (trace (7, 1.0f, 0.0f), trace (2, 1.0f, 0.0f)) << "colours beyond brown draw brown";
    EXPECT_EQ (trace (-1, 1.0f, 0.0f), trace (0, 1.0f, 0.0f));
    EXPECT_NE (trace (0, 1.0f, 0.0f), trace (2, 1.0f, 0.0f));

    for (const auto& point : pointsOf (trace (0, 0.0f, 0.6f)))
        EXPECT_EQ (point.y, bounds.getCentreY()) << "amplitude 0 is the centre line";
    // Negating the amplitude mirrors the trace about the centre line.
    const auto up = pointsOf (trace (0, 1.0f, 0.0f)), down = pointsOf (trace (0, -1.0f, 0.0f));
    ASSERT_EQ (up.size(), down.size());
    for (size_t i = 0; i < up.size(); i += 37)
        EXPECT_NEAR (up[i].y - bounds.getCentreY(), bounds.getCentreY() - down[i].y, 1.0e-3f);
    // The amplitude of 4 makes the trace steep, to show that its lines are split too. The small
    // allowance covers float rounding.
    EXPECT_LE (largestStep (pointsOf (trace (0, 4.0f, 0.0f))), 4.0f + 1.0e-4f);
}

TEST (ComplexOscillatorShape, BlendsAFoldedSineWithItsMorphWave)
{
    // Being constexpr, this can be read in the lambdas below without a capture. A capture would
    // stop them converting to the plain function pointers in the table.
    constexpr double pi = juce::MathConstants<double>::pi;
    const struct
    {
        ComplexShapeParameters shape;
        double (*expected) (double);
    } cases[] = {
        {{0.0f, 0.7f, 0.3f}, [] (double x) { return std::sin (2.0 * pi * x); }},
        {{0.0f, -1.0f, 1.0f}, [] (double x) { return std::sin (2.0 * pi * x); }},
        {{1.0f, 1.0f, 1.0f}, [] (double x) { return 0.8 * std::sin (2.0 * pi * x) + 0.55 * std::sin (6.0 * pi * x); }},
        {{1.0f, -1.0f, 1.0f}, [] (double x) { return 1.0 - 2.0 * x; }},
    };
    // Both ends of the cycle are sampled. At x = 1 the falling ramp must give -1, not wrap back to
    // 1.
    for (const auto& c : cases)
        for (int i = 0; i <= 20; ++i)
        {
            const auto x = (double)i / 20.0;
            EXPECT_NEAR (complexOscillatorShape (c.shape, x), c.expected (x), 1.0e-5)
                << c.shape.timbre << " " << c.shape.symmetry << " " << c.shape.order << " at " << x;
        }

    // Fully folded, the wave crosses zero several times per half cycle and peaks a little above 1.
    float peak = 0.0f;
    int crossings = 0;
    float previous = 0.0f;
    for (int i = 0; i <= 160; ++i)
    {
        const auto v = complexOscillatorShape ({1.0f, 0.0f, 0.0f}, (double)i / 160.0);
        peak = std::max (peak, std::abs (v));
        // Only samples 1 to 79 of 160 are counted, which leaves out the cycle's start and its
        // midpoint. A value of exactly 0 counts as positive.
        crossings += i > 0 && i < 80 && (v < 0.0f) != (previous < 0.0f) ? 1 : 0;
        previous = v;
    }
    EXPECT_NEAR (peak, 1.12f, 0.02f);
    EXPECT_GE (crossings, 3);
}

TEST (FillUnderCurve, FillsFaintlyWhateverTheColoursAlphaAndStrokesTheCurve)
{
    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (image);
        juce::Path curve;
        curve.startNewSubPath (0.0f, 10.0f);
        curve.lineTo (100.0f, 10.0f);
        // The colour's alpha is 0, yet the fill must show at 0x1a, 26 of 255. The stroke keeps the
        // colour's own alpha, so on the curve at y 10 only the fill is seen. The fill ends at the
        // baseline, y 50.
        fillAreaUnderCurve (g, curve, juce::Colours::red.withAlpha (0.0f), {0.0f, 0.0f, 100.0f, 60.0f}, 50.0f, 2.0f);
    }
    EXPECT_EQ (image.getPixelAt (50, 30), juce::Colours::red.withAlpha ((juce::uint8)0x1a));
    EXPECT_EQ (image.getPixelAt (50, 55).getAlpha(), 0) << "below the baseline";
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::red.withAlpha ((juce::uint8)0x1a)) << "an invisible stroke";
}

TEST (WaveShapes, PlaceCornersAndJumpsExactly)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 400.0f, 100.0f);
    // Takes the first point at or to the right of x, so the points must run from left to right and
    // must not be empty.
    const auto yAt = [] (const std::vector<juce::Point<float>>& points, float x)
    {
        for (const auto& point : points)
            if (point.x >= x)
                return point.y;
        return points.back().y;
    };
    juce::Path path;
    // A square high for the first quarter of each of its two cycles.
    makeWaveShapePath (path, WaveShape::square, 2.0f, area, 0.25f, 0.0f, 1.0f, 0.5f, 0.0f, 1.0f);
    auto points = pointsOf (path);
    // Each cycle is 200 wide, so the high part covers x 0 to 50 and 200 to 250. High is y 0, as y
    // grows downwards.
    EXPECT_FLOAT_EQ (yAt (points, 40.0f), 0.0f);
    EXPECT_FLOAT_EQ (yAt (points, 60.0f), 100.0f);
    EXPECT_FLOAT_EQ (yAt (points, 240.0f), 0.0f);
    EXPECT_LE (largestStep (points), 4.0f + 1.0e-4f);
    // The fall of 100 units is itself split into short steps, so the first point off the top is
    // the first step of the jump. Its x shows where the jump stands.
    const auto jump = std::find_if (points.begin(), points.end(), [] (auto p) { return p.y > 0.0f; });
    ASSERT_NE (jump, points.end());
    EXPECT_FLOAT_EQ (jump->x, 50.0f) << "the jump stands at the pulse width exactly";

    // A triangle reaches its peak at a point of the path; an upside-down one its trough.
    makeWaveShapePath (path, WaveShape::triangle, 2.0f, area, 0.5f, 0.0f, -1.0f, 0.42f, 0.0f, 1.0f);
    points = pointsOf (path);
    // Half of the first 200 wide cycle is x 100, and 0.42 of the height 100 is 42 units. The exact
    // search fails if sampling merely passes near the corner.
    EXPECT_NE (std::find (points.begin(), points.end(), juce::Point<float> (100.0f, 50.0f + 42.0f)), points.end());

    // Values are held to -1..1 before scaling: offset 1 pushes the wave against the top.
    makeWaveShapePath (path, WaveShape::sine, 2.0f, area, 0.5f, 0.0f, 1.0f, 0.42f, 1.0f, 1.0f);
    // The square drawn earlier into this path reached y 0, so a top of 8 also shows that each call
    // starts the path over.
    EXPECT_FLOAT_EQ (path.getBounds().getY(), 50.0f - 42.0f);
    // 400 units at two steps each give 800 segments and 801 points. Splitting steep parts may add
    // more, hence a lower bound.
    EXPECT_GE (pointsOf (path).size(), 801u) << "two points per pixel";
}
} // namespace
} // namespace tessivane::test::curve_helpers
