/*
 * Turns pointer travel into grid steps and hands the result to the host, which changes the layout.
 * Every drag works from the positions stored when the gesture was built, not from the previous
 * drag, so rounding does not add up. Release and cancel both only close the undo step; neither
 * puts the old positions back.
 */
#include "ui/canvas/LayoutGestures.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr float layoutGrid = 16.0f;
constexpr int frameDragThreshold = 4; // whole pixels before a group frame follows the pointer
} // namespace

float snapToLayoutGrid (float value) noexcept
{
    // 23 / 16 rounds to 1 and gives 16; 24 / 16 is 1.5 and gives 32, as -24 gives -32.
    return std::round (value / layoutGrid) * layoutGrid; // halves away from zero
}

juce::Point<float> snapToLayoutGrid (juce::Point<float> point) noexcept
{
    return {snapToLayoutGrid (point.x), snapToLayoutGrid (point.y)};
}

juce::Rectangle<float> resizedGroupBounds (int zone, juce::Rectangle<float> start, juce::Point<float> delta)
{
    if (zone == 0)
        return start + delta;
    auto x = start.getX(), y = start.getY(), width = start.getWidth(), height = start.getHeight();
    if ((zone & GroupResize::leftEdge) != 0)
    {
        const auto right = start.getRight();
        // The dragged edge stops at the opposite one, which stays in place. With x 32, width 64
        // and a delta of 80, x is min (112, 96) = 96 and the width 0.
        x = std::min (start.getX() + delta.x, right);
        width = std::max (right - x, 0.0f);
    }
    if ((zone & GroupResize::rightEdge) != 0)
        width = std::max (width + delta.x, 0.0f);
    if ((zone & GroupResize::topEdge) != 0)
    {
        const auto bottom = start.getBottom();
        y = std::min (start.getY() + delta.y, bottom);
        height = std::max (bottom - y, 0.0f);
    }
    if ((zone & GroupResize::bottomEdge) != 0)
        height = std::max (height + delta.y, 0.0f);
    return {x, y, width, height};
}

//==============================================================================
bool LayoutGesture::release (const GesturePointer&)
{
    host.closeUndoStep();
    return true;
}

void LayoutGesture::cancel()
{
    host.closeUndoStep();
}

juce::Point<float> LayoutGesture::canvasDelta (const GesturePointer& pointer) const
{
    // Canvas units: a travel of 32 at zoom 2 is 16.
    return (pointer.position - pointer.pressPosition) / host.zoom();
}

//==============================================================================
ModuleMove::ModuleMove (LayoutGestureHost& gestureHost, int pressedModule, std::map<int, juce::Point<float>> moved)
    : LayoutGesture (gestureHost)
    , pressed (pressedModule)
    , starts (std::move (moved))
{
    // If the pressed module is not in the map, its start stays at the origin and the travel alone
    // is snapped.
    if (const auto found = starts.find (pressed); found != starts.end())
        pressedStart = found->second;
}

void ModuleMove::drag (const GesturePointer& pointer)
{
    // The pressed module's new position is snapped, and the others take the same offset, so their
    // spacing holds. Pressed at x 20 with a travel of 10, 30 snaps to 32 and the offset is 12; a
    // neighbour at 25 lands on 37, off the grid.
    const auto offset = snapToLayoutGrid (canvasDelta (pointer) + pressedStart) - pressedStart;
    host.moveModules (starts, offset);
}

//==============================================================================
GroupMove::GroupMove (LayoutGestureHost& gestureHost, int movedGroup, juce::Rectangle<float> bounds,
                      std::map<int, juce::Point<float>> memberStarts)
    : LayoutGesture (gestureHost)
    , group (movedGroup)
    , startBounds (bounds)
    , starts (std::move (memberStarts))
{
}

void GroupMove::drag (const GesturePointer& pointer)
{
    // Here the travel is snapped and not the position: a frame at x 5 moves to 21, then 37.
    if (pointer.travelled >= frameDragThreshold)
        host.moveGroup (group, startBounds, starts, snapToLayoutGrid (canvasDelta (pointer)));
}

//==============================================================================
GroupResize::GroupResize (LayoutGestureHost& gestureHost, int resizedGroup, int pressedEdges,
                          juce::Rectangle<float> bounds)
    : LayoutGesture (gestureHost)
    , group (resizedGroup)
    , edges (pressedEdges)
    , startBounds (bounds)
{
}

void GroupResize::drag (const GesturePointer& pointer)
{
    if (pointer.travelled >= frameDragThreshold)
        host.resizeGroup (group, resizedGroupBounds (edges, startBounds, snapToLayoutGrid (canvasDelta (pointer))));
}
} // namespace tessivane
