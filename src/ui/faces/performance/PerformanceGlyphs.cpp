// The performance kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// Four pads, one lit.
void drawFourPadsGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    for (const auto p : {juce::Point<float> (7, 7), {19, 7}, {7, 19}, {19, 19}})
        pen.rrect (p.x, p.y, 10, 10, 1, pen.a (p == juce::Point<float> (19, 7) ? 0xe6 : 0x66));
}

// A row of four buttons, the second pressed.
void drawButtonRowGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    for (int i = 0; i < 4; ++i)
    {
        const float x = 3.0f + 8.0f * (float)i;
        const auto fill = i == 1 ? pen.c() : pen.a (0x59);
        pen.rrect (x, 10, 6, 10, 1.5f, fill);
        pen.rect (x + 3, 23, 1, 4, fill);
    }
}

// The pad's frame with the puck's path bouncing off its walls.
void drawBouncePadGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (5, 5, 26, 26, 3, 1.5f, pen.a (0xbf));
    pen.stroke ("M 9,25 L 16,9 L 22,16", 1.5f, pen.c());
    pen.ring (21.5f, 16, 6, 6, 1.5f, pen.c());
}
} // namespace

void addPerformanceGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::pads4].glyph = &drawFourPadsGlyph;
    for (const auto kind : {kinds::gateButtons, kinds::snapshotSwitch})
        rows[(std::size_t)kind].glyph = &drawButtonRowGlyph;
    rows[kinds::bouncePad].glyph = &drawBouncePadGlyph;
}
} // namespace tessivane
