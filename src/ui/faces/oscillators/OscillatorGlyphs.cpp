// The oscillator kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/CurveHelpers.h"
#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/SharedGlyphs.h"
#include "ui/faces/FamilyFaceRows.h"

#include <array>

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// One period of a basic wave across the rectangle, peak 0.42 of its height about its centre.
juce::Path waveStrip (int shape, juce::Rectangle<float> area, float peak)
{
    return GlyphPen::polyline (128,
                               [=] (float t)
                               {
                                   float v = 0.0f;
                                   switch (shape)
                                   {
                                       case 0:
                                           v = std::sin (juce::MathConstants<float>::twoPi * t);
                                           break;
                                       case 1:
                                           // Three straight pieces that meet: up from 0 to 1 at t
                                           // = 0.25, down through 0 at 0.5 to -1 at 0.75, then
                                           // back to 0 at 1.
                                           v = t < 0.25f ? 4.0f * t : t < 0.75f ? 2.0f - 4.0f * t : 4.0f * t - 4.0f;
                                           break;
                                       case 2:
                                           v = t < 1.0f ? 1.0f - 2.0f * t : -1.0f;
                                           break;
                                       default:
                                           v = t < 0.5f ? 1.0f : -1.0f;
                                           break;
                                   }
                                   // The value is subtracted because y grows downwards, so
                                   // positive samples lie above the centre.
                                   return juce::Point<float> (area.getX() + area.getWidth() * t,
                                                              area.getCentreY() - peak * v);
                               });
}

// Samples one cycle of the folded wave at 161 points, then scales it by its own largest magnitude,
// so any setting fills the same box: x from 4 to 32 and y from 7 to 29. Both ends of the cycle are
// included, hence one point more than the 160 steps.
void makeComplexOscillatorGlyphPath (juce::Path& path, float timbre, float symmetry, float order)
{
    const ComplexShapeParameters shape{timbre, symmetry, order};
    std::array<float, 161> samples{};
    // Starts just above zero so that a silent wave divides by a small number, not by 0, and comes
    // out as a flat line at y = 18.
    float largest = 0.000001f;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = complexOscillatorShape (shape, (double)i / 160.0);
        // An infinite sample taken as the largest would flatten all the finite ones, and a NaN
        // would put an invalid point in the path, so both become 0.
        if (std::isfinite (samples[i]))
            largest = std::max (largest, std::abs (samples[i]));
        else
            samples[i] = 0.0f;
    }
    path.clear();
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const juce::Point<float> p (4.0f + 28.0f * (float)i / 160.0f, 18.0f - 11.0f * samples[i] / largest);
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
}

void drawNoiseGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    juce::Path trace;
    // The level, phase and scale are constants, so the icon doesn't move with a module's settings.
    // The 18 passed to areaUnder is the vertical middle of this box, 6 + 24 / 2.
    paintNoiseTrace (trace, 0, {4.0f, 6.0f, 28.0f, 24.0f}, 1.0f, 0.0f, 1.0f);
    pen.areaUnder (trace, 18.0f, 1.6f);
}

void drawSimpleOscillatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    const int alphas[] = {0x99, 0xb8, 0xd6, 0xf5};
    // Rows are 5 units high at a pitch of 7, leaving gaps of 2: the first spans y 4 to 9, the last
    // 25 to 30. Opacity rises from row to row.
    for (int shape = 0; shape < 4; ++shape)
        pen.stroke (waveStrip (shape, {5.0f, 4.0f + 7.0f * (float)shape, 26.0f, 5.0f}, 0.42f * 5.0f), 1.0f,
                    pen.a (alphas[shape]));
}

void drawComplexOscillatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The faint sine goes first so that the folded wave is stroked over it.
    pen.stroke (GlyphPen::sine (4, 28, 18, 9.24f), 1.0f, pen.a (0x47));
    juce::Path shape;
    makeComplexOscillatorGlyphPath (shape, 0.7f, -0.5f, 0.15f);
    pen.stroke (shape, 1.5f, pen.c());
}
} // namespace

void addOscillatorGlyphs (FaceRowTable::Rows& rows) noexcept
{
    // Sets only the glyph member, leaving the painters and looks already in these rows as they
    // are.
    rows[kinds::noise].glyph = &drawNoiseGlyph;
    rows[kinds::simpleOscillator].glyph = &drawSimpleOscillatorGlyph;
    rows[kinds::complexOscillator].glyph = &drawComplexOscillatorGlyph;
    rows[kinds::wavetableOscillator].glyph = &glyphs::drawWavetableTileGlyph;
    rows[kinds::oscillator].glyph = &glyphs::drawSineGlyph;
}
} // namespace tessivane
