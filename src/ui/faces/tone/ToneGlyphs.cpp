// The tone kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// The all-pass filter's phase turning through its centre line.
void drawAllPassGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (5, 18, 26, 1, pen.a (0x59));
    pen.stroke ("M 5,8 C 15,8 21,28 31,28", 1.6f, pen.c());
}

// A boosted and a cut band about the flat line.
void drawEqualiserGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (4.0f, 18.0f, 28.0f, 1.0f, pen.a (0x47));
    pen.stroke ("M 4,18 C 8,18 8,10 13,10 C 19,10 20,24 25,24 C 28,24 28,18 32,18", 1.6f, pen.c());
    pen.dot (4.0f, 13.0f, 10.0f, pen.c());
    pen.dot (4.0f, 25.0f, 24.0f, pen.c());
}

// The tilt from dark to bright about the flat line.
void drawTiltwerkGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (5, 18, 26, 1, pen.a (0x52));
    pen.stroke ("M 5,24 C 15,24 21,12 31,12", 1.6f, pen.c());
}
} // namespace

void addToneGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::allPassFilter].glyph = &drawAllPassGlyph;
    for (const auto kind : {kinds::tenBandEq, kinds::fourBandParametricEq})
        rows[(std::size_t)kind].glyph = &drawEqualiserGlyph;
    rows[kinds::tiltwerk].glyph = &drawTiltwerkGlyph;
}
} // namespace tessivane
