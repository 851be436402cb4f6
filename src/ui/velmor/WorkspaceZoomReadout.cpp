/*
 * Turns a vertical drag by one pointer into absolute zoom values for onZoomChange, and reports the
 * end of the gesture once.
 */
#include "ui/velmor/WorkspaceZoomReadout.h"

#include <cmath>

namespace tessivane::ui
{
float WorkspaceZoomReadout::zoomFactorFor (float dragDistance) noexcept
{
    const float k = dragDistance * 0.01f;
    // 50 px up gives exp(0.5), about 1.65; the bounds are reached at 500 px.
    return k < -5.0f ? std::exp (-5.0f) : std::exp (std::min (k, 5.0f));
}

void WorkspaceZoomReadout::mouseDown (const juce::MouseEvent& e)
{
    if (dragging || !e.mods.isLeftButtonDown() || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;
    dragSource = e.source.getIndex();
    dragging = true;
    startZoom = currentZoom;
    lastDragDistance = 0.0f;
}

void WorkspaceZoomReadout::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging || e.source.getIndex() != dragSource)
        return;
    const float d = e.mouseDownPosition.y - e.position.y;
    if (d == lastDragDistance)
        return;
    lastDragDistance = d;
    // Based on the zoom at the press, so a handler that updates currentZoom does not compound the
    // factor.
    if (onZoomChange)
        onZoomChange (startZoom * zoomFactorFor (d));
}

void WorkspaceZoomReadout::mouseUp (const juce::MouseEvent& e)
{
    if (dragging && e.source.getIndex() == dragSource)
        endGesture();
}

void WorkspaceZoomReadout::parentHierarchyChanged()
{
    juce::Label::parentHierarchyChanged();
    // A readout that leaves the screen during a drag ends the gesture here, without waiting for a
    // mouse-up.
    if (dragging && !isShowing())
        endGesture();
}

void WorkspaceZoomReadout::endGesture()
{
    dragging = false;
    if (onZoomGestureEnd)
        onZoomGestureEnd();
}
} // namespace tessivane::ui
