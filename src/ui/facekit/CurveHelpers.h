#pragma once

#include <juce_graphics/juce_graphics.h>

// Curve drawing shared by the wave, envelope and processor displays and the module browser's tile
// icons. Everything works in the caller's coordinates and keeps nothing between calls.
namespace tessivane
{
// The complex oscillator's shape controls: fold amount, symmetry -1..1 and order 0..1.
struct ComplexShapeParameters
{
    float timbre = 0.0f;
    float symmetry = 0.0f;
    float order = 0.0f;

    bool operator== (const ComplexShapeParameters&) const = default;
};

// The house style of the wave displays: a faint fill (alpha 0x1a, whatever the colour's own alpha)
// between the curve and the baseline across the bounds' width, then the curve stroked in the colour
// with curved joints and rounded ends.
void fillAreaUnderCurve (juce::Graphics& g, const juce::Path& curve, juce::Colour colour, juce::Rectangle<float> bounds,
                         float baselineY, float strokeWidth);

// Points a sampled curve uses across `width`: two per physical pixel (the scale counted up to 1),
// never fewer than 128.
int sampledPointCount (float width, float pixelScale) noexcept;

// Adds a line to `point`, split into equal steps so that none rises or falls by more than 4 units.
void lineToInSteps (juce::Path& path, juce::Point<float> point);

// The cells of smoothed value noise the noise trace shows across `width` (4 to 12).
float noiseTraceCells (float width) noexcept;

// The animated noise trace: four octaves of smoothed value noise from one fixed sequence, weighted by
// the noise colour (0 white, 1 pink, 2 brown; others clamped), scrolled sideways by `phase` (one whole
// unit brings the same picture back). Replaces `path`.
void paintNoiseTrace (juce::Path& path, int colourIndex, juce::Rectangle<float> bounds, float amplitude, float phase,
                      float pixelScale);

// One sample of the complex oscillator's wave at a phase 0..1: a folded sine crossfaded by `order`
// with a morph between a harmonic blend and a ramp.
float complexOscillatorShape (const ComplexShapeParameters& shape, double phase) noexcept;

// The basic wave shapes of the oscillator displays.
enum class WaveShape
{
    sine = 0,
    triangle = 1,
    saw = 2,
    square = 3
};

// `cycles` cycles of a wave across the area, replacing `path`: value (shape x amplitude + offset) held
// to -1..1 and drawn `verticalScale` x height above the centre line; the triangle's corners and the
// jumps of the saw and square are exact points.
void makeWaveShapePath (juce::Path& path, WaveShape shape, float cycles, juce::Rectangle<float> area, float pulseWidth,
                        float phase, float amplitude, float verticalScale, float offset, float pixelScale);
} // namespace tessivane
