// The MIDI kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// dy shifts the whole drawing so that other icons can reuse it with room below.
void keyboard (GlyphPen& pen, float dy)
{
    pen.rrect (5, 9 + dy, 26, 19, 2, pen.a (0x1f));
    pen.rrectOutline (5, 9 + dy, 26, 19, 2, 1.3f, pen.c());
    for (const float x : {10.0f, 15.0f, 21.0f, 26.0f})
        pen.rect (x, 10 + dy, 1, 17, pen.c());
    // Drawn after the separators, so each black key covers the top of one: the key from 9 to 11.8
    // hides the line at 10. The line at 21 has none, like the step from E to F.
    for (const float x : {9.0f, 14.2f, 24.6f})
        pen.rrect (x, 9 + dy, 2.8f, 10, 0.6f, pen.c());
}

void drawMidiInGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    keyboard (pen, 0.0f);
}

void drawMidiOutGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Raised by 5, the case ends at y = 23, which leaves the arrow its space from 25 to 33.
    keyboard (pen, -5.0f);
    pen.stroke ("M 9,29 L 27,29 M 23,25 L 27,29 L 23,33", 1.6f, pen.c());
}

void drawMidiRangeGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Two square brackets enclose a smaller keyboard to mark a limited span of keys.
    pen.stroke ("M 7,7 L 4,7 L 4,30 L 7,30 M 29,7 L 32,7 L 32,30 L 29,30", 1.5f, pen.c());
    pen.rrect (8, 12, 20, 17, 1.5f, pen.a (0x1a));
    pen.rrectOutline (8, 12, 20, 17, 1.5f, 1.2f, pen.c());
    for (const float x : {12.0f, 16.0f, 20.0f, 24.0f})
        pen.line (x, 13, x, 28, 0.9f, pen.a (0xa6));
    for (const float x : {10.8f, 14.8f, 22.8f})
        pen.rrect (x, 12, 2.4f, 8.5f, 0.6f, pen.c());
}

void drawMidiTransposeGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Both note heads go into one path and are filled together; the stems in the stroke below
    // start at their right edges, x = 14 and x = 29.
    pen.fill (
        []
        {
            juce::Path heads;
            heads.addEllipse (7, 24, 7, 5);
            heads.addEllipse (22, 8, 7, 5);
            return heads;
        }(),
        pen.c());
    pen.stroke ("M 14,26 L 14,13 M 29,10 L 29,3 M 16,21 L 23,14 M 18,14 L 23,14 L 23,19", 1.5f, pen.c());
}
} // namespace

void addMidiGlyphs (FaceRowTable::Rows& rows) noexcept
{
    // MPE Controls shares MIDI In's icon. Only the glyph field of a row is assigned, so what else
    // the row holds stays.
    for (const auto kind : {kinds::midiIn, kinds::mpeControls})
        rows[(std::size_t)kind].glyph = &drawMidiInGlyph;
    rows[kinds::midiOut].glyph = &drawMidiOutGlyph;
    rows[kinds::midiRange].glyph = &drawMidiRangeGlyph;
    rows[kinds::midiTranspose].glyph = &drawMidiTransposeGlyph;
}
} // namespace tessivane
