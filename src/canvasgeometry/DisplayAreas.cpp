/*
 * Decides whether part of a module's panel can be seen, and holds the sample display's fixed
 * rectangles. The area is scaled into patch coordinates, cut to the view and then tested against
 * the covers that the cable layout lists for the module.
 */
#include "canvasgeometry/DisplayAreas.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/RenderGeometry.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{

VisibleArea moduleAreaVisibility (const Module& module, juce::Point<float> topLeft, juce::Point<float> size,
                                  CanvasView view, juce::Point<float> viewSize, const CableLayoutCache& layout) noexcept
{
    VisibleArea result;
    // Written as a negation so that a NaN zoom is refused too, before the divisions below.
    if (!(view.zoom > 0.0f))
        return result;

    // This inverts pixel = patch x zoom + offset: with zoom 2, offset 100 and a view 800 wide, x
    // runs from -50 to 350.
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
    if (!index.has_value() || *index >= layout.moduleOccluders.size())
        return result;

    // Inner parts of panels drawn above: an area partly under two of them still counts as visible.
    result.visible = !isBuriedUnderCovers (result.part, layout.moduleOccluders[*index], view.zoom);
    return result;
}

const std::array<juce::Rectangle<float>, 8>& initSampleDisplayRects() noexcept
{
    // Callers depend on the order of the entries. The lower lane ends at y 309, where the bottom
    // strip starts.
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
