/*
 * Holds the icon table that ModuleBrowser::drawGlyph asks first, together with two path helpers
 * that other code can call. drawTileGlyph picks a kind's case, draws through a GlyphPen or through
 * the display painters of the modules themselves, and returns true; false sends the kind on to
 * drawEffectGlyph and then drawModuleGlyph. makeComplexOscillatorGlyphPath only builds a path,
 * which drawModuleGlyph strokes for its own icon.
 */
#include "browser/ModuleGlyphs.h"

#include "facekit/GlyphPen.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "faces/effects/ui/EffectDisplays.h"
#include "faces/envelopes/ui/EnvelopeDisplays.h"
#include "faces/ui/FaceRows.h"
#include "facekit/CurveHelpers.h"

#include <array>

namespace tessivane
{
namespace glyphs
{
void strokeGlyphPath (juce::Graphics& g, juce::uint32 colour, const juce::Path& path, float opacity, float width)
{
    // The limits are applied before the narrowing to eight bits, since an opacity of 1.2 would
    // give 306 and wrap round to 50. In between, 0.25 gives 63.75 and rounds to 64.
    const auto alpha = opacity <= 0.0f ? 0 : opacity >= 1.0f ? 255 : juce::roundToInt (opacity * 255.0f);
    g.setColour (juce::Colour (colour).withAlpha ((juce::uint8)alpha));
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void makeComplexOscillatorGlyphPath (juce::Path& path, float timbre, float symmetry, float order)
{
    const ComplexShapeParameters shape{timbre, symmetry, order};
    // 161 samples make 160 equal intervals, with both ends of the period included. The divisor 160
    // here and in the x positions below depends on this size.
    std::array<float, 161> samples{};
    // Starting just above zero keeps the division below defined for a silent wave, which then
    // comes out as a flat line at y 18.
    float largest = 0.000001f;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = complexOscillatorShape (shape, (double)i / 160.0);
        // An infinite or NaN sample is set to zero, so it can neither become the scale for the
        // others nor reach the path as a coordinate.
        if (std::isfinite (samples[i]))
            largest = std::max (largest, std::abs (samples[i]));
        else
            samples[i] = 0.0f;
    }
    // Old content of the caller's path is dropped, so one path object can be filled again and
    // again.
    path.clear();
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // The largest swing reaches y 7 or 29. With a largest value of 0.5, a sample of 0.25 lies
        // at 18 - 11 x 0.5 = 12.5; sample 80 is at x 18.
        const juce::Point<float> p (4.0f + 28.0f * (float)i / 160.0f, 18.0f - 11.0f * samples[i] / largest);
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
}

namespace
{
// One period of a basic wave across the rectangle, peak 0.42 of its height about its centre.
juce::Path waveStrip (int shape, juce::Rectangle<float> area, float peak)
{
    return GlyphPen::polyline (128,
                               [=] (float t)
                               {
                                   float v = 0.0f;
                                   switch (shape)
                                   {
                                       case 0:
                                           v = std::sin (juce::MathConstants<float>::twoPi * t);
                                           break;
                                       case 1:
                                           // The three pieces of the triangle meet at the turning
                                           // points: both neighbours give 1 at t 0.25 and -1 at t
                                           // 0.75, and the last one returns to 0 at t 1.
                                           v = t < 0.25f ? 4.0f * t : t < 0.75f ? 2.0f - 4.0f * t : 4.0f * t - 4.0f;
                                           break;
                                       case 2:
                                           // A ramp falling from 1 to -1, held at -1 from t 1 on.
                                           v = t < 1.0f ? 1.0f - 2.0f * t : -1.0f;
                                           break;
                                       default:
                                           v = t < 0.5f ? 1.0f : -1.0f;
                                           break;
                                   }
                                   // `peak` is in drawing units, not a share of the height. It is
                                   // subtracted because y grows downwards, so positive values
                                   // appear above the centre.
                                   return juce::Point<float> (area.getX() + area.getWidth() * t,
                                                              area.getCentreY() - peak * v);
                               });
}

void drawSine (GlyphPen& pen)
{
    // The 18 is given twice, as the wave's centre and as the level its area is measured from; the
    // two have to move together.
    pen.areaUnder (GlyphPen::sine (4.0f, 28.0f, 18.0f, 10.08f), 18.0f, 1.6f);
}
} // namespace

// Since this table is asked before the other two, a case added here hides any case for the same
// kind in them.
bool drawTileGlyph (juce::Graphics& g, Kind kind, juce::uint32 colour, juce::Point<float> origin)
{
    GlyphPen pen (g, colour, origin);
    // Each case draws one kind's own tile glyph.
    switch (kind)
    {
        case kinds::oscillator:
        case kinds::lfo:
            drawSine (pen);
            return true;
        case kinds::noise:
        {
            juce::Path trace;
            // The rectangle's middle, 6 + 24 / 2 = 18, is the level handed to areaUnder below.
            paintNoiseTrace (trace, 0, {4.0f, 6.0f, 28.0f, 24.0f}, 1.0f, 0.0f, 1.0f);
            pen.areaUnder (trace, 18.0f, 1.6f);
            return true;
        }
        case kinds::adsrEnvelope:
        {
            // The module's own display at the definition's defaults, with the sustain at 0.4.
            namespace adsr = positions::adsr::parameter;
            const auto& parameters = findModuleDefinition (kinds::adsrEnvelope, 0, false).parameters;
            // An index beyond the definition's parameters reads as 0 instead of running off the
            // list; a negative one turns into a huge size_t and is caught by the same test.
            const auto value = [&parameters] (int i)
            { return (size_t)i < parameters.size() ? parameters[(size_t)i].defaultValue : 0.0f; };
            paintAdsrEnvelope (g, {value (adsr::attack), value (adsr::decay), 0.4f, value (adsr::release)}, pen.c(),
                               {value (adsr::attackCurve), value (adsr::decayCurve), value (adsr::releaseCurve)},
                               {5.0f, 8.0f, 26.0f, 20.0f}, 1.5f, 2.5f, -1.0f);
            return true;
        }
        case kinds::tapeEcho:
        {
            juce::Path spools;
            for (const float cx : {10.0f, 26.0f})
            {
                spools.addEllipse (cx - 7.0f, 11.0f, 14.0f, 14.0f);
                // The three holes sit 3.4 units from the spool's centre, 120 degrees apart. Their
                // centres are about 5.9 apart and their diameter is 3.6, so they never overlap.
                for (const auto offset : {juce::Point<float> (0.0f, -3.4f), juce::Point<float> (2.94f, 1.7f),
                                          juce::Point<float> (-2.94f, 1.7f)})
                    spools.addEllipse (cx + offset.x - 1.8f, 18.0f + offset.y - 1.8f, 3.6f, 3.6f);
            }
            // Even-odd filling turns the small circles inside each spool into holes. Areas covered
            // twice stay empty, so the spools must not overlap either: they span x 3 to 17 and 19
            // to 33.
            spools.setUsingNonZeroWinding (false);
            pen.fill (spools, pen.c());
            return true;
        }
        case kinds::stepSequencer:
        {
            // Absolute y positions of the marks, not offsets: the upper row's pads span y 8 to 16
            // and the lower row's 20 to 28, and each mark has to lie inside its own pad.
            const float marks[2][4] = {{13.0f, 11.5f, 10.0f, 11.5f}, {22.0f, 25.0f, 23.5f, 25.0f}};
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < 4; ++i)
                {
                    const float x = 5.0f + 7.0f * (float)i, y = row == 0 ? 8.0f : 20.0f;
                    const bool current = row == 0 && i == 2;
                    pen.rrect (x, y, 5.0f, 8.0f, 1.0f, pen.a (current ? 0x61 : 0x14));
                    pen.rrectOutline (x, y, 5.0f, 8.0f, 1.0f, 0.8f, current ? pen.c() : pen.a (0x73));
                    pen.rrect (x + 1.0f, marks[row][i], 3.0f, 1.0f, 0.4f,
                               current ? juce::Colour (0xffece8df) : pen.a (0xcc));
                }
            return true;
        }
        case kinds::euclideanSequencer:
        {
            pen.ring (7.0f, 7.0f, 22.0f, 22.0f, 1.0f, pen.a (0x40));
            for (int step = 0; step < 8; ++step)
            {
                // Steps go clockwise from the top, 45 degrees each, hence sine for x and minus
                // cosine for y: step 2 lies at (29, 18).
                const float angle = juce::MathConstants<float>::pi / 4.0f * (float)step;
                const float x = 18.0f + 11.0f * std::sin (angle), y = 18.0f - 11.0f * std::cos (angle);
                // Three hits over eight steps, with gaps of 3, 3 and 2.
                const bool hit = step == 0 || step == 3 || step == 6;
                // Steps without a hit get an opaque dark fill, which hides the large ring running
                // behind them.
                pen.dot (3.5f, x, y, hit ? pen.c() : juce::Colour (0xff1d232b));
                pen.ring (x - 1.75f, y - 1.75f, 3.5f, 3.5f, 0.9f, hit ? pen.c() : pen.a (0x73));
            }
            pen.ring (18.0f - 3.25f, 7.0f - 3.25f, 6.5f, 6.5f, 0.7f, pen.a (0x66));
            pen.dot (1.3f, 18.0f, 7.0f, juce::Colour (0xffece8df));
            return true;
        }
        case kinds::advancedLfo:
            pen.areaUnder (GlyphPen::svg ("M 5,21 C 9,21 8,10 13,10 C 20,10 16,26 23,26 C 28,26 27,15 31,15"), 18.0f,
                           1.6f);
            return true;
        case kinds::dahdEnvelope:
            pen.areaUnder (GlyphPen::svg ("M 5,28 L 9.16,28 L 14.36,8 L 20.08,8 L 29.44,28 L 31,28"), 28.0f, 1.7f);
            return true;
        case kinds::simpleOscillator:
        {
            const int alphas[] = {0x99, 0xb8, 0xd6, 0xf5};
            // Strips 5 units high start at y 4, 11, 18 and 25. The peak of 0.42 x 5 = 2.1 leaves a
            // small margin inside each.
            for (int shape = 0; shape < 4; ++shape)
                pen.stroke (waveStrip (shape, {5.0f, 4.0f + 7.0f * (float)shape, 26.0f, 5.0f}, 0.42f * 5.0f), 1.0f,
                            pen.a (alphas[shape]));
            return true;
        }
        case kinds::pattern:
            pen.rect (6.0f, 17.5f, 24.0f, 1.0f, pen.a (0x66));
            // Bars above the middle line end at y 18, as 12.6 + 5.4 does; those below it start
            // there. Changing the height of an upper bar means changing its y as well.
            for (const auto& bar : {juce::Rectangle<float> (6, 12.6f, 3, 5.4f),
                                    {11, 18, 3, 8.4f},
                                    {16, 7.2f, 3, 10.8f},
                                    {21, 18, 3, 4.2f},
                                    {26, 10.2f, 3, 7.8f}})
                pen.rect (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), pen.c());
            return true;
        case kinds::cassette:
        {
            // The cassette's own face, ferric tape, scaled from 240 x 151 to the square's width.
            const auto height = 32.0f * 151.0f / 240.0f;
            // The height comes to about 20.1, so the top lies near 7.9 and the picture is centred
            // on y 18.
            paintCassetteDisplay (g, 1, nullptr, {2.0f, 2.0f + (32.0f - height) / 2.0f}, {32.0f, height}, 0.29f);
            return true;
        }
        default:
            return false;
    }
}
} // namespace glyphs
} // namespace tessivane
