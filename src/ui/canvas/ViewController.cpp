#include "ui/canvas/ViewController.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr float fitMargin = 64.0f;   // kept free around a fitted patch, in pixels
constexpr float focusMargin = 24.0f; // around a focused module, in pixels
constexpr float scrollMargin = 12.0f, scrollZone = 36.0f, scrollSpeed = 600.0f;
constexpr double longestScrollStep = 0.05;

// How far into an edge zone a coordinate lies: 1 on the edge and beyond, 0 deeper than the zone.
float edgeFactor (float distance, float zone) noexcept
{
    const auto f = 1.0f - distance / zone;
    return f >= 0.0f ? std::min (1.0f, f) : 0.0f;
}
} // namespace

std::optional<View> ViewController::zoomedAbout (const View& current, float zoom, juce::Point<float> anchor)
{
    if (!std::isfinite (zoom) || !(current.zoom > 0.0f))
        return std::nullopt;
    const auto z = juce::jlimit (minimumZoom, maximumZoom, zoom);
    const auto offset = anchor - (anchor - juce::Point<float> (current.x, current.y)) * (z / current.zoom);
    return View{offset.x, offset.y, z};
}

View ViewController::fitting (juce::Rectangle<float> bounds, float maximum, const ViewRoom& room)
{
    const auto availableWidth = room.width;
    const auto availableHeight = std::max (room.height - (float)room.topInset, 0.0f);
    const auto zoom = juce::jlimit (minimumZoom, maximum,
                                    std::min ((availableWidth - fitMargin) / bounds.getWidth(),
                                              (availableHeight - fitMargin) / bounds.getHeight()));
    const auto centre = bounds.getCentre();
    return {availableWidth / 2.0f - zoom * centre.x, (float)room.topInset + availableHeight / 2.0f - zoom * centre.y,
            zoom};
}

std::optional<View> ViewController::toggleFocus (int moduleId, juce::Rectangle<float> box, const View& current,
                                                 const ViewRoom& room)
{
    const auto visibleWidth = std::max (room.width - 2.0f * focusMargin, 0.0f);
    const auto visibleHeight =
        std::max (std::max (room.height - (float)room.topInset, 0.0f) - 2.0f * focusMargin, 0.0f);
    if (!(visibleWidth > 0.0f) || !(visibleHeight > 0.0f))
        return std::nullopt;

    // A second toggle on the focused module, with the view as the focus left it, goes back.
    if (savedView.has_value() && current == zoomedView)
    {
        if (moduleId == zoomedModuleId)
        {
            const auto back = *savedView;
            savedView.reset();
            zoomedModuleId = 0;
            return back;
        }
    }
    else
        savedView = current;

    const auto w = box.getWidth(), h = box.getHeight();
    const auto zoom = juce::jlimit (minimumZoom, maximumZoom, std::min (visibleWidth / w, visibleHeight / h));
    const View focused{visibleWidth / 2.0f + focusMargin - zoom * (box.getX() + w / 2.0f),
                       visibleHeight / 2.0f + (float)room.topInset + focusMargin - zoom * (box.getY() + h / 2.0f),
                       zoom};
    zoomedModuleId = moduleId;
    zoomedView = focused;
    return focused;
}

//==============================================================================
juce::Point<float> edgeScrollDirection (juce::Rectangle<float> area, juce::Point<float> pointer,
                                        float displayScale) noexcept
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return {};
    const auto margin = scrollMargin / displayScale;
    const auto p = pointer;
    if (!(p.x >= area.getX() - margin && p.x < area.getRight() + margin && p.y >= area.getY() - margin &&
          p.y < area.getBottom() + margin))
        return {};
    const auto zone = std::min (0.25f * std::min (area.getWidth(), area.getHeight()), scrollZone / displayScale);
    return {edgeFactor (p.x - area.getX(), zone) - edgeFactor (area.getRight() - p.x, zone),
            edgeFactor (p.y - area.getY(), zone) - edgeFactor (area.getBottom() - p.y, zone)};
}

juce::Point<float> edgeScrollOffset (juce::Point<float> direction, double elapsedMs, float displayScale) noexcept
{
    const auto seconds = juce::jlimit (0.0, longestScrollStep, elapsedMs * 0.001);
    return direction * (scrollSpeed / displayScale * (float)seconds);
}
} // namespace tessivane
