/*
 * Draws the icons for the kinds that neither drawTileGlyph nor drawEffectGlyph handles, and a
 * fallback for every kind without a case. drawModuleGlyph makes a GlyphPen and picks the shapes by
 * kind; the helpers above it hold pictures or parts that several cases share, such as keyboards,
 * dials and note heads. Order matters inside a case, since later shapes cover earlier ones. Cases
 * that rotate or clip the graphics context do so inside their own braces, so that the saved state
 * comes back before the function ends. Being the last step of ModuleBrowser::drawGlyph, it returns
 * no result.
 */
#include "facekit/GlyphPen.h"
#include "browser/ModuleGlyphs.h"
#include "facekit/WavetablePreview.h"
#include "hosting/ui/HostPanel.h"

namespace tessivane::glyphs
{
namespace
{
using juce::Colour;

// Everything is offset by `dy`, so the whole keyboard moves as one: it covers y 9 to 28 at 0 and y
// 4 to 23 at -5.
void keyboard (GlyphPen& pen, float dy)
{
    pen.rrect (5, 9 + dy, 26, 19, 2, pen.a (0x1f));
    pen.rrectOutline (5, 9 + dy, 26, 19, 2, 1.3f, pen.c());
    // Four dividers make five white keys. The black keys drawn next cover the upper part of the
    // first, second and fourth divider; the third, at x 21, stays bare.
    for (const float x : {10.0f, 15.0f, 21.0f, 26.0f})
        pen.rect (x, 10 + dy, 1, 17, pen.c());
    for (const float x : {9.0f, 14.2f, 24.6f})
        pen.rrect (x, 9 + dy, 2.8f, 10, 0.6f, pen.c());
}

// Strokes an arc as a polyline. Angles are in radians, 0 pointing straight up and positive ones
// going clockwise, the same convention as in tick, so marks and arc line up when both get the same
// centre: radius 10 at angle 0 gives (cx, cy - 10).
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

// Draws a piece of a radius, from `inner` to `outer` units away from the centre. It takes radians;
// a caller with degrees has to convert them first.
void tick (GlyphPen& pen, float cx, float cy, float inner, float outer, float angle, float width, Colour colour)
{
    pen.line (cx + inner * std::sin (angle), cy - inner * std::cos (angle), cx + outer * std::sin (angle),
              cy - outer * std::cos (angle), width, colour);
}

void instrumentPanel (GlyphPen& pen)
{
    pen.rrect (5, 8, 26, 21, 3, pen.a (0x1a));
    pen.rrectOutline (5, 8, 26, 21, 3, 1.1f, pen.a (0xa6));
    // Arc, marks and needle share the pivot (18, 25), so moving the dial means changing it in all
    // of them. The marks run from radius 8 to 10 and end on the arc.
    dial (pen, 18, 25, 10, -1.0f, 1.0f, 0.8f, pen.a (0x66));
    for (const float angle : {-0.8f, 0.0f, 0.8f})
        tick (pen, 18, 25, 8, 10, angle, 0.8f, pen.a (0x66));
    // From the pivot to (23, 14) is about 12 units, so the needle's tip passes the arc by 2. It
    // leans about 0.43 radians, between the middle mark and the right one.
    pen.line (18, 25, 23, 14, 1.5f, pen.c());
    // Drawn last, the hub covers the needle's lower end.
    pen.dot (3, 18, 25, pen.c());
}

void meterDial (GlyphPen& pen)
{
    // The disc's 26 is a diameter about (18, 19), which matches the outer ring below: 5 + 13 = 18
    // and 6 + 13 = 19.
    pen.dot (26, 18, 19, pen.a (0x14));
    pen.ring (5, 6, 26, 26, 1.3f, pen.a (0xa6));
    pen.ring (7, 8, 22, 22, 0.8f, pen.a (0x59));
    for (int i = 0; i < 17; ++i)
    {
        // 17 marks span 297 degrees, from -148.5 to 148.5, about 18.6 degrees apart, and leave a
        // gap at the bottom. Mark 8 falls at angle 0, straight up.
        const float angle =
            -0.825f * juce::MathConstants<float>::pi + 1.65f * juce::MathConstants<float>::pi * (float)i / 16.0f;
        // Marks 0, 4, 8, 12 and 16 are the strong ones; as 16 is a multiple of 4, both ends of the
        // scale get one.
        const bool major = i % 4 == 0;
        tick (pen, 18, 19, 8.5f, 11.5f, angle, major ? 1.1f : 0.8f, pen.a (major ? 0xe6 : 0x80));
    }
    juce::Path knob;
    for (int i = 0; i < 80; ++i)
    {
        const float theta = juce::MathConstants<float>::twoPi * (float)i / 80.0f;
        // The radius swings between 5.05 and 5.75 ten times round, which gives the knob its ten
        // ridges. 80 points allow eight for each ridge; far fewer would flatten them.
        const float r = 5.4f + 0.35f * std::cos (10.0f * theta);
        const juce::Point<float> p (18.0f + r * std::sin (theta), 19.0f - r * std::cos (theta));
        if (i == 0)
            knob.startNewSubPath (p);
        else
            knob.lineTo (p);
    }
    // The loop stops one step short of the full circle, so closing the path draws the last edge.
    // Without it the stroke would show a gap at the top.
    knob.closeSubPath();
    pen.fill (knob, pen.a (0x26));
    pen.stroke (knob, 1.3f, pen.c());
    pen.ring (14.5f, 15.5f, 7, 7, 0.8f, pen.a (0x73));
    // This frame sits over the mark at the top of the scale, so it has to be drawn after the
    // marks.
    pen.rrectOutline (16, 3, 4, 9, 1, 1, pen.a (0xbf));
    pen.stroke ("M 18,5 L 18,10", 1.2f, pen.c());
}

// Draws a filled note head centred at (cx, cy). The rotation is about that same point, so `turn`
// tilts the head without moving it; a negative value raises its right end.
void note (GlyphPen& pen, float cx, float cy, float w, float h, float turn)
{
    juce::Path head;
    head.addEllipse (cx - w / 2.0f, cy - h / 2.0f, w, h);
    head.applyTransform (juce::AffineTransform::rotation (turn, cx, cy));
    pen.fill (head, pen.c());
}

// Two ellipses with the common centre (18, 18). The kick and snare cases add their own details on
// top.
void drums (GlyphPen& pen)
{
    pen.ring (6, 7, 24, 22, 1.5f, pen.c());
    pen.ring (10, 11, 16, 14, 1.0f, pen.a (0x80));
}

// An open hand whose outline ends in Z, so it can be filled as well as stroked. The clapper case
// builds both of its hands from it.
const char* clapHand =
    "M 19.83,27.83 L 16.14,24.12 L 11.09,20.04 Q 9.24,18.19 11.09,17.57 Q 12.2,17.21 16.39,19.93 "
    "L 13.69,11.78 Q 12.96,9.56 15.42,9.57 L 17.63,16.23 L 14.81,7.71 Q 15.31,5.5 17.03,6.98 "
    "L 19.61,14.75 L 17.77,6.73 Q 18.76,4.76 20.12,6.37 L 22.81,14.51 L 21.84,9.08 Q 22.71,6.74 24.06,8.35 "
    "L 27.99,17.73 Q 29.22,21.43 27.98,25.13 Z";
} // namespace

// Adding a kind means adding a case here. If drawTileGlyph or drawEffectGlyph already handles the
// kind, ModuleBrowser::drawGlyph never gets as far as this function.
void drawModuleGlyph (juce::Graphics& g, Kind kind, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Each case draws one kind's own browser glyph.
    switch (kind)
    {
        case kinds::host:
            // The Host module's own picture, as its hosting dialogs show it.
            drawHostModuleGlyph (g, pen.c(), Colour (0xff1d232b), {});
            break;
        case kinds::midiIn:
        case kinds::mpeControls:
            keyboard (pen, 0.0f);
            break;
        case kinds::midiOut:
            // Raised by 5, the keyboard ends at y 23, which leaves room for the arrow along y 29,
            // whose head reaches up to y 25.
            keyboard (pen, -5.0f);
            pen.stroke ("M 9,29 L 27,29 M 23,25 L 27,29 L 23,33", 1.6f, pen.c());
            break;
        case kinds::multimodeFilter:
            pen.rect (5, 27, 26, 1, pen.a (0x33));
            pen.stroke ("M 5,15 L 13,15 C 17,15 16,8 20,8 C 24,8 23,27 31,27", 1.7f, pen.c());
            break;
        case kinds::vca:
            // The triangle's left edge is at x 8 and its tip at x 28, where the signal lines below
            // stop and start.
            pen.stroke ("M 8,9 L 8,27 L 28,18 Z", 1.5f, pen.c());
            pen.line (4, 18, 8, 18, 1.4f, pen.a (0x99));
            pen.line (28, 18, 32, 18, 1.4f, pen.a (0x99));
            pen.line (17, 25, 17, 31, 1.3f, pen.a (0x99));
            pen.dot (3, 17, 31, pen.a (0x99));
            break;
        case kinds::mixer:
        case kinds::passiveMixer:
            pen.stroke ("M 5,10 C 12,10 11,16 16,16 M 5,26 C 12,26 11,20 16,20", 1.5f, pen.a (0xa6));
            // The circle is centred at (21, 18) with radius 6. The plus sign crosses at that
            // centre, the output line starts on the edge at x 27, and the two input curves end
            // just inside the left edge.
            pen.ring (15, 12, 12, 12, 1.3f, pen.c());
            pen.line (18, 18, 24, 18, 1.3f, pen.c());
            pen.line (21, 15, 21, 21, 1.3f, pen.c());
            pen.line (27, 18, 32, 18, 1.4f, pen.c());
            break;
        case kinds::audioOutput:
        case kinds::audioMultiOut:
        {
            // Listed from the bottom segment upwards, as y grows downwards.
            const float ys[] = {26, 22, 18, 14, 10};
            for (int column = 0; column < 2; ++column)
                for (int i = 0; i < 5; ++i)
                {
                    // A segment is lit from its column's threshold down to the bottom: y 14 lights
                    // four of the five in the left column, y 18 three in the right one.
                    const bool lit = ys[i] >= (column == 0 ? 14.0f : 18.0f);
                    pen.rrect (column == 0 ? 6.0f : 13.0f, ys[i], 4.5f, 2.8f, 0.6f, pen.a (lit ? 0xe6 : 0x26));
                }
            pen.stroke ("M 23,18 L 31,18 M 27,14 L 31,18 L 27,22", 1.5f, pen.c());
            break;
        }
        case kinds::samplePlayer:
        {
            pen.rrectOutline (5, 7, 26, 22, 2, 1, pen.a (0x80));
            const float heights[] = {5, 10, 14, 9, 6, 3};
            // Bars are centred on y 17 and 3 units apart; subtracting 0.75, half their width,
            // centres them on their x as well. The first four are strong and the last two faint.
            for (int i = 0; i < 6; ++i)
                pen.rrect (8.0f + 3.0f * (float)i - 0.75f, 17.0f - heights[i] / 2.0f, 1.5f, heights[i], 0.7f,
                           pen.a (i < 4 ? 0xe6 : 0x73));
            pen.fill ("M 24,21 L 24,27 L 29,24 Z", pen.c());
            break;
        }
        case kinds::quadPeakFilter:
            pen.rect (5, 27, 26, 1, pen.a (0x33));
            // Four peaks 6.5 units apart with tops at y 13, 8, 11 and 16. Between them the curve
            // returns to y 27, the level of the faint line.
            pen.stroke (
                "M 5,27 C 6.5,27 6.5,13 8.25,13 C 10,13 10,27 11.5,27 C 13,27 13,8 14.75,8 C 16.5,8 16.5,27 18,27 "
                "C 19.5,27 19.5,11 21.25,11 C 23,11 23,27 24.5,27 C 26,27 26,16 27.75,16 C 29.5,16 29.5,27 31,27",
                1.5f, pen.c());
            break;
        case kinds::combResonator:
        {
            pen.rect (5, 27, 26, 1, pen.a (0x33));
            juce::Path comb;
            comb.startNewSubPath (5, 10);
            // Notches are 5.2 apart and 1.4 wide to each side, which leaves flats of 2.4 between
            // them. The first and last flats are 1.2, half as long, so the pattern is even about x
            // 18.
            for (const float x : {7.6f, 12.8f, 18.0f, 23.2f, 28.4f})
            {
                comb.lineTo (x - 1.4f, 10);
                comb.lineTo (x, 27);
                comb.lineTo (x + 1.4f, 10);
            }
            comb.lineTo (31, 10);
            pen.stroke (comb, 1.5f, pen.c());
            break;
        }
        case kinds::random:
        {
            // The rotation below applies to everything drawn through this context until the saved
            // state is restored at the closing brace. Without it, whatever is painted afterwards
            // would be tilted too.
            juce::Graphics::ScopedSaveState turned (pen.g);
            // About 9 degrees anticlockwise around the centre of the box, which is also the centre
            // of the square, so it tilts in place.
            pen.g.addTransform (juce::AffineTransform::rotation (-0.16f, 18.0f, 18.0f));
            pen.rrectOutline (9, 9, 18, 18, 3, 1.5f, pen.c());
            for (const auto p : {juce::Point<float> (13, 13), {13, 23}, {23, 13}, {23, 23}, {18, 18}})
                pen.dot (2.4f, p.x, p.y, pen.c());
            break;
        }
        case kinds::envelopeFollower:
        {
            // Rises along a quarter sine during the first fifth, then falls as a square. Both
            // parts give 1 at t 0.2, so there is no jump; at t 0.6 the value is 0.5 squared, 0.25,
            // and at t 1 it is 0.
            const auto envelope = [] (float t) {
                return t < 0.2f ? std::sin (juce::MathConstants<float>::halfPi * t / 0.2f)
                                : std::pow ((1.0f - t) / 0.8f, 2.0f);
            };
            // Three cycles of a sine scaled by the envelope. The curve stroked after it uses the
            // same x range, centre and height of 11, so it runs along the crests; a change to one
            // has to be made to the other.
            pen.stroke (GlyphPen::polyline (64,
                                            [&] (float t)
                                            {
                                                return juce::Point<float> (
                                                    5.0f + 26.0f * t,
                                                    20.0f - 11.0f * envelope (t) *
                                                                std::sin (6.0f * juce::MathConstants<float>::pi * t));
                                            }),
                        1.0f, pen.a (0x73));
            pen.stroke (
                GlyphPen::polyline (64, [&] (float t)
                                    { return juce::Point<float> (5.0f + 26.0f * t, 20.0f - 11.0f * envelope (t)); }),
                1.7f, pen.c());
            break;
        }
        case kinds::slopePair:
            pen.stroke ("M 5,27 L 15,27 Q 18,15 23,13 L 31,27", 1.5f, pen.a (0x73));
            pen.stroke ("M 5,23 L 12,9 Q 15,10 20,23 L 31,23", 1.5f, pen.c());
            break;
        case kinds::ironVcf:
            pen.rrectOutline (9, 9, 7, 10, 1.5f, 1.4f, pen.c());
            pen.rrectOutline (20, 9, 7, 10, 1.5f, 1.4f, pen.c());
            // The three pieces fill the gaps left by the boxes, which span x 9 to 16 and 20 to 27,
            // so no line runs through a box.
            pen.line (4, 14, 9, 14, 1.4f, pen.c());
            pen.line (16, 14, 20, 14, 1.4f, pen.c());
            pen.line (27, 14, 32, 14, 1.4f, pen.c());
            // The return path leaves the output line at x 30, runs underneath the boxes and ends
            // in an arrow head below the input line.
            pen.stroke ("M 30,14 L 30,24 Q 30,28 26,28 L 10,28 Q 6,28 6,24 L 6,20 M 3,23 L 6,20 L 9,23", 1.4f,
                        pen.a (0xa6));
            break;
        case kinds::advancedMixer:
        {
            // `caps` holds the top edge of each fader cap. With a height of 3.5 they reach from y
            // 10 to 24.5, inside the tracks that run from 7 to 29.
            const float xs[] = {7.5f, 14.5f, 21.5f, 28.5f}, caps[] = {13, 21, 16, 10};
            for (int i = 0; i < 4; ++i)
            {
                pen.line (xs[i], 7, xs[i], 29, 1, pen.a (0x59));
                // Subtracting 2.2, half the cap's width, centres it on its track.
                pen.rrect (xs[i] - 2.2f, caps[i], 4.4f, 3.5f, 1, pen.c());
            }
            break;
        }
        case kinds::cvMixer:
            pen.stroke ("M 25,9 L 14,9 L 22,18 L 14,27 L 25,27", 1.7f, pen.c());
            // This line and the next cross at (7.5, 12) to form a plus; the single line at y 24 is
            // the minus.
            pen.line (5, 12, 10, 12, 1.2f, pen.a (0xa6));
            pen.line (7.5f, 9.5f, 7.5f, 14.5f, 1.2f, pen.a (0xa6));
            pen.line (5, 24, 10, 24, 1.2f, pen.a (0xa6));
            pen.line (26, 18, 31, 18, 1.3f, pen.a (0xa6));
            break;
        case kinds::xyMixer:
            pen.rrectOutline (6, 6, 24, 24, 2, 1, pen.a (0x66));
            pen.rect (7, 18, 22, 1, pen.a (0x2e));
            pen.rect (18, 7, 1, 22, pen.a (0x2e));
            for (const auto p : {juce::Point<float> (8.5f, 8.5f), {8.5f, 27.5f}, {27.5f, 8.5f}, {27.5f, 27.5f}})
                pen.dot (2, p.x, p.y, pen.a (0x99));
            // Ring and dot share the centre (22, 14): 18.5 + 3.5 and 10.5 + 3.5. They mark one
            // position and have to move together.
            pen.ring (18.5f, 10.5f, 7, 7, 0.8f, pen.a (0x4c));
            pen.dot (4, 22, 14, pen.c());
            break;
        case kinds::trioGenerator203:
            pen.ring (6, 10, 19, 19, 1.1f, pen.a (0xa6));
            // The list is in degrees and tick expects radians. The marks lie between radius 7 and
            // 8.5, inside the ring's 9.5, around the ring's own centre (15.5, 19.5).
            for (const float degrees : {-135.0f, -67.5f, 0.0f, 67.5f, 135.0f})
                tick (pen, 15.5f, 19.5f, 7.0f, 8.5f, juce::degreesToRadians (degrees), 0.9f, pen.a (0xa6));
            pen.line (15.5f, 19.5f, 20, 15, 1.6f, pen.c());
            pen.dot (2.8f, 15.5f, 19.5f, pen.c());
            for (const float y : {10.0f, 17.0f, 24.0f})
                pen.rrect (28, y, 3, 4, 0.8f, pen.c());
            break;
        case kinds::analyzer2107:
        case kinds::sineRandom1024:
            meterDial (pen);
            break;
        case kinds::filter3550:
            pen.stroke ("M 5,23 C 10,23 10,10 15,10 L 21,10 C 26,10 26,23 31,23", 1.6f, pen.c());
            // The two small knobs are centred at (11, 28) and (25, 28), where their pointers
            // start; the pointers lean in opposite directions.
            pen.ring (8, 25, 6, 6, 1, pen.a (0x99));
            pen.ring (22, 25, 6, 6, 1, pen.a (0x99));
            pen.line (11, 28, 9.5f, 26.5f, 1, pen.a (0x99));
            pen.line (25, 28, 26.5f, 26.5f, 1, pen.a (0x99));
            break;
        case kinds::scope2:
        {
            pen.ring (6, 6, 24, 24, 1.4f, pen.a (0x99));
            // Limits the clipping below to this case; the closing brace restores the old clip
            // region. The ring above is drawn before the clip and so keeps its full width.
            juce::Graphics::ScopedSaveState clipped (pen.g);
            juce::Path screen;
            screen.addEllipse (7, 7, 22, 22);
            // The axes are straight bars across the whole screen, and the round clip trims their
            // ends to its edge.
            pen.g.reduceClipRegion (screen);
            pen.rect (7, 18, 22, 1, pen.a (0x2e));
            pen.rect (18, 7, 1, 22, pen.a (0x2e));
            pen.stroke (GlyphPen::sine (7, 22, 18, 5.88f), 1.5f, pen.c());
            break;
        }
        case kinds::noiseGenerator1405:
        case kinds::waveAnalyzer3581a:
        case kinds::lockIn124a:
            instrumentPanel (pen);
            break;
        case kinds::slewGlide:
            pen.stroke ("M 5,27 L 13,27 L 13,9 L 31,9", 1.5f, pen.a (0x59));
            // Same start and end levels as the faint step behind it, but the change takes from x
            // 13 to 26 instead of happening at once.
            pen.stroke ("M 5,27 L 13,27 L 26,9 L 31,9", 1.5f, pen.c());
            break;
        case kinds::visualizer:
            pen.rrectOutline (3, 7, 30, 22, 3, 1, pen.c());
            pen.stroke (GlyphPen::sine (5, 26, 13, 2.52f), 1, pen.a (0xe6));
            pen.stroke (GlyphPen::sine (5, 26, 18, 2.52f), 1, pen.a (0xe6));
            pen.stroke (GlyphPen::sine (5, 26, 23, 2.52f, 2.0f), 1, pen.a (0xe6));
            break;
        case kinds::arpeggiator:
            // Each note is 10 units to the right of the last and 6 higher.
            for (const auto p : {juce::Point<float> (7.5f, 28), {17.5f, 22}, {27.5f, 16}})
                note (pen, p.x, p.y, 6.4f, 4.4f, -0.35f);
            pen.stroke ("M 10.2,27.4 L 10.2,18.1 M 20.2,21.4 L 20.2,12.1 M 30.2,15.4 L 30.2,6.1", 1.5f, pen.c());
            // The beam climbs 12.9 over 21.5 units, a slope of 0.6 like that of the notes. Stems
            // of equal length therefore all end inside it; moving one note alone would break this.
            pen.fill ("M 9.45,17 L 30.95,4.1 L 30.95,7.2 L 9.45,20.1 Z", pen.c());
            break;
        case kinds::kick:
            drums (pen);
            pen.line (18, 23, 18, 31, 1.5f, pen.a (0x80));
            pen.line (14, 31, 22, 31, 1.5f, pen.a (0x80));
            break;
        case kinds::snare:
            drums (pen);
            // Three slanted lines, each ending 2 units further right than it starts, at x 15, 19
            // and 23.
            for (const float x : {13.0f, 17.0f, 21.0f})
                pen.line (x, 12, x + 2, 24, 1, pen.a (0x80));
            break;
        case kinds::glintra:
        {
            const char* top = "M 4,17 C 8,16 11,15 14,14 C 15,9 21,9 22,14 C 25,15 28,16 32,17 C 27,21 9,21 4,17 Z";
            // The same outline is filled faintly and then stroked, so the stroke stays crisp over
            // the fill.
            pen.fill (top, pen.a (0x1f));
            pen.stroke (top, 1.6f, pen.c());
            pen.stroke ("M 5,23 Q 18,20 31,23 Q 18,28 5,23 Z", 1.4f, pen.a (0xbf));
            pen.stroke ("M 18,6 L 18,9 M 18,26 L 18,29 M 12,32 L 18,29 L 24,32", 1.4f, pen.a (0xbf));
            break;
        }
        case kinds::quantizer:
            pen.rrectOutline (5, 15, 26, 16, 1.5f, 1.4f, pen.c());
            // Dividers 5.2 apart split the 26 units into five equal white keys.
            for (const float x : {10.2f, 15.4f, 20.6f, 25.8f})
                pen.line (x, 15, x, 31, 1, pen.c());
            // Each black key is centred on a divider, as 8.6 + 1.6 = 10.2. The divider at 20.6
            // gets none.
            for (const float x : {8.6f, 13.8f, 24.2f})
                pen.rrect (x, 15, 3.2f, 9, 0.6f, pen.c());
            pen.stroke ("M 18,4 L 18,11 M 14.5,7.5 L 18,11 L 21.5,7.5", 1.6f, pen.c());
            break;
        case kinds::clockUtilities:
            pen.ring (7, 7, 22, 22, 1.5f, pen.c());
            pen.line (18, 18, 18, 10, 1.5f, pen.c());
            pen.line (18, 18, 24, 22, 1.5f, pen.c());
            break;
        case kinds::logicComparator:
            // The curve's control points at x 34 pull it only as far as (18 + 3 x 34 + 3 x 34 +
            // 18) / 8 = 30. The output line therefore starts at x 29, just inside the edge, to
            // leave no gap.
            pen.stroke ("M 10,8 L 18,8 C 34,8 34,28 18,28 L 10,28 Z", 1.5f, pen.c());
            pen.line (4, 13, 10, 13, 1, pen.c());
            pen.line (4, 23, 10, 23, 1, pen.c());
            pen.line (29, 18, 34, 18, 1, pen.c());
            break;
        case kinds::sampleHold:
            pen.stroke ("M 5,11 L 13,11 L 13,22 L 23,22 L 23,15 L 31,15", 1.7f, pen.c());
            // The dots sit where each held level begins; the points repeat corners of the path
            // above.
            for (const auto p : {juce::Point<float> (5, 11), {13, 22}, {23, 15}})
                pen.dot (3.6f, p.x, p.y, pen.c());
            // The pulses end at x 13 and 23, exactly where the upper line jumps to its next level.
            // Moving a jump means moving its pulse too.
            pen.stroke ("M 5,31 L 11,31 L 11,27 L 13,27 L 13,31 L 21,31 L 21,27 L 23,27 L 23,31 L 31,31", 1.1f,
                        pen.a (0x80));
            break;
        case kinds::sequentialSwitch:
            for (const float x : {7.5f, 14.5f, 21.5f, 28.5f})
                pen.dot (3, x, 8.5f, pen.c());
            // The arm points at the second contact and stops a little short of it.
            pen.line (18, 28, 14, 11, 1.5f, pen.c());
            pen.dot (3, 18, 28.5f, pen.c());
            break;
        case kinds::midiRange:
            pen.stroke ("M 7,7 L 4,7 L 4,30 L 7,30 M 29,7 L 32,7 L 32,30 L 29,30", 1.5f, pen.c());
            pen.rrect (8, 12, 20, 17, 1.5f, pen.a (0x1a));
            pen.rrectOutline (8, 12, 20, 17, 1.5f, 1.2f, pen.c());
            for (const float x : {12.0f, 16.0f, 20.0f, 24.0f})
                pen.line (x, 13, x, 28, 0.9f, pen.a (0xa6));
            // Black keys 2.4 wide are centred on the dividers at x 12, 16 and 24, leaving the one
            // at 20 bare.
            for (const float x : {10.8f, 14.8f, 22.8f})
                pen.rrect (x, 12, 2.4f, 8.5f, 0.6f, pen.c());
            break;
        case kinds::randomNotes:
            for (const auto p : {juce::Point<float> (6.5f, 25.5f), {15.5f, 19.5f}, {24.5f, 28.5f}})
                note (pen, p.x, p.y, 5.0f, 3.4f, -0.3f);
            // Each stem starts 2.1 to the right of its note's centre and is 10.7 long, so a note
            // that is moved needs its stem moved by the same amount.
            pen.stroke ("M 8.6,25.2 L 8.6,14.5 M 17.6,19.2 L 17.6,8.5 M 26.6,28.2 L 26.6,17.5", 1.5f, pen.c());
            pen.ring (22, 4, 10, 10, 1.4f, pen.c());
            // Both hands meet at (27, 9), the centre of the ring above.
            pen.stroke ("M 27,6.5 L 27,9 L 29.5,10.5", 1.3f, pen.c());
            break;
        case kinds::midiTranspose:
            // Both heads go into one path and are filled in one call. They are not tilted, so the
            // stems below can start on their right edges at x 14 and 29.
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
            break;
        case kinds::vuraradiz:
        {
            pen.rrectOutline (4, 6, 28, 24, 2, 1, pen.a (0x4c));
            // The two filled columns of each row, counted from 1, which is why the column loop
            // starts at 1 as well. Row 0 has columns 1 and 4, at x 8 and 20.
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
            break;
        }
        case kinds::geigerCounter:
            pen.stroke ("M 12,9 L 12,6 Q 12,4 14,4 L 22,4 Q 24,4 24,6 L 24,9", 1.4f, pen.a (0xa6));
            pen.rrectOutline (6, 9, 24, 23, 3, 1.4f, pen.a (0xa6));
            // The pivot (18, 24) is shared with the marks and the needle. Unlike in
            // instrumentPanel, the marks reach from 7.5 to 9.5 and so cross the arc at radius 9.
            dial (pen, 18, 24, 9, -1.0f, 1.0f, 1.0f, pen.a (0x73));
            for (const float angle : {-0.8f, 0.0f, 0.8f})
                tick (pen, 18, 24, 7.5f, 9.5f, angle, 1.0f, pen.a (0x73));
            pen.stroke ("M 18,24 L 21.5,16.5", 1.5f, pen.c());
            pen.dot (2.4f, 18, 24, pen.c());
            pen.ring (10.5f, 26.5f, 3, 3, 1.1f, pen.a (0xa6));
            pen.stroke ("M 21,27 L 25,27 M 21,29.5 L 25,29.5", 1.0f, pen.a (0xa6));
            break;
        case kinds::sidechainInput:
            pen.rrect (18, 5, 10, 13, 2, pen.a (0x1a));
            pen.rrectOutline (18, 5, 10, 13, 2, 1.3f, pen.a (0x8c));
            // The upper signal breaks off at x 18 and goes on at x 28, the edges of the box, so it
            // does not run through it.
            pen.stroke ("M 4,11.5 L 7,11.5 L 9,8.5 L 12,14.5 L 14,11.5 L 18,11.5 M 28,11.5 L 32,11.5", 1.4f,
                        pen.a (0x8c));
            // The lower signal turns up at x 23, the middle of the box, and its arrow head stops
            // at y 19, just below the box's edge at 18.
            pen.stroke ("M 4,27 L 7,27 L 9,23 L 12,31 L 14,27 L 20,27 Q 23,27 23,24 L 23,19 M 20,22 L 23,19 L 26,22",
                        1.7f, pen.c());
            break;
        case kinds::clapper:
        {
            const auto back = GlyphPen::svg (clapHand);
            pen.fill (back, pen.a (0x17));
            pen.stroke (back, 1.3f, pen.a (0x8c));
            auto front = back;
            // The front hand is the same outline moved 6 left and 3 down. Transforming a copy
            // leaves `back` as it was drawn.
            front.applyTransform (juce::AffineTransform::translation (-6.0f, 3.0f));
            // An opaque dark fill hides the back hand's lines where the two overlap. It has to
            // come before the faint tint and the outline, which would otherwise be covered.
            pen.fill (front, Colour (0xff15191f));
            pen.fill (front, pen.a (0x1f));
            pen.stroke (front, 1.5f, pen.c());
            pen.line (27, 6, 29, 3, 1.4f, pen.c());
            pen.line (30, 10, 33, 9, 1.4f, pen.c());
            break;
        }
        case kinds::granularOscillator:
        case kinds::granularFx:
        {
            const auto grain = GlyphPen::svg ("M 3,25 C 8,25 6,13 10,13 C 14,13 12,25 17,25");
            pen.stroke (grain, 1.5f, pen.a (0x8c));
            // Both copies are taken from the unmoved grain, since applyTransform changes a path in
            // place. The shifts are 7 right and 2.5 up, then twice that, so the last grain ends at
            // x 31; each is stronger than the one before.
            auto second = grain, third = grain;
            second.applyTransform (juce::AffineTransform::translation (7.0f, -2.5f));
            third.applyTransform (juce::AffineTransform::translation (14.0f, -5.0f));
            pen.stroke (second, 1.5f, pen.a (0xbf));
            pen.stroke (third, 1.5f, pen.a (0xf2));
            break;
        }
        case kinds::wavetableOscillator:
        case kinds::wavetableFilter:
            ui::drawWavetableGlyph (pen.g, pen.c(), {3, 3, 30, 30});
            break;
        case kinds::text:
            pen.rrectOutline (7, 4, 22, 28, 3, 1.5f, pen.c());
            pen.line (12, 12, 24, 12, 1.5f, pen.c());
            pen.line (12, 18, 24, 18, 1.5f, pen.c());
            pen.line (12, 24, 20, 24, 1.5f, pen.c());
            break;
        case kinds::feedbackDelay:
            pen.rrectOutline (13, 8, 10, 10, 2, 1.5f, pen.c());
            pen.line (5, 13, 13, 13, 1.5f, pen.c());
            // The loop leaves the box's right edge, passes below it and ends in an arrow head at
            // (6, 21), under the input line.
            pen.stroke ("M 23,13 L 26,13 C 34,13 34,27 26,27 L 12,27 Q 6,27 6,21 M 3,24 L 6,21 L 9,24", 1.5f,
                        pen.a (0xd9));
            break;
        case kinds::signalMath:
            pen.line (9, 9, 27, 27, 1.9f, pen.c());
            pen.line (27, 9, 9, 27, 1.9f, pen.c());
            break;
        case kinds::rectifier:
            // A quadratic curve gets only halfway to its control point: with ends at y 24 and
            // control at y 5 the humps peak at 14.5.
            pen.stroke ("M 4,24 Q 10,5 17,24 Q 24,5 32,24", 1.6f, pen.c());
            break;
        case kinds::ladderFilter:
            pen.line (4, 12, 32, 12, 1.4f, pen.c());
            // Four blocks 7 units apart, each from y 8 to 16, so the line at y 12 runs through
            // their middles.
            for (const float x : {6.0f, 13.0f, 20.0f, 27.0f})
                pen.rrect (x, 8, 4, 8, 1, pen.c());
            pen.stroke ("M 31,12 L 31,23 Q 31,26 28,26 L 8,26 Q 5,26 5,23 L 5,19 M 2,22 L 5,19 L 8,22", 1.4f,
                        pen.a (0xa6));
            break;
        case kinds::complexOscillator:
        {
            pen.stroke (GlyphPen::sine (4, 28, 18, 9.24f), 1.0f, pen.a (0x47));
            juce::Path shape;
            // The path comes back scaled to a swing of 11 whatever these three values give, so
            // changing them alters the shape but not the size. It spans x 4 to 32 like the faint
            // sine behind it.
            makeComplexOscillatorGlyphPath (shape, 0.7f, -0.5f, 0.15f);
            pen.stroke (shape, 1.5f, pen.c());
            break;
        }
        case kinds::dropsVcf:
            // Three overlapping curves, one falling, one humped and one rising, drawn from strong
            // to faint.
            pen.stroke ("M 4,11 L 12,11 C 22,11 19,26 32,26", 1.4f, pen.c());
            pen.stroke ("M 4,26 C 14,26 13,7 18,7 C 23,7 22,26 32,26", 1.4f, pen.a (0xba));
            pen.stroke ("M 4,26 C 17,26 14,11 24,11 L 32,11", 1.4f, pen.a (0x7a));
            break;
        case kinds::tilt:
            pen.stroke ("M 5,30 L 31,30", 1.5f, pen.a (0x8c));
            // The outline maps onto itself under a half turn about (18, 16): the point (5.5, 18)
            // has its partner at (30.5, 14).
            pen.stroke ("M 5.5,18 C 4.7,16.5 5.3,14.7 6.8,13.9 L 22.8,5.6 C 24.2,4.9 26,5.4 26.8,6.9 L 30.5,14 "
                        "C 31.3,15.5 30.7,17.3 29.2,18.1 L 13.2,26.4 C 11.8,27.1 10,26.6 9.2,25.1 Z",
                        1.8f, pen.c());
            pen.stroke ("M 24.2,10.5 L 26,14.1", 1.5f, pen.a (0xcc));
            break;
        case kinds::motion:
            pen.rrectOutline (11, 5, 14, 26, 3, 1.8f, pen.c());
            pen.stroke ("M 16,9 L 20,9", 1.5f, pen.a (0xcc));
            // The right arrow is the left one turned by half a turn about (18, 18), so each of its
            // points is 36 minus the matching one: (7, 25) gives (29, 11). A change to one side
            // carries over in the same way.
            pen.stroke ("M 7,25 C 3.5,21 3.5,15 7,11 M 3.6,11.5 L 7,11 L 7.6,14.4 M 29,11 C 32.5,15 32.5,21 29,25 "
                        "M 32.4,24.5 L 29,25 L 28.4,21.6",
                        1.5f, pen.a (0xb8));
            break;
        case kinds::cvShaper:
            pen.stroke ("M 6,28 L 13,26 L 23,10 L 30,8", 1.5f, pen.c());
            // The dots mark the two inner corners of the line above and repeat their coordinates.
            pen.dot (4, 13, 26, pen.c());
            pen.dot (4, 23, 10, pen.c());
            break;
        default:
            // A kind that reaches this point has no icon of its own in this table; the fallback
            // keeps its tile from staying empty.
            pen.fallback();
            break;
    }
}
} // namespace tessivane::glyphs
