/*
 * Works out which pixels of an inline editor stay visible when panels or a rounded overlay lie
 * above it. Both functions subtract integer rectangles from a region in the editor's coordinates:
 * visibleEditorRegion builds it from the patch's module order, and removeRoundedShape can then cut
 * a further shape out of such a region.
 */
#include "canvasgeometry/EditorRegions.h"

#include "model/ModuleGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
int clampedToInt (double value) noexcept
{
    // Converting a double outside the int range is undefined, and a large zoom or a far position
    // can produce one, so the value is limited first.
    return (int)std::clamp (value, (double)std::numeric_limits<int>::min(), (double)std::numeric_limits<int>::max());
}
} // namespace

juce::RectangleList<int> visibleEditorRegion (const Patch& patch, int moduleIndex, juce::Rectangle<int> editor,
                                              float offsetX, float offsetY, float zoom, const HostPluginFacts* plugins)
{
    juce::RectangleList<int> region;
    const auto width = editor.getWidth();
    const auto height = editor.getHeight();
    if (width <= 0 || height <= 0)
        return region;
    region.add ({0, 0, width, height});

    // Modules later in the list count as lying above the editor's own. An index of -1 starts at 0
    // and lets every module cover it.
    for (size_t i = (size_t)std::max (moduleIndex + 1, 0); i < patch.modules.size(); ++i)
    {
        const auto& module = patch.modules[i];
        const auto scale = faceScale (module.kind);
        const auto size = moduleDisplaySize (module, plugins);
        // Corners mapped through a scale and offset: the bounding box is the mapped corners in order.
        const double x0 = (double)zoom * module.x + offsetX - editor.getX();
        const double y0 = (double)zoom * module.y + offsetY - editor.getY();
        const double x1 = (double)zoom * (module.x + size.width * scale) + offsetX - editor.getX();
        const double y1 = (double)zoom * (module.y + size.height * scale) + offsetY - editor.getY();
        const auto left = std::min (x0, x1), right = std::max (x0, x1);
        const auto top = std::min (y0, y1), bottom = std::max (y0, y1);
        // Panels that are empty or only touch the editor's edge are passed over; a NaN coordinate
        // fails the test as well.
        if (!(right - left > 0.0 && bottom - top > 0.0 && left < width && top < height && right > 0.0 && bottom > 0.0))
            continue;

        const double r = 8.0 * scale * zoom;
        const double w = right - left;
        const double h = bottom - top;
        // Edges are rounded outwards, so a pixel the band covers only in part is taken as well.
        const auto band = [] (double xa, double ya, double xb, double yb)
        {
            const auto ix = clampedToInt (std::floor (xa));
            const auto iy = clampedToInt (std::floor (ya));
            const auto ir = clampedToInt (std::ceil (xb));
            const auto ib = clampedToInt (std::ceil (yb));
            return juce::Rectangle<int>::leftTopRightBottom (ix, iy, ir, ib);
        };
        // The two bands form a cross. For a panel of 100 x 60 with r = 8, this one spans x 8 to 92
        // over the full height and the next spans y 8 to 52 over the full width, leaving four 8 x
        // 8 corners.
        region.subtract (band (left + r, top, left + r + std::max (0.0, w - 2.0 * r), bottom));
        region.subtract (band (left, top + r, right, top + r + std::max (0.0, h - 2.0 * r)));
    }
    return region;
}

void removeRoundedShape (juce::RectangleList<int>& region, juce::Point<float> centre, float halfWidth, float halfHeight,
                         float cornerRadius)
{
    if (region.isEmpty() || !(halfWidth > 0.0f) || !(halfHeight > 0.0f))
        return;
    const auto radius = std::clamp (cornerRadius, 0.0f, std::min (halfWidth, halfHeight));
    const auto bounds = region.getBounds();
    const auto top = std::max (bounds.getY(), clampedToInt (std::floor (centre.y - halfHeight)));
    const auto bottom = std::min (bounds.getBottom(), clampedToInt (std::ceil (centre.y + halfHeight)));
    for (auto y = top; y < bottom; y += 4)
    {
        const auto bandBottom = std::min (y + 4, bottom);
        // How far the band's farther edge reaches into the rounded part of the shape.
        const auto depth = std::max (
            std::max (std::abs ((float)y - centre.y), std::abs ((float)bandBottom - centre.y)) - (halfHeight - radius),
            0.0f);
        // A band whose farther edge reaches the tip of the rounding takes nothing. With radius 0
        // the shape is a plain rectangle, so no band may be skipped.
        if (depth >= radius && radius > 0.0f)
            continue;
        // With half sizes 50 and 20, radius 10 and an edge 16 from the centre, depth is 6 and the
        // span is 8 + 40 = 48.
        const auto span = std::sqrt (std::max (radius * radius - depth * depth, 0.0f)) + (halfWidth - radius);
        const auto left = clampedToInt (std::floor (centre.x - span));
        const auto right = clampedToInt (std::ceil (centre.x + span));
        region.subtract (juce::Rectangle<int>::leftTopRightBottom (left, y, right, bandBottom));
    }
}
} // namespace tessivane
