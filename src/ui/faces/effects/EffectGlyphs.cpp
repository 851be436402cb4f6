// The effect kinds' icons on their module browser tiles (ui/facekit/GlyphPen.h's 36-unit box).

#include "ui/facekit/GlyphPen.h"
#include "ui/facekit/SharedGlyphs.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/effects/EffectDisplays.h"

namespace tessivane
{
namespace
{
using glyphs::GlyphPen;

// Five taps fading to the right; `standing` puts them on a baseline, else they alternate about y 18.
void drawTaps (GlyphPen& pen, bool standing)
{
    // Both layouts share these five alphas, which step down as the bars get shorter. The loop
    // below reads one per tap, so a change to its count needs a matching entry here.
    const int alphas[] = {0xff, 0xdb, 0xb8, 0x94, 0x70};
    pen.rect (5.0f, standing ? 24.0f : 18.0f, 26.0f, 1.0f, pen.a (0x33));
    for (int i = 0; i < 5; ++i)
    {
        // Height and top move by the same 3 units per tap, so a standing bar always ends at y 24,
        // on the baseline: the first spans 8 to 24, the last 20 to 24.
        const float x = 6.2f + 5.5f * (float)i, height = 16.0f - 3.0f * (float)i;
        float top = 8.0f + 3.0f * (float)i;
        if (!standing)
        {
            // Even taps are centred above y 18 and odd ones below, by a distance that shrinks with
            // the tap: the first centre is 2.4 up, giving a top of 7.6, the second 1.95 down,
            // giving 13.45.
            const float shift = 2.4f - 0.45f * (float)i;
            top = 18.0f + (i % 2 == 0 ? -shift : shift) - height / 2.0f;
        }
        pen.rrect (x, top, 1.6f, height, 0.8f, pen.a (alphas[i]));
        // The dot is centred on the bar's top edge; 0.8 is half the bar's width.
        pen.dot (3.0f, x + 0.8f, top, pen.a (alphas[i]));
    }
}

void drawTapeEchoGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    juce::Path spools;
    for (const float cx : {10.0f, 26.0f})
    {
        // A disc of radius 7 about (cx, 18). The two discs stay 2 units apart (17 to 19), as any
        // overlap would be cut out by the even-odd fill.
        spools.addEllipse (cx - 7.0f, 11.0f, 14.0f, 14.0f);
        for (const auto offset :
             {juce::Point<float> (0.0f, -3.4f), juce::Point<float> (2.94f, 1.7f), juce::Point<float> (-2.94f, 1.7f)})
            spools.addEllipse (cx + offset.x - 1.8f, 18.0f + offset.y - 1.8f, 3.6f, 3.6f);
    }
    // With even-odd filling, the three small circles inside each disc become holes. They reach at
    // most 5.2 from the centre, so they stay within the disc's radius of 7.
    spools.setUsingNonZeroWinding (false);
    pen.fill (spools, pen.c());
}

void drawCassetteGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    // Nothing is drawn with this pen, but the face below is placed without adding `origin`, so it
    // relies on the pen's construction to set up `g`.
    GlyphPen pen (g, colour, origin);
    // The cassette's own face, ferric tape, scaled from 240 x 151 to the square's width.
    const auto height = 32.0f * 151.0f / 240.0f;
    // The height is about 20.1, so the face starts near y 7.9 and is centred in the box. A null
    // cache keeps the tile from taking one of the slots that shown cassettes share, and 0.29 is
    // the resting tape position. `colour` is not passed on, so the face keeps its own colours.
    paintCassetteDisplay (g, 1, nullptr, {2.0f, 2.0f + (32.0f - height) / 2.0f}, {32.0f, height}, 0.29f);
}

void drawTapEchoGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    drawTaps (pen, false);
}

void drawBbdEchoGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    drawTaps (pen, true);
}

void drawWaveshaperGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (5, 18, 26, 1, pen.a (0x2e));
    pen.rect (18, 7, 1, 22, pen.a (0x2e));
    // The curve is point-symmetric about (18, 18), where the axes meet; move its control points in
    // pairs to keep it so.
    pen.stroke ("M 5,26 C 14,26 13,24 18,18 C 23,12 22,10 31,10", 1.8f, pen.c());
}

void drawPhaserGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 7.56f), 1.5f, pen.a (0x66));
    // Same box and height as the faint trace, set apart by the two extra arguments; drawn second
    // so that it stays on top.
    pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 7.56f, 1.0f, 0.25f), 1.5f, pen.c());
}

void drawDecimatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 9.24f), 1.0f, pen.a (0x33));
    // Six steps of 26/6 units, about 4.33, span the same 5 to 31 as the faint sine behind them.
    pen.stroke ("M 5,25 L 9.33,25 L 9.33,17 L 13.67,17 L 13.67,10 L 18,10 L 18,17 L 22.33,17 L 22.33,25 L 26.67,25 "
                "L 26.67,19 L 31,19",
                1.6f, pen.c());
}

void drawRingModulatorGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // The three leads stop at the ring's bounds (10 and 26), so they do not run into the cross
    // inside it.
    pen.line (5, 18, 10, 18, 1.4f, pen.a (0x80));
    pen.line (26, 18, 31, 18, 1.4f, pen.a (0x80));
    pen.line (18, 26, 18, 31, 1.4f, pen.a (0x80));
    pen.ring (10, 10, 16, 16, 1.5f, pen.c());
    pen.stroke ("M 15,15 L 21,21 M 15,21 L 21,15", 1.5f, pen.c());
    pen.dot (2.6f, 5, 18, pen.c());
    pen.dot (2.6f, 18, 31, pen.c());
}

void drawFlangerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 4,10 L 9,10 C 11.5,10 11,26 13,26 C 15,26 14.5,10 17,10 L 23,10 C 25.5,10 25,26 27,26 "
                "C 29,26 28.5,10 31,10 L 32,10",
                1.3f, pen.a (0x4c));
    // The same two dips as the faint trace, moved 4 units left. The flat ends differ in length so
    // that both traces still run from 4 to 32.
    pen.stroke ("M 4,10 L 5,10 C 7.5,10 7,26 9,26 C 11,26 10.5,10 13,10 L 19,10 C 21.5,10 21,26 23,26 "
                "C 25,26 24.5,10 27,10 L 32,10",
                1.7f, pen.c());
}

void drawDiodeGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 13,10 L 24,18 L 13,26 Z", 1.6f, pen.c());
    pen.line (24, 10, 24, 26, 1.6f, pen.c());
    pen.line (5, 18, 13, 18, 1.6f, pen.c());
    pen.line (24, 18, 31, 18, 1.6f, pen.c());
}

void drawChorusGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.stroke ("M 5,14 C 10,14 11,26 17,26 C 23,26 24,14 31,14", 1.6f, pen.a (0x73));
    // The faint curve mirrored about y 18: 14 becomes 22 and 26 becomes 10.
    pen.stroke ("M 5,22 C 10,22 11,10 17,10 C 23,10 24,22 31,22", 2.1f, pen.c());
}

void drawFrequencyShifterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    auto spectrum = GlyphPen::svg ("M 5,21 C 7,21 7.5,15 9.5,15 C 11.5,15 11.5,21 13,21 C 15,21 15,7 18,7 "
                                   "C 21,7 21,21 23,21 C 24.5,21 24.5,12 26.5,12 C 28.5,12 29,21 31,21");
    // The fill uses a closed copy, while the stroke below uses the open path, so no outline is
    // drawn along the bottom at y 21.
    auto closed = spectrum;
    closed.closeSubPath();
    pen.fill (closed, pen.a (0x2e));
    pen.stroke (spectrum, 1.8f, pen.c());
    pen.stroke ("M 6,28 L 30,28 M 9.5,24.5 L 6,28 L 9.5,31.5 M 26.5,24.5 L 30,28 L 26.5,31.5", 1.6f, pen.a (0xd9));
}

void drawPitchShifterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.fill ("M 9.9,21.2 C 12.8,20.3 15.6,21.2 16.3,23.1 C 16.9,25.1 15,27.4 12.1,28.3 C 9.2,29.2 6.4,28.3 5.7,26.4 "
              "C 5.1,24.4 7,22.1 9.9,21.2 Z",
              pen.c());
    // The stem starts at y 24, inside the note's head, so the two join without a gap.
    pen.stroke ("M 15.5,24 L 15.5,7.5 C 17.5,11 22.5,10.5 22,16", 2.0f, pen.c());
    pen.stroke ("M 28,8.5 L 28,27.5 M 24.5,12 L 28,8.5 L 31.5,12 M 24.5,24 L 28,27.5 L 31.5,24", 1.6f, pen.a (0xd9));
}

void drawPitchRelayGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    const float first[] = {5, 11, 7, 3};
    for (int i = 0; i < 4; ++i)
    {
        // The lower row repeats the upper one at 0.8 of its height, 10 units to the right. The
        // tallest pair spans 6.5 to 17.5 and 19.6 to 28.4, so the rows never touch although they
        // overlap in x.
        const float h1 = first[i], h2 = 0.8f * first[i];
        // The upper row has a fixed colour; the lower one follows the module's.
        pen.rrect (5.0f + 4.0f * (float)i, 12.0f - h1 / 2.0f, 2.5f, h1, 1.0f, juce::Colour (0xff91dfcf));
        pen.rrect (15.0f + 4.0f * (float)i, 24.0f - h2 / 2.0f, 2.5f, h2, 1.0f, pen.c());
    }
}

void drawLimiterGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rect (4, 12, 28, 1, pen.a (0x4c));
    // The knee's control point (21, 12) is where the 45 degree slope meets the ceiling line, so
    // the curve joins both without a corner.
    pen.stroke ("M 5,28 L 19,14 Q 21,12 24,12 L 32,12", 1.8f, pen.c());
}

void drawEnvelopeFollowerGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // A sine rise up to t 0.2, then a squared fall to 0 at t 1. Both pieces give 1 at 0.2, so
    // there is no jump; t 0.6 gives 0.25.
    const auto envelope = [] (float t) {
        return t < 0.2f ? std::sin (juce::MathConstants<float>::halfPi * t / 0.2f) : std::pow ((1.0f - t) / 0.8f, 2.0f);
    };
    // Three sine cycles about y 20, scaled by the envelope.
    pen.stroke (GlyphPen::polyline (64,
                                    [&] (float t)
                                    {
                                        return juce::Point<float> (
                                            5.0f + 26.0f * t,
                                            20.0f - 11.0f * envelope (t) *
                                                        std::sin (6.0f * juce::MathConstants<float>::pi * t));
                                    }),
                1.0f, pen.a (0x73));
    // The envelope without the sine, on the same baseline and scale, so it bounds the wave from
    // above: at t 0.6 it lies at y 17.25.
    pen.stroke (GlyphPen::polyline (64, [&] (float t)
                                    { return juce::Point<float> (5.0f + 26.0f * t, 20.0f - 11.0f * envelope (t)); }),
                1.7f, pen.c());
}

void drawFeedbackDelayGlyph (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    pen.rrectOutline (13, 8, 10, 10, 2, 1.5f, pen.c());
    pen.line (5, 13, 13, 13, 1.5f, pen.c());
    // The loop leaves the box at its right middle, passes beneath it and ends in an arrowhead at
    // (6, 21), pointing up towards the input line.
    pen.stroke ("M 23,13 L 26,13 C 34,13 34,27 26,27 L 12,27 Q 6,27 6,21 M 3,24 L 6,21 L 9,24", 1.5f, pen.a (0xd9));
}
} // namespace

// Sets just the glyph of each row. It has to run after addEffectFaceRows, which assigns whole rows
// and would reset a glyph set earlier.
void addEffectGlyphs (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::tapeEcho].glyph = &drawTapeEchoGlyph;
    rows[kinds::cassette].glyph = &drawCassetteGlyph;
    rows[kinds::tapEcho].glyph = &drawTapEchoGlyph;
    // These two kinds share the standing taps; tapEcho has the alternating ones.
    for (const auto kind : {kinds::bbdEcho, kinds::digitalDelay})
        rows[(std::size_t)kind].glyph = &drawBbdEchoGlyph;
    rows[kinds::waveshaper].glyph = &drawWaveshaperGlyph;
    rows[kinds::phaser].glyph = &drawPhaserGlyph;
    rows[kinds::decimator].glyph = &drawDecimatorGlyph;
    rows[kinds::ringModulator].glyph = &drawRingModulatorGlyph;
    rows[kinds::flanger].glyph = &drawFlangerGlyph;
    rows[kinds::diode].glyph = &drawDiodeGlyph;
    rows[kinds::chorus].glyph = &drawChorusGlyph;
    rows[kinds::frequencyShifter].glyph = &drawFrequencyShifterGlyph;
    rows[kinds::pitchShifter].glyph = &drawPitchShifterGlyph;
    rows[kinds::pitchRelay].glyph = &drawPitchRelayGlyph;
    rows[kinds::limiter].glyph = &drawLimiterGlyph;
    rows[kinds::envelopeFollower].glyph = &drawEnvelopeFollowerGlyph;
    rows[kinds::feedbackDelay].glyph = &drawFeedbackDelayGlyph;
    rows[kinds::granularFx].glyph = &glyphs::drawGrainsGlyph;
}
} // namespace tessivane
