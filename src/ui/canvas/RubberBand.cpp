/*
 * Draws a selection band from a press and turns it into a selection through the host. `drag` and
 * `release` both go through `follow`, which ignores the pointer until it has left the press;
 * `moved` then stays set and decides whether the release counts as a click.
 */
#include "ui/canvas/RubberBand.h"

#include <utility>

namespace tessivane
{
namespace
{
constexpr float bandThreshold = 4.0f; // component pixels before a press draws a band
} // namespace

RubberBand::RubberBand (RubberBandHost& gestureHost, Start bandStart)
    : host (gestureHost)
    , start (std::move (bandStart))
{
}

void RubberBand::drag (const GesturePointer& pointer)
{
    // When not live, the band is still drawn, but the selection waits for the release.
    follow (pointer, start.live);
}

bool RubberBand::release (const GesturePointer& pointer)
{
    if (moved)
        follow (pointer, true);
    host.bandReleased (start.menuOnClick && !moved, pointer.pressPosition);
    return true;
}

void RubberBand::cancel()
{
    host.select (start.selectionBefore);
    host.bandCancelled();
}

std::optional<juce::Rectangle<float>> RubberBand::area() const noexcept
{
    if (!moved)
        return std::nullopt;
    return band;
}

void RubberBand::forgetModules (const std::function<bool (int)>& gone)
{
    std::erase_if (start.selectionBefore, gone);
    std::erase_if (start.base, gone);
}

void RubberBand::follow (const GesturePointer& pointer, bool select)
{
    if (!moved && pointer.position.getDistanceFrom (pointer.pressPosition) < bandThreshold)
        return;
    moved = true;
    band = juce::Rectangle<float> (start.canvasPoint, host.canvasPointOf (pointer.position));
    if (select)
    {
        // Starts from the base each time, so modules the band no longer overlaps drop out again.
        auto selected = start.base;
        selected.merge (host.modulesOverlapping (band));
        host.select (std::move (selected));
    }
    host.repaintBand();
}
} // namespace tessivane
