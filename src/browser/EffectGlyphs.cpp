/*
 * Paints the icons of the effect kinds, each from fixed coordinates in the 36-unit box shared by
 * the glyph tables. drawEffectGlyph makes one GlyphPen from the graphics context, colour and
 * origin, and a switch on the kind sends it the shapes; later shapes lie over earlier ones, so
 * faint parts mostly come first. Echo kinds share drawTaps, and the spring icon gets its two coils
 * from springCoil. The result tells ModuleBrowser::drawGlyph whether to stop: true after a drawn
 * icon, false for a kind without a case, which then goes on to drawModuleGlyph.
 */
#include "facekit/GlyphPen.h"
#include "browser/ModuleGlyphs.h"

namespace tessivane::glyphs
{
namespace
{
// Five taps fading to the right; `standing` puts them on a baseline, else they alternate about y 18.
void drawTaps (GlyphPen& pen, bool standing)
{
    // The strengths drop in near-equal steps from 255 to 112, one entry per tap. The loop indexes
    // this array, so its length and the loop's bound must change together.
    const int alphas[] = {0xff, 0xdb, 0xb8, 0x94, 0x70};
    pen.rect (5.0f, standing ? 24.0f : 18.0f, 26.0f, 1.0f, pen.a (0x33));
    for (int i = 0; i < 5; ++i)
    {
        // Bars start at x 6.2, 11.7, 17.2, 22.7 and 28.2, so the last ends at 29.8, within the
        // line from 5 to 31. Heights shrink 16, 13, 10, 7, 4 while the tops sink by the same 3,
        // which keeps every standing bar's foot at y 24.
        const float x = 6.2f + 5.5f * (float)i, height = 16.0f - 3.0f * (float)i;
        float top = 8.0f + 3.0f * (float)i;
        if (!standing)
        {
            // Even taps have their middle above y 18 and odd ones below it, by less each time: tap
            // 0 is centred at 18 - 2.4 = 15.6 with its top at 7.6, tap 1 at 18 + 1.95 = 19.95 with
            // its top at 13.45.
            const float shift = 2.4f - 0.45f * (float)i;
            top = 18.0f + (i % 2 == 0 ? -shift : shift) - height / 2.0f;
        }
        pen.rrect (x, top, 1.6f, height, 0.8f, pen.a (alphas[i]));
        // The first argument is a diameter; adding half the bar's width of 1.6 to x centres the
        // head on the bar.
        pen.dot (3.0f, x + 0.8f, top, pen.a (alphas[i]));
    }
}

// Builds one spring lying along y0 between the posts at x 7 and 29. The sine and cosine make five
// turns while x advances by 18; the cosine part pulls the line backwards during part of each turn,
// which gives loops instead of a plain wave.
juce::Path springCoil (float y0)
{
    auto coil = GlyphPen::polyline (
        100,
        [y0] (float t)
        {
            return juce::Point<float> (9.0f + 18.0f * t - 1.5f * std::cos (10.0f * juce::MathConstants<float>::pi * t),
                                       y0 + 2.5f * std::sin (10.0f * juce::MathConstants<float>::pi * t));
        });
    juce::Path path;
    path.startNewSubPath (7.0f, y0);
    path.addPath (coil);
    // The coil ends at x 9 + 18 - 1.5 = 25.5, and this line goes on from that point to the right
    // post, so it has to follow addPath.
    path.lineTo (29.0f, y0);
    return path;
}
} // namespace

bool drawEffectGlyph (juce::Graphics& g, Kind kind, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Each case draws one effect kind's own browser glyph.
    switch (kind)
    {
        case kinds::tapEcho:
            drawTaps (pen, false);
            break;
        case kinds::bbdEcho:
        case kinds::digitalDelay:
            drawTaps (pen, true);
            break;
        case kinds::waveshaper:
            // The two thin bars are axes crossing near (18, 18), the point where the two halves of
            // the curve join.
            pen.rect (5, 18, 26, 1, pen.a (0x2e));
            pen.rect (18, 7, 1, 22, pen.a (0x2e));
            pen.stroke ("M 5,26 C 14,26 13,24 18,18 C 23,12 22,10 31,10", 1.8f, pen.c());
            break;
        case kinds::phaser:
            pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 7.56f), 1.5f, pen.a (0x66));
            pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 7.56f, 1.0f, 0.25f), 1.5f, pen.c());
            break;
        case kinds::decimator:
            pen.stroke (GlyphPen::sine (5.0f, 26.0f, 18.0f, 9.24f), 1.0f, pen.a (0x33));
            // Six equal treads of 26 / 6, about 4.33 units each, follow the faint sine behind them
            // in coarse levels.
            pen.stroke (
                "M 5,25 L 9.33,25 L 9.33,17 L 13.67,17 L 13.67,10 L 18,10 L 18,17 L 22.33,17 L 22.33,25 L 26.67,25 "
                "L 26.67,19 L 31,19",
                1.6f, pen.c());
            break;
        case kinds::diffuser:
            pen.stroke ("M 7,18 C 17,18 16,8 25,8", 1.4f, pen.a (0x80));
            pen.dot (3.2f, 28, 8, pen.a (0x80));
            pen.stroke ("M 7,18 C 17,18 16,18 28,18", 1.4f, pen.a (0xe6));
            pen.dot (3.2f, 31, 18, pen.a (0xe6));
            pen.stroke ("M 7,18 C 17,18 16,28 25,28", 1.4f, pen.a (0x80));
            pen.dot (3.2f, 28, 28, pen.a (0x80));
            // The source dot comes last so that it covers the place where all three branches
            // start.
            pen.dot (5.0f, 7, 18, pen.c());
            break;
        case kinds::ringModulator:
            // The stubs stop on the circle's edge: it is centred at (18, 18) with radius 8, so it
            // meets them at x 10, x 26 and y 26.
            pen.line (5, 18, 10, 18, 1.4f, pen.a (0x80));
            pen.line (26, 18, 31, 18, 1.4f, pen.a (0x80));
            pen.line (18, 26, 18, 31, 1.4f, pen.a (0x80));
            pen.ring (10, 10, 16, 16, 1.5f, pen.c());
            pen.stroke ("M 15,15 L 21,21 M 15,21 L 21,15", 1.5f, pen.c());
            pen.dot (2.6f, 5, 18, pen.c());
            pen.dot (2.6f, 18, 31, pen.c());
            break;
        case kinds::resonator:
            pen.stroke ("M 12,7 L 12,19 C 12,27 24,27 24,19 L 24,7 M 18,25 L 18,31", 1.7f, pen.c());
            pen.stroke ("M 7,10 C 3,13 3,18 7,21 M 29,10 C 33,13 33,18 29,21", 1.2f, pen.a (0x8c));
            break;
        case kinds::flanger:
            pen.stroke ("M 4,10 L 9,10 C 11.5,10 11,26 13,26 C 15,26 14.5,10 17,10 L 23,10 C 25.5,10 25,26 27,26 "
                        "C 29,26 28.5,10 31,10 L 32,10",
                        1.3f, pen.a (0x4c));
            // The same two dips as in the faint curve, moved 4 units left. Only the ends stay at x
            // 4 and 32, so the flat parts there differ in length.
            pen.stroke ("M 4,10 L 5,10 C 7.5,10 7,26 9,26 C 11,26 10.5,10 13,10 L 19,10 C 21.5,10 21,26 23,26 "
                        "C 25,26 24.5,10 27,10 L 32,10",
                        1.7f, pen.c());
            break;
        case kinds::springReverb:
            pen.rrectOutline (4, 8, 28, 20, 3, 1, pen.a (0x73));
            pen.line (7, 11, 7, 25, 1.2f, pen.a (0x73));
            pen.line (29, 11, 29, 25, 1.2f, pen.a (0x73));
            pen.stroke (springCoil (13.0f), 1.2f, pen.c());
            pen.stroke (springCoil (23.0f), 1.2f, pen.c());
            break;
        case kinds::diode:
            pen.stroke ("M 13,10 L 24,18 L 13,26 Z", 1.6f, pen.c());
            pen.line (24, 10, 24, 26, 1.6f, pen.c());
            pen.line (5, 18, 13, 18, 1.6f, pen.c());
            pen.line (24, 18, 31, 18, 1.6f, pen.c());
            break;
        case kinds::chorus:
            pen.stroke ("M 5,14 C 10,14 11,26 17,26 C 23,26 24,14 31,14", 1.6f, pen.a (0x73));
            pen.stroke ("M 5,22 C 10,22 11,10 17,10 C 23,10 24,22 31,22", 2.1f, pen.c());
            break;
        case kinds::roomReverb:
            pen.stroke ("M 5,23 L 14,29 L 31,23 L 22,17 Z M 5,23 L 5,13 L 22,7 L 31,13 L 31,23 M 22,7 L 22,17", 1.4f,
                        pen.a (0xd9));
            pen.dot (4, 18, 21, pen.c());
            break;
        case kinds::frequencyShifter:
        {
            auto spectrum = GlyphPen::svg ("M 5,21 C 7,21 7.5,15 9.5,15 C 11.5,15 11.5,21 13,21 C 15,21 15,7 18,7 "
                                           "C 21,7 21,21 23,21 C 24.5,21 24.5,12 26.5,12 C 28.5,12 29,21 31,21");
            // The fill needs an outline closed along y 21, where the curve both starts and ends.
            // Closing a copy keeps that base line out of the stroke below.
            auto closed = spectrum;
            closed.closeSubPath();
            pen.fill (closed, pen.a (0x2e));
            pen.stroke (spectrum, 1.8f, pen.c());
            pen.stroke ("M 6,28 L 30,28 M 9.5,24.5 L 6,28 L 9.5,31.5 M 26.5,24.5 L 30,28 L 26.5,31.5", 1.6f,
                        pen.a (0xd9));
            break;
        }
        case kinds::pitchShifter:
            pen.fill (
                "M 9.9,21.2 C 12.8,20.3 15.6,21.2 16.3,23.1 C 16.9,25.1 15,27.4 12.1,28.3 C 9.2,29.2 6.4,28.3 5.7,26.4 "
                "C 5.1,24.4 7,22.1 9.9,21.2 Z",
                pen.c());
            pen.stroke ("M 15.5,24 L 15.5,7.5 C 17.5,11 22.5,10.5 22,16", 2.0f, pen.c());
            pen.stroke ("M 28,8.5 L 28,27.5 M 24.5,12 L 28,8.5 L 31.5,12 M 24.5,24 L 28,27.5 L 31.5,24", 1.6f,
                        pen.a (0xd9));
            break;
        case kinds::pitchRelay:
        {
            // These are the bar heights of the upper row, centred on y 12. The lower row repeats
            // them at 0.8 of the height, 10 units to the right and centred on y 24: 11 becomes
            // 8.8. The upper row has a fixed colour, so it does not follow the kind's.
            const float first[] = {5, 11, 7, 3};
            for (int i = 0; i < 4; ++i)
            {
                const float h1 = first[i], h2 = 0.8f * first[i];
                pen.rrect (5.0f + 4.0f * (float)i, 12.0f - h1 / 2.0f, 2.5f, h1, 1.0f, juce::Colour (0xff91dfcf));
                pen.rrect (15.0f + 4.0f * (float)i, 24.0f - h2 / 2.0f, 2.5f, h2, 1.0f, pen.c());
            }
            break;
        }
        case kinds::limiter:
            pen.rect (4, 12, 28, 1, pen.a (0x4c));
            pen.stroke ("M 5,28 L 19,14 Q 21,12 24,12 L 32,12", 1.8f, pen.c());
            break;
        case kinds::bassMono:
            pen.rect (18, 8, 1, 20, pen.a (0x4c));
            pen.stroke ("M 4,27 C 15,27 16,25 20,16 C 23,9 26,9 32,9", 1.8f, pen.c());
            break;
        case kinds::hallReverb:
            pen.rect (4, 28, 29, 1, pen.a (0x4c));
            pen.stroke ("M 4,25 C 12,25 16,22 23,10 C 26,15 29,21 33,23", 1.7f, pen.c());
            break;
        default:
            return false;
    }
    return true;
}
} // namespace tessivane::glyphs
