// The filter kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/SharedGlyphs.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

void drawMultimodeFilterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The faint baseline sits at y = 27, where the curve ends. Y grows downwards, so the resonance
    // peak at 8 stands above the passband at 15.
    pen.rect (5, 27, 26, 1, pen.a (0x33));
    pen.stroke ("M 5,15 L 13,15 C 17,15 16,8 20,8 C 24,8 23,27 31,27", 1.7f, pen.c());
}

void drawQuadPeakFilterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (5, 27, 26, 1, pen.a (0x33));
    // Four humps, each 6.5 wide, fill x 5..31 and return to the baseline between them. Their tops
    // at 13, 8, 11 and 16 differ so that the peaks read as separate.
    pen.stroke ("M 5,27 C 6.5,27 6.5,13 8.25,13 C 10,13 10,27 11.5,27 C 13,27 13,8 14.75,8 C 16.5,8 16.5,27 18,27 "
                "C 19.5,27 19.5,11 21.25,11 C 23,11 23,27 24.5,27 C 26,27 26,16 27.75,16 C 29.5,16 29.5,27 31,27",
                1.5f, pen.c());
}

void drawIronVcfGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (9, 9, 7, 10, 1.5f, 1.4f, pen.c());
    pen.rrectOutline (20, 9, 7, 10, 1.5f, 1.4f, pen.c());
    pen.line (4, 14, 9, 14, 1.4f, pen.c());
    pen.line (16, 14, 20, 14, 1.4f, pen.c());
    pen.line (27, 14, 32, 14, 1.4f, pen.c());
    // The fainter line leads from the output at the right back beneath the two boxes and ends in
    // an arrowhead at (6, 20).
    pen.stroke ("M 30,14 L 30,24 Q 30,28 26,28 L 10,28 Q 6,28 6,24 L 6,20 M 3,23 L 6,20 L 9,23", 1.4f, pen.a (0xa6));
}

void drawFilter3550Glyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 5,23 C 10,23 10,10 15,10 L 21,10 C 26,10 26,23 31,23", 1.6f, pen.c());
    pen.ring (8, 25, 6, 6, 1, pen.a (0x99));
    pen.ring (22, 25, 6, 6, 1, pen.a (0x99));
    // Each pointer starts at its ring's centre, 8 + 3 and 25 + 3 giving (11, 28); the two lean in
    // mirrored directions. Moving a ring means moving its line too.
    pen.line (11, 28, 9.5f, 26.5f, 1, pen.a (0x99));
    pen.line (25, 28, 26.5f, 26.5f, 1, pen.a (0x99));
}

void drawLadderFilterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.line (4, 12, 32, 12, 1.4f, pen.c());
    // Four filled boxes, 4 wide and 7 apart, leave gaps of 3 where the line shows. It runs at y =
    // 12, the middle of their span 8..16.
    for (const float x : {6.0f, 13.0f, 20.0f, 27.0f})
        pen.rrect (x, 8, 4, 8, 1, pen.c());
    pen.stroke ("M 31,12 L 31,23 Q 31,26 28,26 L 8,26 Q 5,26 5,23 L 5,19 M 2,22 L 5,19 L 8,22", 1.4f, pen.a (0xa6));
}

void drawDropsVcfGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Three responses cross in one box: falling, peaked and rising. Their alpha drops from full to
    // 0xba and 0x7a, which keeps them apart although they share one colour.
    pen.stroke ("M 4,11 L 12,11 C 22,11 19,26 32,26", 1.4f, pen.c());
    pen.stroke ("M 4,26 C 14,26 13,7 18,7 C 23,7 22,26 32,26", 1.4f, pen.a (0xba));
    pen.stroke ("M 4,26 C 17,26 14,11 24,11 L 32,11", 1.4f, pen.a (0x7a));
}
} // namespace

// Sets only the glyph field and leaves the rest of each row as it stands. The wavetable filter
// takes a shared drawing instead of one from here.
void addFilterGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::multimodeFilter].glyph = &drawMultimodeFilterGlyph;
    rows[kinds::quadPeakFilter].glyph = &drawQuadPeakFilterGlyph;
    rows[kinds::ironVcf].glyph = &drawIronVcfGlyph;
    rows[kinds::filter3550].glyph = &drawFilter3550Glyph;
    rows[kinds::ladderFilter].glyph = &drawLadderFilterGlyph;
    rows[kinds::dropsVcf].glyph = &drawDropsVcfGlyph;
    rows[kinds::wavetableFilter].glyph = &glyphs::drawWavetableTileGlyph;
}
} // namespace tessivane
