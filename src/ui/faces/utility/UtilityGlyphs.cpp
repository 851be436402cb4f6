// The utility kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// The curve climbs from low left to high right, since y grows downwards, over a faint upright bar
// at x 18 that is drawn first to stay behind it.
void drawBassMonoGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (18, 8, 1, 20, pen.a (0x4c));
    pen.stroke ("M 4,27 C 15,27 16,25 20,16 C 23,9 26,9 32,9", 1.8f, pen.c());
}

// A triangle pointing right with fainter leads: the signal enters at x 8 and leaves from the tip
// at (28, 18), and a third lead with a dot comes up from below.
void drawVcaGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 8,9 L 8,27 L 28,18 Z", 1.5f, pen.c());
    pen.line (4, 18, 8, 18, 1.4f, pen.a (0x99));
    pen.line (28, 18, 32, 18, 1.4f, pen.a (0x99));
    pen.line (17, 25, 17, 31, 1.3f, pen.a (0x99));
    pen.dot (3, 17, 31, pen.a (0x99));
}

// The faint step and the solid ramp share their first and last points. The step jumps at x 13
// while the ramp takes until x 26, and the ramp is drawn last so that it covers the shared
// stretches.
void drawSlewGlideGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 5,27 L 13,27 L 13,9 L 31,9", 1.5f, pen.a (0x59));
    pen.stroke ("M 5,27 L 13,27 L 26,9 L 31,9", 1.5f, pen.c());
}

// Four lines split the 26-unit width into five keys of 5.2 each, with an arrow pointing down at
// them.
void drawQuantizerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (5, 15, 26, 16, 1.5f, 1.4f, pen.c());
    for (const float x : {10.2f, 15.4f, 20.6f, 25.8f})
        pen.line (x, 15, x, 31, 1, pen.c());
    // Each short key is 3.2 wide and centred on a dividing line, as 8.6 + 1.6 = 10.2. The line at
    // 20.6 gets none, which gives a piano's pattern from C to G; moving a divider means moving its
    // short key too.
    for (const float x : {8.6f, 13.8f, 24.2f})
        pen.rrect (x, 15, 3.2f, 9, 0.6f, pen.c());
    pen.stroke ("M 18,4 L 18,11 M 14.5,7.5 L 18,11 L 21.5,7.5", 1.6f, pen.c());
}

// The curved side reaches x 30 at its middle, so the output lead starts at 29 to leave no gap; the
// two input leads end on the flat side at x 10.
void drawLogicComparatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 10,8 L 18,8 C 34,8 34,28 18,28 L 10,28 Z", 1.5f, pen.c());
    pen.line (4, 13, 10, 13, 1, pen.c());
    pen.line (4, 23, 10, 23, 1, pen.c());
    pen.line (29, 18, 34, 18, 1, pen.c());
}

// The last line stops at x 20 instead of 24, like the end of a paragraph.
void drawTextGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (7, 4, 22, 28, 3, 1.5f, pen.c());
    pen.line (12, 12, 24, 12, 1.5f, pen.c());
    pen.line (12, 18, 24, 18, 1.5f, pen.c());
    pen.line (12, 24, 20, 24, 1.5f, pen.c());
}

void drawSignalMathGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.line (9, 9, 27, 27, 1.9f, pen.c());
    pen.line (27, 9, 9, 27, 1.9f, pen.c());
}

// Two humps on one baseline, as full-wave rectification leaves a sine. The control points at y 5
// only pull the curve: its peaks lie at 14.5.
void drawRectifierGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 4,24 Q 10,5 17,24 Q 24,5 32,24", 1.6f, pen.c());
}

// A rounded slab leans over a fainter ground line, with a short tick running parallel to its
// right-hand end.
void drawTiltGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 5,30 L 31,30", 1.5f, pen.a (0x8c));
    pen.stroke ("M 5.5,18 C 4.7,16.5 5.3,14.7 6.8,13.9 L 22.8,5.6 C 24.2,4.9 26,5.4 26.8,6.9 L 30.5,14 "
                "C 31.3,15.5 30.7,17.3 29.2,18.1 L 13.2,26.4 C 11.8,27.1 10,26.6 9.2,25.1 Z",
                1.8f, pen.c());
    pen.stroke ("M 24.2,10.5 L 26,14.1", 1.5f, pen.a (0xcc));
}

// The arrows at both sides turn clockwise around the upright slab: the left one ends at the top,
// the right one at the bottom.
void drawMotionGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (11, 5, 14, 26, 3, 1.8f, pen.c());
    pen.stroke ("M 16,9 L 20,9", 1.5f, pen.a (0xcc));
    pen.stroke ("M 7,25 C 3.5,21 3.5,15 7,11 M 3.6,11.5 L 7,11 L 7.6,14.4 M 29,11 C 32.5,15 32.5,21 29,25 "
                "M 32.4,24.5 L 29,25 L 28.4,21.6",
                1.5f, pen.a (0xb8));
}

// The dots sit on the path's two inner corners, (13, 26) and (23, 10), so path and dots must be
// changed together.
void drawCvShaperGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 6,28 L 13,26 L 23,10 L 30,8", 1.5f, pen.c());
    pen.dot (4, 13, 26, pen.c());
    pen.dot (4, 23, 10, pen.c());
}
} // namespace

// Must run after addUtilityFaceRows, which assigns several of these rows whole and would reset a
// glyph set earlier. Only the glyph field is written here, so the rest of each row stays as it
// was.
void addUtilityGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::bassMono].glyph = &drawBassMonoGlyph;
    rows[kinds::vca].glyph = &drawVcaGlyph;
    rows[kinds::slewGlide].glyph = &drawSlewGlideGlyph;
    rows[kinds::quantizer].glyph = &drawQuantizerGlyph;
    rows[kinds::logicComparator].glyph = &drawLogicComparatorGlyph;
    rows[kinds::text].glyph = &drawTextGlyph;
    rows[kinds::signalMath].glyph = &drawSignalMathGlyph;
    rows[kinds::rectifier].glyph = &drawRectifierGlyph;
    rows[kinds::tilt].glyph = &drawTiltGlyph;
    rows[kinds::motion].glyph = &drawMotionGlyph;
    rows[kinds::cvShaper].glyph = &drawCvShaperGlyph;
}
} // namespace tessivane
