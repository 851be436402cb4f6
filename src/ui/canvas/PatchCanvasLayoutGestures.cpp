/*
 * Answers what layout gesture is running by searching the canvas's gesture store by type, and
 * applies a gesture's moves and resizes to the document. Each change runs inside
 * resyncShowingChanges, and closeUndoStep ends the document's gesture separately.
 */
#include "ui/canvas/CanvasLayoutHost.h"
#include "ui/canvas/CornerResize.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

// The canvas's side of the layout gestures (ui/canvas/LayoutGestures.h): what they may do to the canvas,
// and the canvas's questions about the one that runs.
namespace tessivane
{
LayoutGestureHost& PatchCanvas::layoutGestureHost() noexcept
{
    return *parts->layoutHost;
}

bool PatchCanvas::layoutMoveRunning() const noexcept
{
    return parts->gestures.find<ModuleMove>() != nullptr || parts->gestures.find<GroupMove>() != nullptr;
}

int PatchCanvas::movingModule() const noexcept
{
    const auto* move = parts->gestures.find<ModuleMove>();
    // Zero means that no ModuleMove runs. GroupMove is not searched for here, though
    // layoutMoveRunning counts it too.
    return move != nullptr ? move->pressedModule() : 0;
}

bool PatchCanvas::groupResizeRunning() const noexcept
{
    return parts->gestures.find<GroupResize>() != nullptr;
}

void PatchCanvas::dropLayoutGesture() noexcept
{
    // Drops only these two types; another gesture in the store keeps running.
    if (parts->gestures.find<LayoutGesture>() != nullptr || parts->gestures.find<CornerResize>() != nullptr)
        parts->gestures.drop();
}

//==============================================================================
float PatchCanvas::LayoutHost::zoom() const
{
    return canvas.view().zoom;
}

void PatchCanvas::LayoutHost::moveModules (const std::map<int, juce::Point<float>>& starts, juce::Point<float> offset)
{
    // The lambda captures the parameters by reference, so it must run before this call returns.
    // The same holds for the two methods below.
    canvas.resyncShowingChanges ([&] { canvas.document.moveModules (starts, offset, true); });
}

void PatchCanvas::LayoutHost::moveGroup (int group, juce::Rectangle<float> startBounds,
                                         const std::map<int, juce::Point<float>>& starts, juce::Point<float> offset)
{
    canvas.resyncShowingChanges ([&] { canvas.document.moveGroup (group, startBounds, starts, offset); });
}

void PatchCanvas::LayoutHost::resizeGroup (int group, juce::Rectangle<float> bounds)
{
    canvas.resyncShowingChanges ([&] { canvas.document.resizeGroup (group, bounds); });
}

void PatchCanvas::LayoutHost::closeUndoStep()
{
    // None of the changes above ends the gesture itself, so a run of them stays open until this
    // call.
    canvas.document.endGesture();
}
} // namespace tessivane
