// The reverb kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// Builds one horizontal coil about the height y0. Over t from 0 to 1 the angle reaches 10 pi,
// which is five full turns, and the curve runs from x = 7.5 to x = 25.5, both ends at y0.
juce::Path springCoil (float y0)
{
    auto coil = GlyphPen::polyline (
        100,
        [y0] (float t)
        {
            // The cosine swings x faster than 18 * t advances it, so x runs backwards for part of
            // a turn; that closes the curve into loops where a plain sine would only make waves.
            return juce::Point<float> (9.0f + 18.0f * t - 1.5f * std::cos (10.0f * juce::MathConstants<float>::pi * t),
                                       y0 + 2.5f * std::sin (10.0f * juce::MathConstants<float>::pi * t));
        });
    juce::Path path;
    path.startNewSubPath (7.0f, y0);
    path.addPath (coil);
    path.lineTo (29.0f, y0);
    return path;
}

// The strokes stop 3 units short of their dots' centres (25 against 28, 28 against 31). The dot at
// (7, 18) comes last so that it covers the start the three strokes share.
void drawDiffuserGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 7,18 C 17,18 16,8 25,8", 1.4f, pen.a (0x80));
    pen.dot (3.2f, 28, 8, pen.a (0x80));
    pen.stroke ("M 7,18 C 17,18 16,18 28,18", 1.4f, pen.a (0xe6));
    pen.dot (3.2f, 31, 18, pen.a (0xe6));
    pen.stroke ("M 7,18 C 17,18 16,28 25,28", 1.4f, pen.a (0x80));
    pen.dot (3.2f, 28, 28, pen.a (0x80));
    pen.dot (5.0f, 7, 18, pen.c());
}

void drawResonatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The U's curve is lowest at its middle, y = (19 + 3 * 27 + 3 * 27 + 19) / 8 = 25, which is
    // where the stem begins.
    pen.stroke ("M 12,7 L 12,19 C 12,27 24,27 24,19 L 24,7 M 18,25 L 18,31", 1.7f, pen.c());
    pen.stroke ("M 7,10 C 3,13 3,18 7,21 M 29,10 C 33,13 33,18 29,21", 1.2f, pen.a (0x8c));
}

void drawSpringReverbGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (4, 8, 28, 20, 3, 1, pen.a (0x73));
    pen.line (7, 11, 7, 25, 1.2f, pen.a (0x73));
    pen.line (29, 11, 29, 25, 1.2f, pen.a (0x73));
    pen.stroke (springCoil (13.0f), 1.2f, pen.c());
    pen.stroke (springCoil (23.0f), 1.2f, pen.c());
}

void drawRoomReverbGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The floor's four corners come first, then walls 10 units high on the left, back and right
    // corners; the front corner (14, 29) gets none, which leaves the room open to view.
    pen.stroke ("M 5,23 L 14,29 L 31,23 L 22,17 Z M 5,23 L 5,13 L 22,7 L 31,13 L 31,23 M 22,7 L 22,17", 1.4f,
                pen.a (0xd9));
    pen.dot (4, 18, 21, pen.c());
}

void drawHallReverbGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (4, 28, 29, 1, pen.a (0x4c));
    pen.stroke ("M 4,25 C 12,25 16,22 23,10 C 26,15 29,21 33,23", 1.7f, pen.c());
}

void drawCombResonatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (5, 27, 26, 1, pen.a (0x33));
    juce::Path comb;
    comb.startNewSubPath (5, 10);
    // The notches stand 5.2 apart and are 2.8 wide, so 2.4 units of flat top remain between
    // neighbours, and their tips touch the base line at y = 27.
    for (const float x : {7.6f, 12.8f, 18.0f, 23.2f, 28.4f})
    {
        comb.lineTo (x - 1.4f, 10);
        comb.lineTo (x, 27);
        comb.lineTo (x + 1.4f, 10);
    }
    comb.lineTo (31, 10);
    pen.stroke (comb, 1.5f, pen.c());
}
} // namespace

// Sets only the glyph of each row. addReverbFaceRows assigns whole rows, so on the same table it
// has to run first, or it would reset these glyphs.
void addReverbGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::diffuser].glyph = &drawDiffuserGlyph;
    rows[kinds::resonator].glyph = &drawResonatorGlyph;
    rows[kinds::springReverb].glyph = &drawSpringReverbGlyph;
    rows[kinds::roomReverb].glyph = &drawRoomReverbGlyph;
    rows[kinds::hallReverb].glyph = &drawHallReverbGlyph;
    rows[kinds::combResonator].glyph = &drawCombResonatorGlyph;
}
} // namespace tessivane
