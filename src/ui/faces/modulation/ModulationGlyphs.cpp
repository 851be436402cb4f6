// The modulation kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/SharedGlyphs.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

void drawAdvancedLfoGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The wave is symmetric about the box centre 18,18: the crest at 13,10 mirrors the trough at
    // 23,26.
    pen.areaUnder (GlyphPen::svg ("M 5,21 C 9,21 8,10 13,10 C 20,10 16,26 23,26 C 28,26 27,15 31,15"), 18.0f, 1.6f);
}

void drawRandomGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Restores the graphics state on return, so the tilt of about 9 degrees does not reach later
    // drawing.
    juce::Graphics::ScopedSaveState turned (pen.g);
    pen.g.addTransform (juce::AffineTransform::rotation (-0.16f, 18.0f, 18.0f));
    pen.rrectOutline (9, 9, 18, 18, 3, 1.5f, pen.c());
    // The middle dot sits on the pivot of the tilt; the first entry names the type for the whole
    // list.
    for (const auto p : {juce::Point<float> (13, 13), {13, 23}, {23, 13}, {23, 23}, {18, 18}})
        pen.dot (2.4f, p.x, p.y, pen.c());
}

void drawSlopePairGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The fainter contour comes first so the full-strength one lies over it.
    pen.stroke ("M 5,27 L 15,27 Q 18,15 23,13 L 31,27", 1.5f, pen.a (0x73));
    pen.stroke ("M 5,23 L 12,9 Q 15,10 20,23 L 31,23", 1.5f, pen.c());
}

void drawSampleHoldGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 5,11 L 13,11 L 13,22 L 23,22 L 23,15 L 31,15", 1.7f, pen.c());
    for (const auto p : {juce::Point<float> (5, 11), {13, 22}, {23, 15}})
        pen.dot (3.6f, p.x, p.y, pen.c());
    // The pulses fall at x = 13 and 23, exactly where the line above changes level, so both paths
    // must be moved together.
    pen.stroke ("M 5,31 L 11,31 L 11,27 L 13,27 L 13,31 L 21,31 L 21,27 L 23,27 L 23,31 L 31,31", 1.1f, pen.a (0x80));
}
} // namespace

// Sets only the icon. It has to run after addModulationFaceRows, whose whole-row assignments would
// clear it again.
void addModulationGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::advancedLfo].glyph = &drawAdvancedLfoGlyph;
    rows[kinds::random].glyph = &drawRandomGlyph;
    rows[kinds::slopePair].glyph = &drawSlopePairGlyph;
    rows[kinds::sampleHold].glyph = &drawSampleHoldGlyph;
    rows[kinds::lfo].glyph = &glyphs::drawSineGlyph;
}
} // namespace tessivane
