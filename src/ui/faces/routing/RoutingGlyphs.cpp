// The routing kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/hosting/HostPanel.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;
using juce::Colour;

void drawHostGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The Host module's own picture, as its hosting dialogs show it.
    drawHostModuleGlyph (g, pen.c(), Colour (0xff1d232b), {});
}

void drawMixerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The two input curves run into the ring's left side. The ring's box starts at 15,12 and is 12
    // wide, so its centre is 21,18, where the two lines of the plus cross.
    pen.stroke ("M 5,10 C 12,10 11,16 16,16 M 5,26 C 12,26 11,20 16,20", 1.5f, pen.a (0xa6));
    pen.ring (15, 12, 12, 12, 1.3f, pen.c());
    pen.line (18, 18, 24, 18, 1.3f, pen.c());
    pen.line (21, 15, 21, 21, 1.3f, pen.c());
    pen.line (27, 18, 32, 18, 1.4f, pen.c());
}

void drawAudioOutputGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Listed from the bottom up. A segment is lit when its y is at least the column's threshold,
    // and y grows downwards: 14 lights four in the left column, 18 lights three in the right one.
    const float ys[] = {26, 22, 18, 14, 10};
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < 5; ++i)
        {
            const bool lit = ys[i] >= (column == 0 ? 14.0f : 18.0f);
            pen.rrect (column == 0 ? 6.0f : 13.0f, ys[i], 4.5f, 2.8f, 0.6f, pen.a (lit ? 0xe6 : 0x26));
        }
    pen.stroke ("M 23,18 L 31,18 M 27,14 L 31,18 L 27,22", 1.5f, pen.c());
}

void drawAdvancedMixerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // xs holds the centre of each fader track and caps the top of its cap, paired by index; a cap
    // 4.4 wide therefore starts 2.2 left of the track.
    const float xs[] = {7.5f, 14.5f, 21.5f, 28.5f}, caps[] = {13, 21, 16, 10};
    for (int i = 0; i < 4; ++i)
    {
        pen.line (xs[i], 7, xs[i], 29, 1, pen.a (0x59));
        pen.rrect (xs[i] - 2.2f, caps[i], 4.4f, 3.5f, 1, pen.c());
    }
}

void drawCvMixerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 25,9 L 14,9 L 22,18 L 14,27 L 25,27", 1.7f, pen.c());
    pen.line (5, 12, 10, 12, 1.2f, pen.a (0xa6));
    pen.line (7.5f, 9.5f, 7.5f, 14.5f, 1.2f, pen.a (0xa6));
    pen.line (5, 24, 10, 24, 1.2f, pen.a (0xa6));
    pen.line (26, 18, 31, 18, 1.3f, pen.a (0xa6));
}

void drawXyMixerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (6, 6, 24, 24, 2, 1, pen.a (0x66));
    pen.rect (7, 18, 22, 1, pen.a (0x2e));
    pen.rect (18, 7, 1, 22, pen.a (0x2e));
    // The first point must name its type: the bare braces after it give the compiler nothing to
    // deduce the list's element type from.
    for (const auto p : {juce::Point<float> (8.5f, 8.5f), {8.5f, 27.5f}, {27.5f, 8.5f}, {27.5f, 27.5f}})
        pen.dot (2, p.x, p.y, pen.a (0x99));
    // The ring's box puts its centre at 18.5 + 3.5 and 10.5 + 3.5, the 22,14 of the dot below, so
    // both must move together.
    pen.ring (18.5f, 10.5f, 7, 7, 0.8f, pen.a (0x4c));
    pen.dot (4, 22, 14, pen.c());
}

void drawSequentialSwitchGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    for (const float x : {7.5f, 14.5f, 21.5f, 28.5f})
        pen.dot (3, x, 8.5f, pen.c());
    // The arm runs from the lower dot towards the second of the four upper ones and ends just
    // below it.
    pen.line (18, 28, 14, 11, 1.5f, pen.c());
    pen.dot (3, 18, 28.5f, pen.c());
}

void drawSidechainInputGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrect (18, 5, 10, 13, 2, pen.a (0x1a));
    pen.rrectOutline (18, 5, 10, 13, 2, 1.3f, pen.a (0x8c));
    pen.stroke ("M 4,11.5 L 7,11.5 L 9,8.5 L 12,14.5 L 14,11.5 L 18,11.5 M 28,11.5 L 32,11.5", 1.4f, pen.a (0x8c));
    // The side signal has the full colour and its arrow tip at 23,19, just under the middle of the
    // box, which spans x 18..28 and ends at y 18. The main signal passes through the box in a
    // fainter shade.
    pen.stroke ("M 4,27 L 7,27 L 9,23 L 12,31 L 14,27 L 20,27 Q 23,27 23,24 L 23,19 M 20,22 L 23,19 L 26,22", 1.7f,
                pen.c());
}
} // namespace

void addRoutingGlyphs (FaceRowTable::Rows& rows) noexcept
{
    // Kinds not named in this function keep whatever glyph their row already has.
    rows[kinds::host].glyph = &drawHostGlyph;
    for (const auto kind : {kinds::mixer, kinds::passiveMixer})
        rows[(std::size_t)kind].glyph = &drawMixerGlyph;
    for (const auto kind : {kinds::audioOutput, kinds::audioMultiOut})
        rows[(std::size_t)kind].glyph = &drawAudioOutputGlyph;
    rows[kinds::advancedMixer].glyph = &drawAdvancedMixerGlyph;
    rows[kinds::cvMixer].glyph = &drawCvMixerGlyph;
    rows[kinds::xyMixer].glyph = &drawXyMixerGlyph;
    rows[kinds::sequentialSwitch].glyph = &drawSequentialSwitchGlyph;
    rows[kinds::sidechainInput].glyph = &drawSidechainInputGlyph;
}
} // namespace tessivane
