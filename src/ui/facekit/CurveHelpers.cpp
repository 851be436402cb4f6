/*
 * Builds sampled curves as JUCE paths and paints a finished curve with its fill. Both path
 * builders clear the caller's path, take their sample count from sampledPointCount and reach each
 * sample after the first through lineToInSteps, so steep stretches become several short lines. The
 * wave builder also inserts corner and jump points between samples, which relies on the samples
 * being walked in rising order.
 */
#include "ui/facekit/CurveHelpers.h"

#include "ui/facekit/KeptStrokes.h"

#include <array>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr float maxStep = 4.0f;

// Noise octaves from the coarsest to the finest, per noise colour.
constexpr std::array<std::array<float, 4>, 3> octaveWeights{{
    {0.10f, 0.15f, 0.25f, 0.50f}, // white
    {0.35f, 0.30f, 0.22f, 0.13f}, // pink
    {0.70f, 0.20f, 0.08f, 0.02f}, // brown
}};
// Values stored per octave: the finest repeats after 16 << 3 = 128 cells and uses its whole block,
// the coarsest only the first 16.
constexpr int noiseBlock = 128;
constexpr int baseOctavePeriod = 16;

float fractionalPart (double value) noexcept
{
    // Floor rather than truncation keeps the result from going negative: -0.25 gives 0.75.
    return (float)(value - std::floor (value));
}

// The value of a wave shape at cycle position t (0..1).
float shapeValue (WaveShape shape, float t, float pulseWidth) noexcept
{
    switch (shape)
    {
        case WaveShape::triangle:
            return 1.0f - 4.0f * std::abs (t - 0.5f);
        case WaveShape::saw:
            return 2.0f * t - 1.0f;
        case WaveShape::square:
            return t < pulseWidth ? 1.0f : -1.0f;
        case WaveShape::sine:
        default:
            return (float)std::sin (2.0 * juce::MathConstants<double>::pi * (double)t);
    }
}

// The cycle positions within one cycle where a shape has a corner or a jump.
int specialPositions (WaveShape shape, float pulseWidth, std::array<float, 2>& positions) noexcept
{
    switch (shape)
    {
        case WaveShape::triangle:
            positions = {0.0f, 0.5f};
            return 2;
        case WaveShape::saw:
            positions = {0.0f, 0.0f};
            return 1;
        case WaveShape::square:
            positions = {0.0f, juce::jlimit (0.0f, 1.0f, pulseWidth)};
            return 2;
        case WaveShape::sine:
        default:
            return 0;
    }
}
} // namespace

void fillAreaUnderCurve (juce::Graphics& g, const juce::Path& curve, juce::Colour colour, juce::Rectangle<float> bounds,
                         float baselineY, float strokeWidth)
{
    // The curve must be one open run from left to right, as the copy is closed from its last point
    // along the baseline to its first. The stroke uses the untouched curve, so the closing edges
    // get no line.
    juce::Path area (curve);
    area.lineTo (bounds.getRight(), baselineY);
    area.lineTo (bounds.getX(), baselineY);
    area.closeSubPath();
    g.setColour (colour.withAlpha ((juce::uint8)0x1a));
    g.fillPath (area);
    g.setColour (colour);
    strokeKept (g, curve,
                juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

int sampledPointCount (float width, float pixelScale) noexcept
{
    const auto scale = std::min (pixelScale, 1.0f);
    return std::max (128, (int)std::lround (2.0f * width * scale));
}

void lineToInSteps (juce::Path& path, juce::Point<float> point)
{
    const auto from = path.getCurrentPosition();
    // A rise of 10 gives ceil (2.5) = 3 steps of 3.33. A level line gives 0 steps and is drawn by
    // the last lineTo alone, which also ends on the exact point whatever the rounding.
    const int steps = (int)std::ceil (std::abs (point.y - from.y) * (1.0f / maxStep));
    for (int m = 1; m < steps; ++m)
    {
        const auto share = (float)m / (float)steps;
        path.lineTo (from + (point - from) * share);
    }
    path.lineTo (point);
}

float noiseTraceCells (float width) noexcept
{
    return juce::jlimit (4.0f, 12.0f, width / 36.0f);
}

void paintNoiseTrace (juce::Path& path, int colourIndex, juce::Rectangle<float> bounds, float amplitude, float phase,
                      float pixelScale)
{
    path.clear();
    path.setUsingNonZeroWinding (true);

    std::array<float, 4 * noiseBlock> table;
    juce::Random random (0x54455353);
    for (auto& value : table)
        value = 2.0f * random.nextFloat() - 1.0f;

    // Each row of weights adds up to 1 and the table lies in -1..1, so the sum does too; at
    // amplitude 1 the trace keeps within 0.44 of the height either side of the centre.
    const auto& weights = octaveWeights[(size_t)juce::jlimit (0, 2, colourIndex)];
    const auto width = bounds.getWidth();
    const auto height = bounds.getHeight();
    const int points = sampledPointCount (width, pixelScale);
    const auto cells = noiseTraceCells (width);
    // A whole phase unit moves 16, 32, 64 and 128 cells in the four octaves, one full period of
    // each, so the scroll wraps without a jump. The offset is never negative, which the remainders
    // used as indices below rely on.
    const auto offset = (float)baseOctavePeriod * fractionalPart ((double)phase);
    const auto centre = bounds.getY() + height / 2.0f;

    for (int i = 0; i <= points; ++i)
    {
        const auto u = (double)i / (double)points * (double)cells + (double)offset;
        float sum = 0.0f;
        for (int octave = 0; octave < 4; ++octave)
        {
            const int period = baseOctavePeriod << octave;
            const auto p = u * (double)(1 << octave);
            const auto j = (long long)std::floor (p);
            const auto t = (float)(p - (double)j);
            // Smoothstep: the slope is zero at both ends of a cell, so neighbouring cells join
            // without a kink; t = 0.25 gives 0.156.
            const auto s = t * t * (3.0f - 2.0f * t);
            const auto* block = table.data() + noiseBlock * octave;
            const auto a = block[(size_t)(j % period)];
            const auto b = block[(size_t)((j + 1) % period)];
            sum += weights[(size_t)octave] * (a + (b - a) * s);
        }
        const juce::Point<float> point (bounds.getX() + (float)i * width / (float)points,
                                        centre - sum * amplitude * height * 0.44f);
        if (i == 0)
            path.startNewSubPath (point);
        else
            lineToInSteps (path, point);
    }
}

float complexOscillatorShape (const ComplexShapeParameters& shape, double phase) noexcept
{
    const auto a = (double)shape.timbre, b = (double)shape.symmetry;
    const auto s = (float)std::sin (2.0 * juce::MathConstants<double>::pi * phase);
    const auto e = (1.0 + 9.0 * a) * (double)s + 1.5 * a * b;
    const auto u = std::abs (e);
    // Each term starts at its own threshold and turns the slope round, so a growing input swings
    // back and forth: u = 1 gives 1, 2 gives 0, 3 gives -1. At timbre 0, u never passes 1 and the
    // sine comes through unfolded.
    const auto folded = u - 2.0 * std::max (u - 1.0, 0.0) + 2.027027027 * std::max (u - 3.0, 0.0) -
                        2.093203369 * std::max (u - 4.99, 0.0) + 1.94426442 * std::max (u - 6.8, 0.0) -
                        1.212366135 * std::max (u - 9.1, 0.0);
    const auto fold = (float)(e < 0.0 ? -folded : folded);

    const auto ramp = (float)(2.0 * phase - 1.0);
    // s * (3 - 4 * s * s) is the sine's third harmonic, so this is 0.8 of the fundamental plus
    // 0.55 of the third.
    const auto harmonics = s + s * (0.55f * (3.0f - 4.0f * s * s) - 0.2f);
    const auto t = 0.5f * shape.symmetry + 0.5f;
    // Timbre 0 leaves the plain sine; timbre 1 gives t * harmonics - (1 - t) * ramp, from a
    // falling ramp at symmetry -1 to the harmonics at 1.
    const auto morph = s + shape.timbre * (t * (harmonics + ramp) - ramp - s);
    return fold + shape.order * (morph - fold);
}

void makeWaveShapePath (juce::Path& path, WaveShape shape, float cycles, juce::Rectangle<float> area, float pulseWidth,
                        float phase, float amplitude, float verticalScale, float offset, float pixelScale)
{
    path.clear();
    const int points = sampledPointCount (area.getWidth(), pixelScale);
    const auto centre = area.getCentreY();
    const auto yOf = [&] (float value)
    { return centre - juce::jlimit (-1.0f, 1.0f, value * amplitude + offset) * verticalScale * area.getHeight(); };
    const auto xOf = [&] (double cyclePosition)
    { return area.getX() + (float)((cyclePosition - (double)phase) / (double)cycles) * area.getWidth(); };

    // Corners and jumps are placed exactly, unless the wave is clipped (then they are not corners).
    std::array<float, 2> special{};
    // Amplitude 0.8 with offset 0.3 peaks at 1.1 and is cut, so such a wave is left to its
    // samples; a square still jumps at the same places when cut.
    const bool exact = shape == WaveShape::square || std::abs (amplitude) + std::abs (offset) <= 1.0f;
    const int specialCount = exact && cycles > 0.0f ? specialPositions (shape, pulseWidth, special) : 0;

    double previous = (double)phase;
    for (int i = 0; i <= points; ++i)
    {
        const auto position = (double)phase + (double)i * (double)cycles / (double)points;
        if (i > 0)
            for (auto cycle = std::floor (previous); cycle <= std::floor (position); cycle += 1.0)
                for (int k = 0; k < specialCount; ++k)
                {
                    const auto at = cycle + (double)special[(size_t)k];
                    // Open on the left and closed on the right, so a point falling on a sample is
                    // added once. With 2 cycles from phase 0 in 128 steps, the saw's jump at 1
                    // belongs to i = 64; the one at 0 is skipped, as the path already starts on
                    // the value after it.
                    if (at <= previous || at > position)
                        continue;
                    const auto t = special[(size_t)k];
                    // The value arriving at the point, then the value leaving it.
                    const auto before = shape == WaveShape::saw
                                            ? 1.0f
                                            : shapeValue (shape, t > 0.0f ? t - 1.0e-6f : 1.0f - 1.0e-6f, pulseWidth);
                    const auto after = shapeValue (shape, t, pulseWidth);
                    const auto x = xOf (at);
                    lineToInSteps (path, {x, yOf (shape == WaveShape::triangle ? after : before)});
                    if (shape != WaveShape::triangle)
                        lineToInSteps (path, {x, yOf (after)});
                }
        const juce::Point<float> point (area.getX() + (float)i / (float)points * area.getWidth(),
                                        yOf (shapeValue (shape, fractionalPart (position), pulseWidth)));
        if (i == 0)
            path.startNewSubPath (point);
        else
            lineToInSteps (path, point);
        previous = position;
    }
}
} // namespace tessivane
