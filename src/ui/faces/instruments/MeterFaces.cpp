/*
 * Turns one live reading per face into a needle position. The analyzer and the noise generator
 * draw their own dials, spreading 41 and 33 ticks over a fixed angle and mapping the reading onto
 * the same angle, so ticks and needle must change together. The sine-random face only converts its
 * level and hands the drawing to paintArcMeter. Without live data, the two dials drawn here rest
 * their needles at the left end.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "ui/facekit/ControlWidgets.h"

#include <cmath>

// The single-needle faces: the Analyzer 2107's RMS meter with its overload lamp, the Noise Generator
// 1405's compression meter in its window and the Sine-Random 1024's output meter.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
constexpr float pi = juce::MathConstants<float>::pi;

float decibels (float amplitude) noexcept
{
    // An amplitude of 1 gives 0, 0.1 gives -20, and anything under 0.001 is held at -60. A
    // negative or NaN amplitude would come out as NaN, since std::max returns its first argument
    // then, so both callers check for a value above zero first.
    return std::max (20.0f * std::log10 (amplitude), -60.0f);
}
} // namespace

void paintAnalyzer2107Face (juce::Graphics& g, const LiveModuleData& record, bool live, Rect r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    fillInstrumentScreen (g, r.expanded (5.0f), 12.0f);
    g.setColour (juce::Colour (0xfff2edd5));
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (juce::Colour (0x99747b61));
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f, 8.0f, 0.8f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x66));
    g.drawRoundedRectangle (x + 1.5f, y + 1.5f, w - 3.0f, h - 3.0f, 7.0f, 0.7f);

    const Point pivot{x + w / 2.0f, y + h - 15.0f};
    const auto radius = 0.42f * w;
    const juce::Colour ink{0xff454536};
    for (int i = 0; i <= 40; ++i)
    {
        // The scale spans 0.31 pi either side of centre, one tick per decibel: i = 20 is -20 dB at
        // angle 0. Every tenth tick is labelled i - 40, from -40 to 0.
        const auto angle = ((float)i / 40.0f * 0.62f - 0.31f) * pi;
        g.setColour (ink);
        instrument::stroke (g, instrument::alongAngle (pivot, angle, radius),
                            instrument::alongAngle (pivot, angle, radius - (i % 5 == 0 ? 10.0f : 5.0f)), 1.0f);
        if (i % 10 == 0)
        {
            const auto c = instrument::alongAngle (pivot, angle, radius - 21.0f);
            instrument::label (g, juce::String (i - 40), ink, 12.6f, {c.x - 15.0f, c.y - 6.0f, 30.0f, 12.0f});
        }
    }

    const auto rms = live::analyzerRms (record);
    // Maps -40 to 0 dB onto 0 to 1: an RMS of 0.1 is -20 dB, t = 0.5, needle at centre. Zero,
    // negative or NaN readings take -0.5, which the next line pins to the left end, as it does
    // everything below -40 dB; readings above 0 dB stop at the right end.
    const auto t = live && rms > 0.0f ? (decibels (rms) + 40.0f) / 40.0f : -0.5f;
    const auto angle = t < 0.0f ? -0.31f * pi : (std::min (t, 1.0f) * 0.62f - 0.31f) * pi;
    g.setColour (juce::Colour (0xff8f765a));
    instrument::stroke (g, pivot, instrument::alongAngle (pivot, angle, radius - 4.0f), 1.1f);
    g.setColour (juce::Colour (0xff4f5142));
    instrument::fillCircle (g, pivot, 11.0f);
    instrument::label (g, "RMS  /  dBFS", ink, 12.6f, {x, y + h - 47.0f, w, 16.0f});

    const bool overloaded = live && live::analyzerOverload (record) > 1.0f;
    g.setColour (juce::Colour (overloaded ? 0xfff05a30 : 0xff654b38));
    // Lamp and caption stand at fixed coordinates, so moving the rectangle moves the meter but not
    // these.
    g.fillEllipse (32.0f, 170.0f, 10.0f, 10.0f);
    instrument::label (g, "OVERLOAD", instrument::faceText, 11.2f, {7.0f, 188.0f, 60.0f, 14.0f});
}

void paintNoiseGenerator1405Face (juce::Graphics& g, const LiveModuleData& record, bool live, Rect r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth();
    g.setColour (juce::Colour (0xff4f554b));
    g.fillRect (x - 2.0f, y - 2.0f, w + 4.0f, 58.0f);
    g.setColour (juce::Colour (0xff242a22));
    g.fillRect (x, y, w, 54.0f);
    g.setColour (juce::Colour (0xff899081));
    g.drawRect (Rect (x + 1.0f, y + 1.0f, w - 2.0f, 52.0f), 1.0f);
    const Rect window{x + 6.0f, y + 5.0f, w - 12.0f, 44.0f};
    g.setColour (juce::Colour (0xffd7d8c2));
    g.fillRect (window);

    {
        // The clip keeps dial and needle inside the window, as the pivot lies 42 units below its
        // lower edge. It must end with this block, or the captions under the window would be cut
        // away.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (window.getSmallestIntegerContainer());
        const Point pivot{x + w / 2.0f, y + 91.0f};
        const juce::Colour ink{0xff515747};
        g.setColour (ink);
        juce::Path arc;
        for (int i = 0; i <= 32; ++i)
        {
            const auto angle = (float)i / 32.0f * 1.28f - 0.64f;
            const auto outer = instrument::alongAngle (pivot, angle, 78.0f);
            instrument::stroke (g, outer, instrument::alongAngle (pivot, angle, i % 8 == 0 ? 72.0f : 75.0f), 0.65f);
            if (i % 8 == 0)
            {
                const auto c = instrument::alongAngle (pivot, angle, 65.0f);
                // Labels fall on multiples of 8, so the integer division is exact: i = 8 gives 20
                // and i = 32 gives 80.
                instrument::label (g, juce::String (i * 5 / 2), ink, 9.1f, {c.x - 9.0f, c.y - 4.5f, 18.0f, 9.0f});
                g.setColour (ink);
            }
            if (i == 0)
                arc.startNewSubPath (outer);
            else
                arc.lineTo (outer);
        }
        g.strokePath (arc, juce::PathStrokeType (0.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        const auto value = live ? live::noiseCompression (record) : 0.0f;
        const auto t = value / 80.0f;
        // A compression of 40 gives t = 0.5 and angle 0. Negative, NaN and infinite values rest at
        // the left end, and finite values over 80 stop at the right.
        const auto angle = t < 0.0f || !std::isfinite (t) ? -0.64f : std::min (t, 1.0f) * 1.28f - 0.64f;
        g.setColour (juce::Colour (0xff554a38));
        instrument::stroke (g, pivot, instrument::alongAngle (pivot, angle, 77.0f), 0.9f);
        g.setColour (juce::Colour (0xff92987f));
        // Drawn over the needle, this strip forms the window's bottom edge.
        g.fillRect (x + 6.0f, y + 46.0f, w - 12.0f, 3.0f);
    }
    instrument::label (g, "Compression", instrument::faceText, 11.2f, {x, y + 58.0f, w, 10.0f});
    instrument::label (g, "dB", instrument::faceText, 9.8f, {x, y + 68.0f, w, 9.0f});
}

void paintSineRandom1024Face (juce::Graphics& g, const LiveModuleData& record, bool live, Rect r)
{
    const auto level = live::sineRandomLevel (record);
    // Silence or no live data is passed as -60, the same floor that decibels applies.
    paintArcMeter (g, "OUTPUT  /  dBFS", false, juce::Colour (0xff8c4934), r,
                   live && level > 0.0f ? decibels (level) : -60.0f, -40.0f, 0.0f);
}
} // namespace tessivane
