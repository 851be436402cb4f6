// The drum kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;
using juce::Colour;

// Draws the two concentric rings that the kick and snare icons start from. Both centre on (18,
// 18), the middle of the 36-unit box, so whatever is added afterwards can use 18 as its axis.
void drums (GlyphPen& pen)
{
    pen.ring (6, 7, 24, 22, 1.5f, pen.c());
    pen.ring (10, 11, 16, 14, 1.0f, pen.a (0x80));
}

// One closed outline, because drawClapperGlyph both fills and strokes it.
const char* clapHand =
    "M 19.83,27.83 L 16.14,24.12 L 11.09,20.04 Q 9.24,18.19 11.09,17.57 Q 12.2,17.21 16.39,19.93 "
    "L 13.69,11.78 Q 12.96,9.56 15.42,9.57 L 17.63,16.23 L 14.81,7.71 Q 15.31,5.5 17.03,6.98 "
    "L 19.61,14.75 L 17.77,6.73 Q 18.76,4.76 20.12,6.37 L 22.81,14.51 L 21.84,9.08 Q 22.71,6.74 24.06,8.35 "
    "L 27.99,17.73 Q 29.22,21.43 27.98,25.13 Z";

void drawKickGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    drums (pen);
    pen.line (18, 23, 18, 31, 1.5f, pen.a (0x80));
    pen.line (14, 31, 22, 31, 1.5f, pen.a (0x80));
}

void drawSnareGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    drums (pen);
    // Each line leans two units to the right, so the three run from 13 to 15, 17 to 19 and 21 to
    // 23, and together stay centred on 18.
    for (const float x : {13.0f, 17.0f, 21.0f})
        pen.line (x, 12, x + 2, 24, 1, pen.a (0x80));
}

void drawGlintraGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    const char* top = "M 4,17 C 8,16 11,15 14,14 C 15,9 21,9 22,14 C 25,15 28,16 32,17 C 27,21 9,21 4,17 Z";
    pen.fill (top, pen.a (0x1f));
    pen.stroke (top, 1.6f, pen.c());
    pen.stroke ("M 5,23 Q 18,20 31,23 Q 18,28 5,23 Z", 1.4f, pen.a (0xbf));
    pen.stroke ("M 18,6 L 18,9 M 18,26 L 18,29 M 12,32 L 18,29 L 24,32", 1.4f, pen.a (0xbf));
}

void drawClapperGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    const auto back = GlyphPen::svg (clapHand);
    pen.fill (back, pen.a (0x17));
    pen.stroke (back, 1.3f, pen.a (0x8c));
    auto front = back;
    front.applyTransform (juce::AffineTransform::translation (-6.0f, 3.0f));
    // The opaque fill has to come before the tint: the tint is nearly transparent, so the back
    // hand's outline would otherwise show through the front one.
    pen.fill (front, Colour (0xff15191f));
    pen.fill (front, pen.a (0x1f));
    pen.stroke (front, 1.5f, pen.c());
    pen.line (27, 6, 29, 3, 1.4f, pen.c());
    pen.line (30, 10, 33, 9, 1.4f, pen.c());
}
} // namespace

void addDrumGlyphs (FaceRowTable::Rows& rows) noexcept
{
    // Sets only the glyph of each row and leaves the row's other members as it finds them.
    rows[kinds::kick].glyph = &drawKickGlyph;
    rows[kinds::snare].glyph = &drawSnareGlyph;
    rows[kinds::glintra].glyph = &drawGlintraGlyph;
    rows[kinds::clapper].glyph = &drawClapperGlyph;
}
} // namespace tessivane
