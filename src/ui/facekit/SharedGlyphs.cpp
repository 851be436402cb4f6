// The browser icons that kinds of different families share.

#include "ui/facekit/SharedGlyphs.h"

#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/WavetablePreview.h"

namespace tessivane::glyphs
{
// A sine with the area under it filled (the oscillator and the LFO).
void drawSineGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.areaUnder (GlyphPen::sine (4.0f, 28.0f, 18.0f, 10.08f), 18.0f, 1.6f);
}

// Three grains, each brighter than the one before (the granular oscillator and effect).
void drawGrainsGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    const auto grain = GlyphPen::svg ("M 3,25 C 8,25 6,13 10,13 C 14,13 12,25 17,25");
    pen.stroke (grain, 1.5f, pen.a (0x8c));
    auto second = grain, third = grain;
    second.applyTransform (juce::AffineTransform::translation (7.0f, -2.5f));
    third.applyTransform (juce::AffineTransform::translation (14.0f, -5.0f));
    pen.stroke (second, 1.5f, pen.a (0xbf));
    pen.stroke (third, 1.5f, pen.a (0xf2));
}

// The wavetable picture of the wavetable browser (the wavetable oscillator and filter).
void drawWavetableTileGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    ui::drawWavetableGlyph (pen.g, pen.c(), {3, 3, 30, 30});
}
} // namespace tessivane::glyphs
