/*
 * Draws a rotary knob from proportions of its range. Each proportion becomes an angle through
 * macroKnobAngle, and the arcs, the pointer and the modulation dot are all placed by such angles
 * around the centre of the face. The radii are derived from one another, from the track inwards,
 * so a change to the track width moves everything inside it. Later shapes are painted over earlier
 * ones.
 */
#include "macros/MacroKnob.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr float sweep = 0.75f * juce::MathConstants<float>::pi;

// NaN and both infinities give 0, the minimum, so no such value reaches the path geometry.
float held (float proportion) noexcept
{
    return std::isfinite (proportion) ? juce::jlimit (0.0f, 1.0f, proportion) : 0.0f;
}

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path path;
    // The ends are sorted because a bipolar value below the middle, or modulation below the set
    // value, runs backwards. Nearly equal ends give an empty path.
    if (std::abs (to - from) > 1.0e-4f)
        path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, std::min (from, to), std::max (from, to), true);
    return path;
}
} // namespace

float macroKnobAngle (float proportion) noexcept
{
    // 0.75 gives (1.5 - 1) * 135 = 67.5 degrees; 0.5 points straight up.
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
    // Keeps the outer edge of the stroke 1 pixel inside the face: a 40 pixel face has radius 20,
    // track width 2.2 and track radius 17.9.
    const auto trackRadius = radius - trackWidth / 2.0f - 1.0f;
    const juce::PathStrokeType stroke (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (juce::Colours::white.withAlpha (hovered ? 0.16f : 0.1f));
    g.strokePath (arc (centre, trackRadius, -sweep, sweep), stroke);

    const auto angle = macroKnobAngle (proportion);
    g.setColour (colour.withMultipliedAlpha (0.95f));
    g.strokePath (arc (centre, trackRadius, bipolar ? 0.0f : -sweep, angle), stroke);

    const auto bodyRadius = trackRadius - trackWidth - 2.0f;
    // A small face leaves no room for the body: at 10 pixels bodyRadius is 3 - 2 - 2 = -1, and
    // only the arcs are drawn.
    if (bodyRadius > 1.0f)
    {
        const juce::Rectangle<float> body (centre.x - bodyRadius, centre.y - bodyRadius, 2 * bodyRadius, 2 * bodyRadius);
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
        // Runs in the gap between track and body: at 40 pixels its radius is 15.2, the body ends
        // at 13.7 and the track starts at 16.8.
        const auto inner = trackRadius - trackWidth - 0.5f;
        g.setColour (juce::Colour (0xffbca5eb));
        g.strokePath (arc (centre, inner, angle, live),
                      juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        const auto dot = centre.getPointOnCircumference (trackRadius, live);
        // The dot is 2 pixels wider than the track, so its outer edge just reaches the knob's full
        // radius.
        g.fillEllipse (juce::Rectangle<float> (trackWidth + 2.0f, trackWidth + 2.0f).withCentre (dot));
    }
}
} // namespace tessivane
