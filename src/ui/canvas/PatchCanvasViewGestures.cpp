/*
 * Links the canvas to its view gestures: it answers which gesture is running, starts and drops
 * them, and gives them a host through which they move the view. Each question is a lookup by type
 * in one shared gesture holder, so dropping is guarded by a check of what runs there.
 */
#include "ui/canvas/CanvasViewHost.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

// The canvas's side of the view gestures (ui/canvas/ViewGestures.h): the pan a press begins, what the
// gestures may do to the view, and the canvas's questions about the one that runs.
namespace tessivane
{
ViewGestureHost& PatchCanvas::viewGestureHost() noexcept
{
    return *parts->viewHost;
}

bool PatchCanvas::viewPanRunning() const noexcept
{
    return parts->gestures.find<ViewPan>() != nullptr;
}

bool PatchCanvas::zoomDragRunning() const noexcept
{
    return parts->gestures.find<ZoomDrag>() != nullptr;
}

bool PatchCanvas::pinchRunning() const noexcept
{
    return parts->gestures.find<Pinch>() != nullptr;
}

void PatchCanvas::endZoomDrag()
{
    // The check keeps this call from dropping a gesture of another type.
    if (zoomDragRunning())
        parts->gestures.drop();
}

void PatchCanvas::dropViewMove() noexcept
{
    // A running pinch is left alone, although it changes the view too.
    if (viewPanRunning() || zoomDragRunning())
        parts->gestures.drop();
}

void PatchCanvas::beginViewPan()
{
    parts->gestures.start (std::make_unique<ViewPan> (viewGestureHost()));
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

//==============================================================================
float PatchCanvas::ViewHost::zoom() const
{
    return canvas.view().zoom;
}

juce::Point<float> PatchCanvas::ViewHost::offset() const
{
    return canvas.view().offset;
}

void PatchCanvas::ViewHost::showView (juce::Point<float> offset, float zoom)
{
    // Passes false where PatchCanvas::showView passes true; zoomToFitPatch names this argument
    // notifyEdit.
    canvas.document.setViewTransform (false, offset, zoom);
    canvas.syncCanvasState();
    canvas.repaint();
}

void PatchCanvas::ViewHost::zoomAbout (float zoom, juce::Point<float> anchor)
{
    canvas.setZoom (zoom, anchor);
}

void PatchCanvas::ViewHost::clearSelection()
{
    canvas.endRubberBand();
    canvas.parts->model.clearSelection();
}
} // namespace tessivane
