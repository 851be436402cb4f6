/*
 * Paints two styles of knob, both built from arcs about a centre with angles from macroKnobAngle.
 * The overloads are told apart by argument order: the one that takes the rectangle first scales
 * its parts with the face, and the one that takes the graphics context first uses fixed radii.
 * Both paint the track, then the value arc, the body and the pointer, and leave the modulation or
 * range marks to the end so that they lie on top. Values are held to 0..1 before they become
 * angles.
 */
#include "ui/facekit/MacroKnob.h"

#include "ui/facekit/KeptStrokes.h"
#include "ui/facekit/MacroDrawing.h"

#include <cmath>

namespace tessivane
{
namespace
{
// Half of the 270-degree travel, 135 degrees in radians; the track runs from -sweep to +sweep.
constexpr float sweep = 0.75f * juce::MathConstants<float>::pi;

float held (float proportion) noexcept
{
    // NaN and infinities count as 0, so an angle made from the result is finite.
    return std::isfinite (proportion) ? juce::jlimit (0.0f, 1.0f, proportion) : 0.0f;
}

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    // The path stays empty when the two angles nearly meet, so a value at its origin paints no
    // round-capped speck. The angles may come in either order, as they do for a bipolar value
    // below the centre.
    juce::Path path;
    if (std::abs (to - from) > 1.0e-4f)
        path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, std::min (from, to), std::max (from, to), true);
    return path;
}
} // namespace

float macroKnobAngle (float proportion) noexcept
{
    // For example 0.75 gives (1.5 - 1) * 135 = 67.5 degrees.
    return (held (proportion) * 2.0f - 1.0f) * sweep;
}

void drawMacroKnob (juce::Rectangle<float> face, juce::Graphics& g, juce::Colour colour, bool hovered, bool bipolar,
                    bool showModulation, float proportion, float modulatedProportion)
{
    if (face.isEmpty())
        return;
    const auto centre = face.getCentre();
    const auto radius = std::min (face.getWidth(), face.getHeight()) / 2.0f;
    const auto trackWidth = std::max (2.0f, radius * 0.11f);
    // The extra unit leaves room for the modulation dot, whose radius is trackWidth / 2 + 1 and
    // which therefore just touches the face's edge. A 40-unit face gives radius 20, trackWidth 2.2
    // and trackRadius 17.9.
    const auto trackRadius = radius - trackWidth / 2.0f - 1.0f;
    const juce::PathStrokeType stroke (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (juce::Colours::white.withAlpha (hovered ? 0.16f : 0.1f));
    strokeKept (g, arc (centre, trackRadius, -sweep, sweep), stroke);

    const auto angle = macroKnobAngle (proportion);
    // Multiplies the alpha, so a colour that is already translucent stays so; the other overload
    // replaces the alpha.
    g.setColour (colour.withMultipliedAlpha (0.95f));
    strokeKept (g, arc (centre, trackRadius, bipolar ? 0.0f : -sweep, angle), stroke);

    const auto bodyRadius = trackRadius - trackWidth - 2.0f;
    // On very small faces nothing is left inside the track, and the body and pointer are left out.
    if (bodyRadius > 1.0f)
    {
        const juce::Rectangle<float> body (centre.x - bodyRadius, centre.y - bodyRadius, 2 * bodyRadius,
                                           2 * bodyRadius);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff323a44), body.getX(), body.getY(),
                                                 juce::Colour (0xff181d23), body.getRight(), body.getBottom(), false));
        g.fillEllipse (body);
        g.setColour (juce::Colours::white.withAlpha (hovered ? 0.35f : 0.16f));
        g.drawEllipse (body, 1.0f);
        const auto tip = centre.getPointOnCircumference (bodyRadius * 0.78f, angle);
        const auto base = centre.getPointOnCircumference (bodyRadius * 0.25f, angle);
        g.setColour (juce::Colour (0xffece8df));
        g.drawLine ({base, tip}, std::max (1.5f, radius * 0.07f));
    }

    if (showModulation)
    {
        const auto live = macroKnobAngle (modulatedProportion);
        // Puts the 1.5-unit arc in the gap between body and track: with the 40-unit face the body
        // ends at 13.7, this arc is centred on 15.2 and the track begins at 16.8.
        const auto inner = trackRadius - trackWidth - 0.5f;
        g.setColour (juce::Colour (0xffbca5eb));
        strokeKept (g, arc (centre, inner, angle, live),
                    juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        const auto dot = centre.getPointOnCircumference (trackRadius, live);
        g.fillEllipse (juce::Rectangle<float> (trackWidth + 2.0f, trackWidth + 2.0f).withCentre (dot));
    }
}

void drawMacroKnob (juce::Graphics& g, juce::Colour colour, bool highlighted, bool bipolar, bool showRange,
                    juce::Rectangle<float> bounds, float value, float rangeEnd)
{
    // Gives the caller its fill back on return.
    const juce::Graphics::ScopedSaveState saved (g);
    const auto c = bounds.getCentre();
    const juce::PathStrokeType thin (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (colour.withAlpha ((juce::uint8)0x26));
    strokeKept (g, arc (c, 30.0f, -sweep, sweep), thin);

    const float v = held (value);
    const float origin = bipolar ? 0.5f : 0.0f;
    if (std::abs (v - origin) > 1.0e-4f)
    {
        g.setColour (colour.withAlpha ((juce::uint8) (highlighted ? 0xff : 0xcc)));
        // Starts at the origin, not at the minimum: a bipolar value of 0.3 spans -54 degrees to 0.
        strokeKept (g, arc (c, 30.0f, macroKnobAngle (std::min (v, origin)), macroKnobAngle (std::max (v, origin))),
                    juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    if (bipolar)
    {
        g.setColour (colour.withAlpha ((juce::uint8)0x59));
        // The tick crosses the track, which has radius 30, at twelve o'clock.
        g.drawLine (c.x, c.y - 29.0f, c.x, c.y - 31.0f, 1.0f);
    }

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x38));
    // The shadow is as large as the body but 1.5 units lower, so it must be painted first; the
    // opaque body then covers all but its lower edge.
    g.fillEllipse (c.x - 24.0f, c.y - 22.5f, 48.0f, 48.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff353c44), c.x, c.y - 24.0f, juce::Colour (0xff232930),
                                             c.x, c.y + 24.0f, false));
    g.fillEllipse (c.x - 24.0f, c.y - 24.0f, 48.0f, 48.0f);
    g.setColour (highlighted ? colour.withAlpha ((juce::uint8)0x8c) : juce::Colour (0xb259616b));
    g.drawEllipse (c.x - 23.5f, c.y - 23.5f, 47.0f, 47.0f, 0.8f);

    const float a = macroKnobAngle (v);
    juce::Path pointer;
    pointer.startNewSubPath (c.x + 6.0f * std::sin (a), c.y - 6.0f * std::cos (a));
    pointer.lineTo (c.x + 18.0f * std::sin (a), c.y - 18.0f * std::cos (a));
    g.setColour (colour.interpolatedWith (juce::Colour (0xffece8df), 0.35f));
    strokeKept (g, pointer, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The range arc has radius 27, between the body's edge at 24 and the track at 30. It starts
    // from the held value, while rangeEnd is held inside drawMacroRangeArc.
    if (showRange)
        drawMacroRangeArc (g, c, v, rangeEnd);
}
} // namespace tessivane
