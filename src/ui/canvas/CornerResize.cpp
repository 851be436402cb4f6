/*
 * Turns the corner's travel into a size or a cell count by the rule the press picked. The rules
 * that set a size go through follow, which measures from the size at the press, so repeated events
 * never add up. The counted rule only proposes while dragging and sets its count on release. The
 * two free functions hold the arithmetic for plug-in editors and square faces.
 */
#include "ui/canvas/CornerResize.h"
#include "ui/canvas/LayoutGestures.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr float hostPanelWidth = 32.0f, hostPanelHeight = 197.0f;
constexpr float squareFaceFrame = 28.0f;
constexpr float squareFaceStep = 16.0f;
constexpr float smallestSquareFace = 196.0f, largestSquareFace = 772.0f;

bool opensUndoStep (CornerRule rule) noexcept
{
    return rule != CornerRule::counted;
}
} // namespace

juce::Point<float> hostPanelSizeForDrag (std::pair<int, int> editorSize, juce::Point<float> startSize,
                                         juce::Point<float> delta)
{
    const auto w = (float)editorSize.first, h = (float)editorSize.second;
    // With no known editor size there is no shape to keep, and the division below would have a
    // zero divisor.
    if (!(w > 0.0f && h > 0.0f))
        return snapToLayoutGrid (startSize + delta);
    const auto step = snapToLayoutGrid (delta);
    const juce::Point<float> target{step.x + startSize.x - hostPanelWidth, step.y + startSize.y - hostPanelHeight};
    // Projects the wanted size onto the editor's diagonal, which gives the nearest size of the
    // same shape. An 800 x 400 editor with a target of 900 x 400 gets 880000 / 800000 = 1.1, so
    // 880 x 440.
    auto s = (target.x * w + target.y * h) / (w * w + h * h);
    const auto upper = std::min (1568.0f / w, 1003.0f / h);
    auto lower = std::max (672.0f / w, 53.0f / h);
    // A narrow shape cannot meet both minimums within the maximums: 100 x 400 gives a lower limit
    // of 6.72 against an upper one of about 2.51. The smaller minimum, 0.1325, is then used, which
    // keeps the range in order.
    if (lower > upper)
        lower = std::min (672.0f / w, 53.0f / h);
    s = std::max (std::min (s, upper), lower);
    return {s * w + hostPanelWidth, s * h + hostPanelHeight};
}

float squareFaceEdgeForDrag (juce::Point<float> startSize, juce::Point<float> delta) noexcept
{
    // Averages both axes, so a delta of (40, 24) is 64 / 32 = 2 steps, while (20, -20) is none.
    const auto steps = std::round ((delta.x + delta.y) / (2.0f * squareFaceStep));
    // The result leaves out the frame that the start size includes: 228 grown by two steps gives
    // 200 + 32 = 232.
    const auto edge = (startSize.x - squareFaceFrame) + squareFaceStep * steps;
    // A value that is not finite skips the clamp, so that follow can recognise it and leave the
    // size alone.
    return std::isfinite (edge) ? juce::jlimit (smallestSquareFace, largestSquareFace, edge) : edge;
}

//==============================================================================
CornerResize::CornerResize (CornerResizeHost& gestureHost, int moduleId, CornerRule rule, juce::Point<float> size)
    : host (gestureHost)
    , module (moduleId)
    , how (rule)
    , startSize (size)
{
}

juce::Point<float> CornerResize::canvasDelta (const GesturePointer& pointer) const
{
    return (pointer.position - pointer.pressPosition) / host.zoom();
}

void CornerResize::drag (const GesturePointer& pointer)
{
    if (how != CornerRule::counted)
    {
        follow (pointer);
        return;
    }
    // Until the pointer counts as moved nothing is proposed, which lets the release still be a
    // click.
    if (!pointer.moved)
        return;
    // The count follows the press's whole pixel, as the panel's preview is drawn from it.
    const auto wholeDelta = (pointer.position - pointer.pressPosition.roundToInt().toFloat()) / host.zoom();
    if (const auto count = host.nearestCount (module, startSize + wholeDelta); count != proposed)
    {
        proposed = count;
        host.showProposedCount (module, count);
    }
}

void CornerResize::follow (const GesturePointer& pointer)
{
    const auto delta = canvasDelta (pointer);
    switch (how)
    {
        case CornerRule::snappedSize:
            host.resize (module, how, snapToLayoutGrid (startSize + delta));
            break;
        // Snapping the travel instead of the sum keeps a start size that was off the grid off it
        // by the same amount.
        case CornerRule::snappedStep:
            host.resize (module, how, startSize + snapToLayoutGrid (delta));
            break;
        case CornerRule::editorShape:
            host.resize (module, how, hostPanelSizeForDrag (host.editorSize (module), startSize, delta));
            break;
        case CornerRule::squareSteps:
        {
            const auto edge = squareFaceEdgeForDrag (startSize, delta);
            if (std::isfinite (edge))
                host.resize (module, how, {edge, edge});
            break;
        }
        case CornerRule::counted:
            break;
    }
}

bool CornerResize::release (const GesturePointer& pointer)
{
    if (how == CornerRule::counted)
    {
        // The proposal is cleared before the host is called, and the count is worked out again
        // from the release position rather than taken from the preview.
        const auto previewed = std::exchange (proposed, 0);
        if (previewed != 0 || pointer.moved)
            host.setCount (module, host.nearestCount (module, startSize + canvasDelta (pointer)));
        else
            host.clickCorner (module, pointer.position);
        return true;
    }
    // The rules that step take the release position once more (a quick flick may end between drag events).
    if (how == CornerRule::squareSteps || (how == CornerRule::snappedStep && pointer.position != pointer.pressPosition))
        follow (pointer);
    host.closeUndoStep();
    return true;
}

void CornerResize::cancel()
{
    if (std::exchange (proposed, 0) != 0)
        host.showProposedCount (module, 0);
    if (opensUndoStep (how))
        host.closeUndoStep();
}
} // namespace tessivane
