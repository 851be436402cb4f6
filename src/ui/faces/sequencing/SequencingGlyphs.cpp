// The sequencing kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// The head is turned by `turn` radians about its own centre, so (cx, cy) stays put and the stems
// drawn separately by the callers still meet it. With y running downwards, the negative turns used
// below lift the right end.
void note (GlyphPen& pen, float cx, float cy, float w, float h, float turn)
{
    juce::Path head;
    head.addEllipse (cx - w / 2.0f, cy - h / 2.0f, w, h);
    head.applyTransform (juce::AffineTransform::rotation (turn, cx, cy));
    pen.fill (head, pen.c());
}

void drawStepSequencerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // These are absolute heights in the icon's box, not offsets into a cell. The top cells span y
    // 8 to 16 and the bottom ones 20 to 28, so moving a row means moving its marks too.
    const float marks[2][4] = {{13.0f, 11.5f, 10.0f, 11.5f}, {22.0f, 25.0f, 23.5f, 25.0f}};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
        {
            const float x = 5.0f + 7.0f * (float)i, y = row == 0 ? 8.0f : 20.0f;
            const bool current = row == 0 && i == 2;
            pen.rrect (x, y, 5.0f, 8.0f, 1.0f, pen.a (current ? 0x61 : 0x14));
            pen.rrectOutline (x, y, 5.0f, 8.0f, 1.0f, 0.8f, current ? pen.c() : pen.a (0x73));
            pen.rrect (x + 1.0f, marks[row][i], 3.0f, 1.0f, 0.4f, current ? juce::Colour (0xffece8df) : pen.a (0xcc));
        }
}

// Sine for x and minus cosine for y put step 0 at the top and run clockwise: step 2 lands at (29,
// 18). Steps 0, 3 and 6 are the hits, three spread over eight with gaps of 3, 3 and 2.
void drawEuclideanSequencerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.ring (7.0f, 7.0f, 22.0f, 22.0f, 1.0f, pen.a (0x40));
    for (int step = 0; step < 8; ++step)
    {
        const float angle = juce::MathConstants<float>::pi / 4.0f * (float)step;
        const float x = 18.0f + 11.0f * std::sin (angle), y = 18.0f - 11.0f * std::cos (angle);
        const bool hit = step == 0 || step == 3 || step == 6;
        // The opaque dark fill hides the big ring's line behind a rest, so that ring has to be
        // drawn before the dots.
        pen.dot (3.5f, x, y, hit ? pen.c() : juce::Colour (0xff1d232b));
        pen.ring (x - 1.75f, y - 1.75f, 3.5f, 3.5f, 0.9f, hit ? pen.c() : pen.a (0x73));
    }
    pen.ring (18.0f - 3.25f, 7.0f - 3.25f, 6.5f, 6.5f, 0.7f, pen.a (0x66));
    pen.dot (1.3f, 18.0f, 7.0f, juce::Colour (0xffece8df));
}

// Bars stand on or hang from the zero line centred at y 18. A rising bar needs top plus height
// equal to 18, as 12.6 + 5.4; a falling one starts at 18.
void drawPatternGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (6.0f, 17.5f, 24.0f, 1.0f, pen.a (0x66));
    for (const auto& bar : {juce::Rectangle<float> (6, 12.6f, 3, 5.4f),
                            {11, 18, 3, 8.4f},
                            {16, 7.2f, 3, 10.8f},
                            {21, 18, 3, 4.2f},
                            {26, 10.2f, 3, 7.8f}})
        pen.rect (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), pen.c());
}

// Each note sits 10 right of and 6 above the last, and the beam has the same slope. At the first
// stem, x 10.2, the beam covers y 16.55 to 19.65, so the stem's end at 18.1 is hidden inside it.
void drawArpeggiatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    for (const auto p : {juce::Point<float> (7.5f, 28), {17.5f, 22}, {27.5f, 16}})
        note (pen, p.x, p.y, 6.4f, 4.4f, -0.35f);
    pen.stroke ("M 10.2,27.4 L 10.2,18.1 M 20.2,21.4 L 20.2,12.1 M 30.2,15.4 L 30.2,6.1", 1.5f, pen.c());
    pen.fill ("M 9.45,17 L 30.95,4.1 L 30.95,7.2 L 9.45,20.1 Z", pen.c());
}

void drawClockUtilitiesGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.ring (7, 7, 22, 22, 1.5f, pen.c());
    pen.line (18, 18, 18, 10, 1.5f, pen.c());
    pen.line (18, 18, 24, 22, 1.5f, pen.c());
}

void drawRandomNotesGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    for (const auto p : {juce::Point<float> (6.5f, 25.5f), {15.5f, 19.5f}, {24.5f, 28.5f}})
        note (pen, p.x, p.y, 5.0f, 3.4f, -0.3f);
    pen.stroke ("M 8.6,25.2 L 8.6,14.5 M 17.6,19.2 L 17.6,8.5 M 26.6,28.2 L 26.6,17.5", 1.5f, pen.c());
    pen.ring (22, 4, 10, 10, 1.4f, pen.c());
    pen.stroke ("M 27,6.5 L 27,9 L 29.5,10.5", 1.3f, pen.c());
}

// Columns in `set` count from 1, as the inner loop does; a 0 there would fill no pin.
void drawVuraradizGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (4, 6, 28, 24, 2, 1, pen.a (0x4c));
    const int set[4][2] = {{1, 4}, {3, 6}, {2, 5}, {1, 4}};
    for (int row = 0; row < 4; ++row)
        for (int column = 1; column <= 6; ++column)
        {
            const float x = 4.0f + 4.0f * (float)column, y = 11.0f + 5.0f * (float)row;
            if (column == set[row][0] || column == set[row][1])
                pen.dot (2.6f, x, y, pen.c());
            else
                pen.ring (x - 1.0f, y - 1.0f, 2.0f, 2.0f, 0.6f, pen.a (0x52));
        }
}
} // namespace

// Sets the glyph field alone and leaves the rest of each row as it was. addSequencingFaceRows
// assigns several of these rows whole, which clears a glyph set earlier, so this has to run after
// it.
void addSequencingGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::stepSequencer].glyph = &drawStepSequencerGlyph;
    rows[kinds::euclideanSequencer].glyph = &drawEuclideanSequencerGlyph;
    rows[kinds::pattern].glyph = &drawPatternGlyph;
    rows[kinds::arpeggiator].glyph = &drawArpeggiatorGlyph;
    rows[kinds::clockUtilities].glyph = &drawClockUtilitiesGlyph;
    rows[kinds::randomNotes].glyph = &drawRandomNotesGlyph;
    rows[kinds::vuraradiz].glyph = &drawVuraradizGlyph;
}
} // namespace tessivane
