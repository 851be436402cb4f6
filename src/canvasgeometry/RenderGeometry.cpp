/*
 * Turns module positions, display sizes and the view into cull boxes, image sizes, label boxes and
 * transforms, keeping no state between calls. Margins meant in screen pixels are divided by the
 * zoom, so they keep their width on screen while the comparison runs in canvas units. The
 * hidden-area test is built from the cover rectangles and the buried test, and the cull box and
 * the cached image allow for the same shadow.
 */
#include "canvasgeometry/RenderGeometry.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Panels draw a shadow 4 units right and 6 units down of their box.
constexpr float shadowWidth = 4.0f;
constexpr float shadowHeight = 6.0f;

bool segmentsCross (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    return juce::Line<float> (a, b).intersects (juce::Line<float> (c, d));
}
} // namespace

Rect moduleCullBounds (const Module& module, float zoom, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    // At zoom 0.5 this is 6 canvas units, still 3 pixels on screen. The zoom must be above zero
    // here and in the cover tests.
    const auto margin = 3.0f / zoom;
    return {module.x - margin, module.y - margin, size.width * scale + shadowWidth + 2.0f * margin,
            size.height * scale + shadowHeight + 2.0f * margin};
}

bool isBuriedUnderCovers (Rect visiblePart, std::span<const Rect> covers, float zoom) noexcept
{
    // Each cover is tested alone, so a part hidden only by two covers together still counts as
    // visible and gets drawn.
    const auto spare = 2.0f / zoom;
    for (const auto& cover : covers)
        if (visiblePart.getX() >= cover.getX() + spare && visiblePart.getY() >= cover.getY() + spare &&
            visiblePart.getRight() <= cover.getRight() - spare && visiblePart.getBottom() <= cover.getBottom() - spare)
            return true;
    return false;
}

std::array<Rect, 2> panelCovers (Rect panel, float scale) noexcept
{
    // The corner square is left out because a rounded corner lets the background through. At scale
    // 1 a 100 x 60 panel gives covers of 84 x 60 and 100 x 44; a panel under 16 wide or high gets
    // an empty cover.
    const auto r = 8.0f * scale;
    return {Rect (panel.getX() + r, panel.getY(), std::max (panel.getWidth() - 2.0f * r, 0.0f), panel.getHeight()),
            Rect (panel.getX(), panel.getY() + r, panel.getWidth(), std::max (panel.getHeight() - 2.0f * r, 0.0f))};
}

bool isHiddenUnderPanels (Rect area, std::span<const Module> modules, float zoom, const HostPluginFacts* plugins)
{
    for (const auto& module : modules)
    {
        const auto size = moduleDisplaySize (module, plugins);
        const auto scale = faceScale (module.kind);
        const Rect panel (module.x, module.y, size.width * scale, size.height * scale);
        // Covers with any area lie within the panel, so plain containment rules out most areas
        // before they are built.
        if (panel.getWidth() > 0.0f && panel.getHeight() > 0.0f && panel.contains (area) &&
            isBuriedUnderCovers (area, panelCovers (panel, scale), zoom))
            return true;
    }
    return false;
}

ModuleImageGeometry moduleImageGeometry (juce::Point<float> position, BoxSize size, float faceScale, float pixelScale,
                                         CanvasView view) noexcept
{
    ModuleImageGeometry geometry;
    // The image starts 3 pixels before the panel and rounding down can add almost one more, so 5
    // extra pixels still leave a spare one at the far edge. 100 units at face scale 1 and pixel
    // scale 2 give 208 + 5 = 213.
    geometry.width = (int)std::ceil ((size.width * faceScale + shadowWidth) * pixelScale) + 5;
    geometry.height = (int)std::ceil ((size.height * faceScale + shadowHeight) * pixelScale) + 5;

    // The image's first pixel lands on a device pixel, 3 pixels up and left of the panel.
    const auto snap = [pixelScale] (float offsetOverZoom, float p)
    { return std::floor ((offsetOverZoom + p) * pixelScale) / pixelScale - offsetOverZoom - 3.0f / pixelScale; };
    // The view offset is added before rounding and taken out after, since the pixel grid belongs
    // to the screen. With no offset, position 10.3 at pixel scale 2 rounds to 10, the corner is
    // 8.5 and the origin -1.8.
    const auto corner =
        juce::Point<float> (snap (view.offset.x / view.zoom, position.x), snap (view.offset.y / view.zoom, position.y));
    geometry.origin = corner - position;
    return geometry;
}

float backgroundDotSpacing (float zoom) noexcept
{
    auto spacing = 16.0f * zoom;
    // Zero, negative or NaN spacing must not reach the loop, where doubling zero would never end.
    if (!(spacing > 0.0f) || !std::isfinite (spacing))
        return 16.0f;
    // Zoom 0.2 starts at 3.2 and goes through 6.4 to 12.8.
    while (spacing < 8.0f)
        spacing *= 2.0f;
    return spacing;
}

CanvasView previewFitTransform (std::span<const Rect> moduleBoxes, float componentWidth, float topInset,
                                float cardTop) noexcept
{
    Rect content;
    for (const auto& box : moduleBoxes)
        if (!box.isEmpty())
            content = content.isEmpty() ? box : content.getUnion (box);

    const auto freeWidth = std::max (componentWidth - 28.0f, 0.0f);
    // When the card's top is above the inset, the free height is 0 and the view is placed from the
    // card's top instead.
    const auto top = std::min (topInset, cardTop);
    const auto freeHeight = std::max (std::max (cardTop - topInset, 0.0f) - 28.0f, 0.0f);

    auto zoom = 1.0f;
    if (!content.isEmpty())
        zoom = std::min (freeWidth / content.getWidth(), freeHeight / content.getHeight());
    zoom = std::min (zoom, 1.0f);
    // Written as a negation so that NaN also ends at 0.1, as does a free area of no size.
    if (!(zoom >= 0.1f))
        zoom = 0.1f;

    const auto centre = juce::Point<float> (14.0f + freeWidth / 2.0f, top + 14.0f + freeHeight / 2.0f);
    return {centre - content.getCentre() * zoom, zoom};
}

bool pathReachesArea (const juce::Path& path, Rect area)
{
    const auto tl = area.getTopLeft();
    const auto tr = area.getTopRight();
    const auto bl = area.getBottomLeft();
    const auto br = area.getBottomRight();
    juce::PathFlatteningIterator segment (path);
    while (segment.next())
    {
        const juce::Point<float> a (segment.x1, segment.y1);
        const juce::Point<float> b (segment.x2, segment.y2);
        // This catches short segments lying wholly inside, which cross no edge; the edge tests
        // below catch long ones with both ends outside. An outline that merely encloses the area
        // does not count.
        if (area.contains (a) || area.contains (b))
            return true;
        if (segmentsCross (a, b, tl, tr) || segmentsCross (a, b, tr, br) || segmentsCross (a, b, br, bl) ||
            segmentsCross (a, b, bl, tl))
            return true;
    }
    return false;
}

Rect expansionHintLabelBounds (Rect box, float textWidth, float componentWidth, float componentHeight) noexcept
{
    constexpr float height = 21.0f;
    const auto width = std::min (textWidth + 16.0f, std::max (componentWidth, 0.0f));
    auto x = box.getRight() - width;
    // 25 is the label's 21 plus a gap of 4. A box ending at 480 in a component 500 high needs 505,
    // so its label goes above.
    auto y = box.getBottom() + 25.0f > componentHeight ? box.getY() - 25.0f : box.getBottom() + 4.0f;
    // The limit is negative when the component is shorter than the label; the outer max then holds
    // the position at 0.
    const auto clampInside = [] (float value, float limit)
    { return value < 0.0f ? 0.0f : std::max (0.0f, std::min (value, limit)); };
    x = clampInside (x, componentWidth - width);
    y = clampInside (y, componentHeight - height);
    return {x, y, width, std::min (height, std::max (componentHeight, 0.0f))};
}
} // namespace tessivane
