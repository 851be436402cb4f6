/*
 * Lets the user drag a floating panel by its frame and paints its shadow, body, outline and
 * dividers. A press on the frame records the pointer and the body's corner in the parent's
 * coordinates, and each drag event computes the new place from those two values, clamped to the
 * movement bounds. The cursor follows the same drag-area test and the dragging flag. Limits apply
 * to the visible body, while the component itself is larger by the margin on each side.
 */
#include "ui/velmor/WorkspacePanel.h"

#include "ui/velmor/Palette.h"

namespace tessivane::ui
{
namespace
{
constexpr int dragStrip = 6;
}

WorkspacePanel::WorkspacePanel (int marginToUse, juce::uint32 bodyColourToUse)
    : margin (marginToUse)
    , bodyColour (bodyColourToUse)
{
}

juce::Rectangle<int> WorkspacePanel::getBody() const noexcept
{
    // With a margin of 12, a 300 x 200 component has a 276 x 176 body at (12, 12). A component
    // smaller than its margins gives an empty body.
    return {margin, margin, juce::jmax (0, getWidth() - 2 * margin), juce::jmax (0, getHeight() - 2 * margin)};
}

bool WorkspacePanel::isInDragArea (juce::Point<float> p) const
{
    const auto body = getBody().toFloat();
    // A body 12 px wide or less leaves no inner area, so all of it acts as the handle.
    const juce::Rectangle<float> inner (body.getX() + dragStrip, body.getY() + dragStrip,
                                        juce::jmax (0.0f, body.getWidth() - 2 * dragStrip),
                                        juce::jmax (0.0f, body.getHeight() - 2 * dragStrip));
    return body.contains (p) && !inner.contains (p);
}

void WorkspacePanel::updateCursor (juce::Point<float> position)
{
    setMouseCursor (dragging || isInDragArea (position) ? juce::MouseCursor::DraggingHandCursor
                                                        : juce::MouseCursor::NormalCursor);
}

void WorkspacePanel::mouseMove (const juce::MouseEvent& e)
{
    updateCursor (e.position);
}

void WorkspacePanel::mouseEnter (const juce::MouseEvent& e)
{
    updateCursor (e.position);
}

void WorkspacePanel::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (dragging ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void WorkspacePanel::mouseDown (const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown() || !isInDragArea (e.position) || movementBounds.getWidth() <= 0 ||
        movementBounds.getHeight() <= 0 || getParentComponent() == nullptr)
        return;
    dragging = true;
    // Measured in the parent, because the panel moves under the pointer and its own coordinates
    // would shift during the drag.
    dragStartPointer = e.getEventRelativeTo (getParentComponent()).position;
    dragStartBody = {getX() + margin, getY() + margin};
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void WorkspacePanel::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging || getParentComponent() == nullptr)
        return;
    const auto p = e.getEventRelativeTo (getParentComponent()).position;
    // Offsets are taken from the press, not from the last event, so rounding does not add up and
    // the panel meets the pointer again after being held at a limit.
    const auto candidate = dragStartBody + juce::Point<int> (juce::roundToInt (p.x - dragStartPointer.x),
                                                             juce::roundToInt (p.y - dragStartPointer.y));
    const auto body = getBody();
    // A body larger than the bounds stays pinned to their top-left corner.
    const auto pin = [] (int value, int low, int high, int size)
    { return value < low ? low : juce::jmin (value, juce::jmax (low, high - size)); };
    const int x = pin (candidate.x, movementBounds.getX(), movementBounds.getRight(), body.getWidth());
    const int y = pin (candidate.y, movementBounds.getY(), movementBounds.getBottom(), body.getHeight());
    // Turns the body's corner back into the component's, so at a limit the margin may lie outside
    // the movement bounds.
    setBounds (x - margin, y - margin, getWidth(), getHeight());
}

void WorkspacePanel::mouseUp (const juce::MouseEvent& e)
{
    // Cleared before the cursor update, which would otherwise still show the dragging hand.
    dragging = false;
    updateCursor (e.position);
}

bool WorkspacePanel::hitTest (int x, int y)
{
    return getBody().contains (x, y);
}

void WorkspacePanel::paint (juce::Graphics& g)
{
    const auto body = getBody();
    juce::Path path;
    path.addRoundedRectangle ((float)margin + 0.5f, (float)margin + 0.5f, (float)juce::jmax (0, body.getWidth() - 1),
                              (float)juce::jmax (0, body.getHeight() - 1), 8.0f);
    if (margin > 0)
        juce::DropShadow (juce::Colour (0x94000000), 8, {0, 3}).drawForPath (g, path);
    g.setColour (juce::Colour (bodyColour));
    g.fillPath (path);
    g.setColour (colours::frameOutline);
    g.strokePath (path, juce::PathStrokeType (1.0f));

    g.setColour (colours::outline.withAlpha ((juce::uint8)0xcc));
    // Draws only lines that run downwards, 1 px wide at the start's x cut to a whole pixel: 100.7
    // gives 100. The end's x is ignored.
    for (const auto& line : dividerLines)
        if (line.getEndY() > line.getStartY())
            g.fillRect (juce::Rectangle<float> ((float)(int)line.getStartX(), line.getStartY(), 1.0f,
                                                line.getEndY() - line.getStartY()));
}
} // namespace tessivane::ui
