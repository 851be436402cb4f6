/*
 * Draws the lock-in's meter from back to front: lamps, housing, paper, arc, scale, needle, and
 * last the shade and hub that cover the needle's root. Readings come from the record through the
 * live accessors; when live is false both lamps are dark and the needle rests at centre. Scale and
 * needle use the same sweep, so a level points at its own mark. The height of the rectangle is not
 * read: vertical offsets are fixed from its top edge.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include <cmath>

// The Lock-In 124A: the reference-unlock and overload lamps above a centre-zero meter whose needle
// swings with the sign of the detector output.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

constexpr float sweep = 0.88f; // radians at full scale either side

// The left label's box ends 10 units before the lamp's centre and the right one's starts 10 units
// after it, each justified towards the lamp, so words of different lengths keep close to it.
void paintLamp (juce::Graphics& g, Point c, bool lit, const juce::String& left, const juce::String& right)
{
    g.setColour (juce::Colour (0xff7b8791));
    instrument::fillCircle (g, c, 14.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (lit ? 0xfff04064 : 0xff80334e), c.x - 4.0f, c.y - 5.0f,
                                             juce::Colour (lit ? 0xffa31438 : 0xff4d2538), c.x + 5.0f, c.y + 5.0f,
                                             false));
    instrument::fillCircle (g, c, 11.0f);
    instrument::label (g, left, instrument::faceText, 11.2f, {c.x - 57.0f, c.y - 6.0f, 47.0f, 12.0f}, false,
                       juce::Justification::centredRight);
    instrument::label (g, right, instrument::faceText, 11.2f, {c.x + 10.0f, c.y - 6.0f, 49.0f, 12.0f}, false,
                       juce::Justification::centredLeft);
}
} // namespace

void paintLockInFace (juce::Graphics& g, const LiveModuleData& record, bool live, Rect r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth();
    // The two lamps test opposite ways: this one lights when the locked reading falls below 0.5,
    // the overload lamp when its reading exceeds 0.5. A NaN fails both comparisons and lights
    // neither.
    paintLamp (g, {x + 63.0f, y + 11.0f}, live && live::lockInReferenceLocked (record) < 0.5f, "REF.", "UNLOCK");
    paintLamp (g, {x + 189.0f, y + 11.0f}, live && live::lockInOverload (record) > 0.5f, "OVER", "LOAD");

    const Rect housing{x, y + 31.0f, w, 176.0f};
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff424550), x, y + 31.0f, juce::Colour (0xff151b25), x + w,
                                             y + 207.0f, false));
    g.fillRect (housing);
    g.setColour (juce::Colour (0xff6b737b));
    g.drawRect (housing, 1.0f);

    const Rect paper{x + 10.0f, y + 40.0f, w - 20.0f, 158.0f};
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0e9da), x + 10.0f, y + 40.0f, juce::Colour (0xffd4c8b5),
                                             x + w - 10.0f, y + 198.0f, false));
    g.fillRect (paper);
    // A radial amber glow centred at the paper's top right, fading to nothing at the distance of
    // the second point; it tints the paper and must come before the scale.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x59ffbe54), x + w - 22.0f, y + 40.0f,
                                             juce::Colours::transparentBlack, x + 132.0f, y + 140.0f, true));
    g.fillRect (paper);

    const Point pivot{x + w / 2.0f, y + 197.0f};
    juce::Path arc;
    for (int i = 0; i <= 100; ++i)
    {
        // Runs from -0.88 at i = 0 through 0 at i = 50 to +0.88 at i = 100.
        const auto point = instrument::alongAngle (pivot, -sweep + 2.0f * sweep * (float)i / 100.0f, 102.0f);
        if (i == 0)
            arc.startNewSubPath (point);
        else
            arc.lineTo (point);
    }
    g.setColour (juce::Colour (0xffa6b1b7));
    g.strokePath (arc, juce::PathStrokeType (6.0f));
    g.setColour (juce::Colour (0xffe3e7e5));
    g.strokePath (arc, juce::PathStrokeType (1.0f));

    const juce::Colour ink{0xff343643};
    for (int k = 0; k <= 100; ++k)
    {
        // Steps of 0.02 across the scale: k = 75 gives 0.5 and an angle of 0.44, with a medium
        // outer tick because 75 divides by 5 but not by 10.
        const auto value = -1.0f + 0.02f * (float)k;
        const auto angle = sweep * value;
        const bool tenth = k % 10 == 0;
        g.setColour (ink);
        instrument::stroke (g, instrument::alongAngle (pivot, angle, 109.0f),
                            instrument::alongAngle (pivot, angle,
                                                    tenth        ? 121.0f
                                                    : k % 5 == 0 ? 116.0f
                                                                 : 113.0f),
                            tenth ? 0.8f : 0.5f);
        if (k % 2 == 0)
            instrument::stroke (g, instrument::alongAngle (pivot, angle, 95.0f),
                                instrument::alongAngle (pivot, angle, tenth ? 84.0f : 89.0f), 0.6f);
        if (tenth)
        {
            const auto c = instrument::alongAngle (pivot, angle, 129.0f);
            // The middle mark is written as a plain 0, since one-decimal formatting would show
            // 0.0, or a negative zero if rounding left a tiny remainder.
            instrument::label (g, k == 50 ? juce::String ("0") : juce::String (value, 1), ink, 11.2f,
                               {c.x - 12.0f, c.y - 6.0f, 24.0f, 12.0f});
        }
    }
    instrument::label (g, "RELATIVE SIGNAL LEVEL", juce::Colour (0xff45464b), 9.8f,
                       {x + 10.0f, y + 160.0f, w - 20.0f, 12.0f});

    g.setColour (juce::Colour (0xff23232a));
    instrument::stroke (
        g, pivot, instrument::alongAngle (pivot, lockInNeedleAngle (live ? live::lockInLevel (record) : 0.0f), 139.0f),
        0.8f);

    // Painted after the needle to hide its lower end. The curve peaks at y + 179.5 in the middle,
    // 17.5 units above the pivot.
    juce::Path shade;
    shade.startNewSubPath (x + 10.0f, y + 198.0f);
    shade.lineTo (x + 10.0f, y + 189.0f);
    shade.quadraticTo (x + w / 2.0f, y + 170.0f, x + w - 10.0f, y + 189.0f);
    shade.lineTo (x + w - 10.0f, y + 198.0f);
    shade.closeSubPath();
    g.setColour (juce::Colour (0xff303039));
    g.fillPath (shade);

    g.setColour (juce::Colour (0xff55565d));
    instrument::fillCircle (g, pivot, 9.0f);
    g.setColour (juce::Colour (0xff151923));
    g.drawEllipse (Rect (9.0f, 9.0f).withCentre (pivot), 0.8f);
    instrument::stroke (g, pivot - Point (3.5f, 0.0f), pivot + Point (3.5f, 0.0f), 1.0f);
    instrument::label (g, "PHASE-SENSITIVE DETECTOR", instrument::faceText, 12.6f, {x, y + 216.0f, w, 14.0f});
}

float lockInNeedleAngle (float level) noexcept
{
    // The finite test comes first, so NaN and infinities centre the needle instead of reaching the
    // clamp. A level of 0.5 gives 0.44, and 3.0 stops at 0.88.
    return sweep * (std::isfinite (level) ? juce::jlimit (-1.0f, 1.0f, level) : 0.0f);
}
} // namespace tessivane
