/*
 * Paints text in a box, a dashed outline with soft corners, and the range arc of a macro knob. The
 * outline is one path built in two steps: four separate corner curves, then dashes laid by
 * addDashes along the straight sides left between them. The range arc turns positions into angles
 * with knobAngle, and onCircle puts its dot on the same circle. Outlines go through strokeKept, so
 * a path that repeats from paint to paint need not be stroked again.
 */
#include "ui/facekit/MacroDrawing.h"

#include "base/Rounding.h"
#include "ui/facekit/KeptStrokes.h"

#include <cmath>

namespace tessivane
{
namespace
{
// Angle (clockwise from twelve o'clock) of a knob position on the 270-degree sweep.
float knobAngle (float position) noexcept
{
    // 4.712389 is 270 degrees in radians, so position 0 gives -135 degrees, 0.5 gives 0 and 1
    // gives +135.
    return (position - 0.5f) * 4.712389f;
}

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle) noexcept
{
    // The cosine is subtracted because y grows downwards; angle 0 is then the top of the circle.
    return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
}

// Dashes along one straight edge of length `length` from `start` in direction `step`; the edge begins
// and ends with a gap and the pattern stretches to fill it.
void addDashes (juce::Path& path, juce::Point<float> start, juce::Point<float> direction, float length, float dash,
                float gap)
{
    // Written as a negated test so that a NaN pattern length is turned away along with zero and
    // negative ones.
    if (!(dash + gap > 0.0f))
        return;
    // A side holds n dashes and n + 1 gaps. Length 100 with dash 4 and gap 3 gives 97 / 7 = 13.86,
    // so 14 dashes.
    const auto count = roundHalfEven ((double)((length - gap) / (dash + gap)));
    if (count <= 0)
        return;
    // Scales dashes and gaps alike to fill the side: 14 * 7 + 3 = 101 units squeezed into 100 is a
    // factor of 0.99.
    const auto stretch = length / ((float)count * (dash + gap) + gap);
    for (int i = 0; i < count; ++i)
    {
        const auto from = start + direction * (((float)i * (dash + gap) + gap) * stretch);
        path.startNewSubPath (from);
        path.lineTo (from + direction * (dash * stretch));
    }
}
} // namespace

void drawTextInBox (juce::Graphics& g, const juce::String& text, juce::Colour colour, juce::Justification justification,
                    int styleFlags, juce::Rectangle<float> box, float size)
{
    g.setColour (colour);
    const auto fontHeight = size * 1.4f;
    g.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, fontHeight), styleFlags));
    // Uses the font height before it is limited; a box already taller than the font keeps its
    // height.
    const auto height = std::max (fontHeight, box.getHeight());
    const auto drawn = box.withSizeKeepingCentre (box.getWidth(), height).getSmallestIntegerContainer();
    g.drawFittedText (text, drawn, justification, 1, 0.75f);
}

juce::Path makeSoftRoundedOutline (juce::Rectangle<float> area, float cornerSize, float dashLength, float gapLength)
{
    juce::Path outline;
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    if (!(w > 0.0f) || !(h > 0.0f))
        return outline;

    // Half the smaller side is the limit because two corners share a side. A 40 x 20 area with
    // cornerSize 12 gets r = 10, which leaves no vertical side to dash.
    const auto r = std::min ({cornerSize, w / 2.0f, h / 2.0f});
    // Distance of the control points from the corner; 0.45 comes close to a quarter circle, where
    // it would be about 0.448.
    const auto k = 0.45f * r;
    // The corner from (0, r) to (r, 0) at the top-left, mirrored into the other three corners.
    const auto corner = [&outline, r, k] (juce::Point<float> origin, float sx, float sy)
    {
        const auto at = [origin, sx, sy] (float px, float py)
        { return juce::Point<float> (origin.x + sx * px, origin.y + sy * py); };
        outline.startNewSubPath (at (0.0f, r));
        outline.cubicTo (at (0.0f, k), at (k, 0.0f), at (r, 0.0f));
    };
    corner ({x, y}, 1.0f, 1.0f);
    corner ({x, y + h}, 1.0f, -1.0f);
    corner ({x + w, y}, -1.0f, 1.0f);
    corner ({x + w, y + h}, -1.0f, -1.0f);

    addDashes (outline, {x + r, y}, {1.0f, 0.0f}, w - 2.0f * r, dashLength, gapLength);
    addDashes (outline, {x + r, y + h}, {1.0f, 0.0f}, w - 2.0f * r, dashLength, gapLength);
    addDashes (outline, {x, y + r}, {0.0f, 1.0f}, h - 2.0f * r, dashLength, gapLength);
    addDashes (outline, {x + w, y + r}, {0.0f, 1.0f}, h - 2.0f * r, dashLength, gapLength);
    return outline;
}

void fillSoftRoundedRectangle (juce::Graphics& g, const juce::PathStrokeType& stroke, juce::Point<float> position,
                               juce::Point<float> size, float cornerSize, float dashLength, float gapLength)
{
    const auto outline =
        makeSoftRoundedOutline ({position.x, position.y, size.x, size.y}, cornerSize, dashLength, gapLength);
    if (!outline.isEmpty())
        strokeKept (g, outline, stroke);
}

void drawMacroRangeArc (juce::Graphics& g, juce::Point<float> centre, float from, float to)
{
    constexpr float radius = 27.0f;
    // The finite test comes first because jlimit passes NaN through. An infinite position becomes
    // 0 too, not the nearer limit.
    const auto end = juce::jlimit (0.0f, 1.0f, std::isfinite (to) ? to : 0.0f);
    const auto start = juce::jlimit (0.0f, 1.0f, std::isfinite (from) ? from : 0.0f);
    if (std::abs (end - start) > 0.0005f)
    {
        juce::Path arc;
        // Sorted, so the arc is the same whichever position is larger; the dot below still marks
        // `to`.
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, knobAngle (std::min (start, end)),
                           knobAngle (std::max (start, end)), true);
        g.setColour (juce::Colour (0x75bca5eb));
        strokeKept (g, arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Top-left corner of the 3-unit dot. The dark ellipse reaches 0.375 further on every side, and
    // the 1.4-unit highlight shares its centre (0.8 + 0.7 = 1.5).
    const auto dot = onCircle (centre, radius, knobAngle (end)) - juce::Point<float> (1.5f, 1.5f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x7a));
    g.fillEllipse (dot.x - 0.375f, dot.y - 0.375f, 3.75f, 3.75f);
    g.setColour (juce::Colour (0xffcab8ef));
    g.fillEllipse (dot.x, dot.y, 3.0f, 3.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0xb8));
    g.fillEllipse (dot.x + 0.8f, dot.y + 0.8f, 1.4f, 1.4f);
}
} // namespace tessivane
