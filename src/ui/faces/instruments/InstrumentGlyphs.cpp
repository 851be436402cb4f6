// The test equipment kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;
using juce::Colour;

// Draws one scale mark as a straight line between two radii about (cx, cy). The angle is in
// radians, clockwise from the top.
void tick (GlyphPen& pen, float cx, float cy, float inner, float outer, float angle, float width, Colour colour)
{
    pen.line (cx + inner * std::sin (angle), cy - inner * std::cos (angle), cx + outer * std::sin (angle),
              cy - outer * std::cos (angle), width, colour);
}

// Approximates an arc by a polyline, with `t` moving the angle linearly from `fromAngle` to
// `toAngle`. From -1 to 1 the arc is symmetrical about the top.
void dial (GlyphPen& pen, float cx, float cy, float radius, float fromAngle, float toAngle, float width, Colour colour)
{
    pen.stroke (GlyphPen::polyline (40,
                                    [=] (float t)
                                    {
                                        const float angle = fromAngle + (toAngle - fromAngle) * t;
                                        return juce::Point<float> (cx + radius * std::sin (angle),
                                                                   cy - radius * std::cos (angle));
                                    }),
                width, colour);
}

// The panel meter that three kinds share as their icon. Pivot (18, 25) is repeated in the arc, the
// marks, the needle and the hub, so moving the meter means changing all four.
void instrumentPanel (GlyphPen& pen)
{
    pen.rrect (5, 8, 26, 21, 3, pen.a (0x1a));
    pen.rrectOutline (5, 8, 26, 21, 3, 1.1f, pen.a (0xa6));
    dial (pen, 18, 25, 10, -1.0f, 1.0f, 0.8f, pen.a (0x66));
    for (const float angle : {-0.8f, 0.0f, 0.8f})
        tick (pen, 18, 25, 8, 10, angle, 0.8f, pen.a (0x66));
    // The needle leans right and is about 12 long, so its tip passes the arc of radius 10. The hub
    // comes after it to cover the needle's lower end.
    pen.line (18, 25, 23, 14, 1.5f, pen.c());
    pen.dot (3, 18, 25, pen.c());
}

// Everything is centred on (18, 19). The rings are given by their box, so a ring 26 wide starts at
// 18 - 13 = 5 and 19 - 13 = 6.
void meterDial (GlyphPen& pen)
{
    pen.dot (26, 18, 19, pen.a (0x14));
    pen.ring (5, 6, 26, 26, 1.3f, pen.a (0xa6));
    pen.ring (7, 8, 22, 22, 0.8f, pen.a (0x59));
    for (int i = 0; i < 17; ++i)
    {
        // Seventeen marks span 1.65 pi evenly about the top: i = 0 lies at -0.825 pi, i = 8 at 0
        // and i = 16 at +0.825 pi.
        const float angle =
            -0.825f * juce::MathConstants<float>::pi + 1.65f * juce::MathConstants<float>::pi * (float)i / 16.0f;
        // Marks 0, 4, 8, 12 and 16 are heavier, which puts one at both ends and one at the top.
        const bool major = i % 4 == 0;
        tick (pen, 18, 19, 8.5f, 11.5f, angle, major ? 1.1f : 0.8f, pen.a (major ? 0xe6 : 0x80));
    }
    juce::Path knob;
    for (int i = 0; i < 80; ++i)
    {
        const float theta = juce::MathConstants<float>::twoPi * (float)i / 80.0f;
        // The knob's edge is a circle with ten shallow lobes, its radius running between 5.05 and
        // 5.75. Eighty points give eight to a lobe, enough for a smooth curve at icon size.
        const float r = 5.4f + 0.35f * std::cos (10.0f * theta);
        const juce::Point<float> p (18.0f + r * std::sin (theta), 19.0f - r * std::cos (theta));
        if (i == 0)
            knob.startNewSubPath (p);
        else
            knob.lineTo (p);
    }
    knob.closeSubPath();
    pen.fill (knob, pen.a (0x26));
    pen.stroke (knob, 1.3f, pen.c());
    pen.ring (14.5f, 15.5f, 7, 7, 0.8f, pen.a (0x73));
    // The index window overlaps the top of the scale, so it is drawn after the marks and the knob,
    // with its line on top.
    pen.rrectOutline (16, 3, 4, 9, 1, 1, pen.a (0xbf));
    pen.stroke ("M 18,5 L 18,10", 1.2f, pen.c());
}

void drawTrioGenerator203Glyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.ring (6, 10, 19, 19, 1.1f, pen.a (0xa6));
    // Five marks, 67.5 degrees apart, cover 270 degrees and leave the gap at the bottom. They are
    // converted because `tick` takes radians.
    for (const float degrees : {-135.0f, -67.5f, 0.0f, 67.5f, 135.0f})
        tick (pen, 15.5f, 19.5f, 7.0f, 8.5f, juce::degreesToRadians (degrees), 0.9f, pen.a (0xa6));
    pen.line (15.5f, 19.5f, 20, 15, 1.6f, pen.c());
    pen.dot (2.8f, 15.5f, 19.5f, pen.c());
    for (const float y : {10.0f, 17.0f, 24.0f})
        pen.rrect (28, y, 3, 4, 0.8f, pen.c());
}

void drawAnalyzer2107Glyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    meterDial (pen);
}

void drawScope2Glyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.ring (6, 6, 24, 24, 1.4f, pen.a (0x99));
    // The clip to the round screen lasts until this object goes out of scope at the end of the
    // function. The outer ring is drawn before it, as it lies outside the clipped ellipse and
    // would be cut away.
    juce::Graphics::ScopedSaveState clipped (pen.g);
    juce::Path screen;
    screen.addEllipse (7, 7, 22, 22);
    pen.g.reduceClipRegion (screen);
    pen.rect (7, 18, 22, 1, pen.a (0x2e));
    pen.rect (18, 7, 1, 22, pen.a (0x2e));
    pen.stroke (GlyphPen::sine (7, 22, 18, 5.88f), 1.5f, pen.c());
}

void drawNoiseGenerator1405Glyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    instrumentPanel (pen);
}

void drawVisualizerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (3, 7, 30, 22, 3, 1, pen.c());
    pen.stroke (GlyphPen::sine (5, 26, 13, 2.52f), 1, pen.a (0xe6));
    pen.stroke (GlyphPen::sine (5, 26, 18, 2.52f), 1, pen.a (0xe6));
    pen.stroke (GlyphPen::sine (5, 26, 23, 2.52f, 2.0f), 1, pen.a (0xe6));
}

// The meter inside the case repeats the shared panel's layout at a smaller size, with its pivot at
// (18, 24). Here the needle is about 8.3 long and stays inside the arc of radius 9.
void drawGeigerCounterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 12,9 L 12,6 Q 12,4 14,4 L 22,4 Q 24,4 24,6 L 24,9", 1.4f, pen.a (0xa6));
    pen.rrectOutline (6, 9, 24, 23, 3, 1.4f, pen.a (0xa6));
    dial (pen, 18, 24, 9, -1.0f, 1.0f, 1.0f, pen.a (0x73));
    for (const float angle : {-0.8f, 0.0f, 0.8f})
        tick (pen, 18, 24, 7.5f, 9.5f, angle, 1.0f, pen.a (0x73));
    pen.stroke ("M 18,24 L 21.5,16.5", 1.5f, pen.c());
    pen.dot (2.4f, 18, 24, pen.c());
    pen.ring (10.5f, 26.5f, 3, 3, 1.1f, pen.a (0xa6));
    pen.stroke ("M 21,27 L 25,27 M 21,29.5 L 25,29.5", 1.0f, pen.a (0xa6));
}
} // namespace

// Sets just the `glyph` entry of the rows named here and leaves their other fields alone, so it
// can run alongside code that fills the rest of a row. Kinds with the same look share one
// function.
void addInstrumentGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::trioGenerator203].glyph = &drawTrioGenerator203Glyph;
    for (const auto kind : {kinds::analyzer2107, kinds::sineRandom1024})
        rows[(std::size_t)kind].glyph = &drawAnalyzer2107Glyph;
    rows[kinds::scope2].glyph = &drawScope2Glyph;
    for (const auto kind : {kinds::noiseGenerator1405, kinds::waveAnalyzer3581a, kinds::lockIn124a})
        rows[(std::size_t)kind].glyph = &drawNoiseGenerator1405Glyph;
    rows[kinds::visualizer].glyph = &drawVisualizerGlyph;
    rows[kinds::geigerCounter].glyph = &drawGeigerCounterGlyph;
}
} // namespace tessivane
