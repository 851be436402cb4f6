// The sample kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/SharedGlyphs.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

void drawSamplePlayerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (5, 7, 26, 22, 2, 1, pen.a (0x80));
    const float heights[] = {5, 10, 14, 9, 6, 3};
    // Bars are centred on y 17 and spaced 3 units apart. The last ends at 23.75, just short of the
    // play triangle's edge at 24.
    for (int i = 0; i < 6; ++i)
        pen.rrect (8.0f + 3.0f * (float)i - 0.75f, 17.0f - heights[i] / 2.0f, 1.5f, heights[i], 0.7f,
                   pen.a (i < 4 ? 0xe6 : 0x73));
    pen.fill ("M 24,21 L 24,27 L 29,24 Z", pen.c());
}
} // namespace

// Sets only the glyph of each row. addSampleFaceRows assigns these rows whole, which would clear
// the glyphs again, so it has to run before this.
void addSampleGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::samplePlayer].glyph = &drawSamplePlayerGlyph;
    rows[kinds::granularOscillator].glyph = &glyphs::drawGrainsGlyph;
}
} // namespace tessivane
