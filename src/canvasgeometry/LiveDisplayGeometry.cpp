/*
 * Places small moving parts by mapping fixed design coordinates into a display rectangle. The
 * cassette and dial functions share one helper that scales a design evenly and centres it, while
 * the marker is computed from the module's stored size and a clamped live input. No state is kept
 * between calls.
 */
#include "canvasgeometry/LiveDisplayGeometry.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// A design rectangle of a (designWidth x designHeight) face, scaled uniformly and centred into the
// display rectangle.
Rect fitDesignRect (Rect design, float designWidth, float designHeight, juce::Point<float> origin,
                    juce::Point<float> size) noexcept
{
    // The smaller ratio keeps the whole design visible. A 240 x 151 design in a 480 x 151 display
    // gets scale 1 and starts 120 from the left.
    const auto scale = std::min (size.x / designWidth, size.y / designHeight);
    const auto left = origin.x + size.x / 2.0f - scale * designWidth / 2.0f;
    const auto top = origin.y + size.y / 2.0f - scale * designHeight / 2.0f;
    const auto a = juce::Point<float> (left + scale * design.getX(), top + scale * design.getY());
    const auto b = juce::Point<float> (left + scale * design.getRight(), top + scale * design.getBottom());
    return Rect (a, b); // the smallest rectangle holding the mapped corners
}

float normalisedShaperValue (float value, bool bipolar) noexcept
{
    // Caught before the clamp, which would let a NaN through; infinities also land here instead of
    // at an edge.
    if (!std::isfinite (value))
        return bipolar ? 0.5f : 0.0f;
    // Bipolar input runs from -1 to 1, so -0.5 becomes 0.25.
    return juce::jlimit (0.0f, 1.0f, bipolar ? value * 0.5f + 0.5f : value);
}
} // namespace

juce::Point<float> cvShaperMarkerBounds (float mode, juce::Point<float> shaperSize, float y, float x) noexcept
{
    const auto bipolar = mode >= 0.5f;
    // Each max stops a small module from giving a negative area; a width of 360 leaves 282.
    const auto areaWidth = std::max (std::max (shaperSize.x - 60.0f, 0.0f) - 18.0f, 0.0f);
    const auto areaHeight = std::max (std::max (shaperSize.y - 256.0f, 0.0f) - 36.0f, 0.0f);
    // Screen y grows downwards, so the output value is flipped.
    const auto centre = juce::Point<float> (48.0f + areaWidth * normalisedShaperValue (x, bipolar),
                                            66.0f + areaHeight * (1.0f - normalisedShaperValue (y, bipolar)));
    return centre - juce::Point<float> (8.0f, 8.0f);
}

Rect fitFace240x151 (int variant, juce::Point<float> origin, juce::Point<float> size) noexcept
{
    const auto window = variant != 0 ? Rect{89.0f, 56.0f, 62.0f, 26.0f} : Rect{8.0f, 20.0f, 224.0f, 95.0f};
    return fitDesignRect (window.expanded (1.0f), 240.0f, 151.0f, origin, size);
}

void layoutFace240x151 (Rect out[2], int variant, juce::Point<float> origin, juce::Point<float> size) noexcept
{
    const auto side = variant != 0 ? 28.0f : 46.0f;
    // The variant changes only the spool size; the centres stay at 72 and 168, each 48 from the
    // middle of the 240-wide design.
    out[0] = fitDesignRect ({72.0f - side / 2.0f, 69.0f - side / 2.0f, side, side}, 240.0f, 151.0f, origin, size);
    out[1] = fitDesignRect ({168.0f - side / 2.0f, 69.0f - side / 2.0f, side, side}, 240.0f, 151.0f, origin, size);
}

Rect layoutDialFace312x186 (juce::Point<float> origin, juce::Point<float> size, juce::Point<float> centre) noexcept
{
    return fitDesignRect ({centre.x - 72.66f, centre.y - 72.66f, 145.32f, 145.32f}, 312.0f, 186.0f, origin, size);
}
} // namespace tessivane
