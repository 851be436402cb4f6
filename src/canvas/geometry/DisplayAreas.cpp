/*
 * Finds which part of a module's area can be seen on the canvas, and where on a face the live
 * history and the sample display are drawn. Visibility is settled in two steps: the area is first
 * clipped to the view, then tested against the covers the cable layout lists for that module.
 */
#include "canvas/geometry/DisplayAreas.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/RenderGeometry.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{

VisibleArea moduleAreaVisibility (const Module& module, juce::Point<float> topLeft, juce::Point<float> size,
                                  CanvasView view, juce::Point<float> viewSize, const CableLayoutCache& layout) noexcept
{
    VisibleArea result;
    // The negated test also rejects a NaN zoom, and it must come before the divisions below.
    if (!(view.zoom > 0.0f))
        return result;

    // The view is turned back into canvas coordinates: an offset of 100 at zoom 2 puts its left
    // edge at -50.
    const auto viewArea = juce::Rectangle<float>::leftTopRightBottom (
        -view.offset.x / view.zoom, -view.offset.y / view.zoom, (viewSize.x - view.offset.x) / view.zoom,
        (viewSize.y - view.offset.y) / view.zoom);
    const auto scale = faceScale (module.kind);
    const juce::Point<float> origin (module.x, module.y);
    const auto area = juce::Rectangle<float> (origin + topLeft * scale, origin + (topLeft + size) * scale);
    result.part = area.getIntersection (viewArea);
    if (!(result.part.getWidth() > 0.0f && result.part.getHeight() > 0.0f))
        return result;

    result.visible = true;
    const auto index = layout.indexOf (module.id);
    // A module the layout does not list has no known covers and stays visible.
    if (!index.has_value() || *index >= layout.moduleOccluders.size())
        return result;

    // Inner parts of panels drawn above: an area partly under two of them still counts as visible.
    result.visible = !isBuriedUnderCovers (result.part, layout.moduleOccluders[*index], view.zoom);
    return result;
}

juce::Rectangle<float> liveHistoryDisplayArea (Kind kind) noexcept
{
    // The equalisers and the Tiltwerk draw their history over their own face area, not their display strip.
    switch (kind)
    {
        case kinds::tenBandEq:
            return {54.0f, 92.0f, 660.0f, 265.0f};
        case kinds::fourBandParametricEq:
            return {54.0f, 92.0f, 996.0f, 268.0f};
        case kinds::tiltwerk:
            return {24.0f, 56.0f, 336.0f, 80.0f};
        default:
            break;
    }
    // Inside the display's frame, above its label strip (the Pitch Shifter's strip is taller).
    const auto display = displayBoundsForKind (kind, 2, 4);
    const auto innerWidth = std::max (display.getWidth() - 14.0f, 0.0f);
    const auto innerHeight = std::max (display.getHeight() - 12.0f, 0.0f);
    const auto strip = kind == kinds::pitchShifter ? 22.0f : 16.0f;
    // A display 256 by 110 has an inner height of 98, leaves 82 above a strip of 16, and ends as
    // an area 232 by 78.
    const auto aboveStrip = innerHeight - std::min (innerHeight, strip);
    return {display.getX() + 12.0f, display.getY() + 8.0f, std::max (innerWidth - 10.0f, 0.0f),
            std::max (aboveStrip - 4.0f, 0.0f)};
}

const std::array<juce::Rectangle<float>, 8>& initSampleDisplayRects() noexcept
{
    static const std::array<juce::Rectangle<float>, 8> rects{{
        {20.0f, 54.0f, 440.0f, 270.0f},
        {26.0f, 54.0f, 238.0f, 27.0f},
        {20.0f, 85.0f, 440.0f, 110.0f},
        {272.0f, 54.0f, 84.0f, 27.0f},
        {20.0f, 309.0f, 440.0f, 15.0f},
        {20.0f, 199.0f, 440.0f, 110.0f},
        {48.0f, 92.0f, 400.0f, 96.0f},
        {48.0f, 206.0f, 400.0f, 96.0f},
    }};
    return rects;
}
} // namespace tessivane
