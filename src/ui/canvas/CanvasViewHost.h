#pragma once

// The canvas's side of the view gestures: what a `ViewPan`, `ZoomDrag` or `Pinch` may do to the
// canvas that runs it (PatchCanvasViewGestures.cpp). Only the canvas's own files include it.

#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/ViewGestures.h"

namespace tessivane
{
class PatchCanvas::ViewHost final : public ViewGestureHost
{
public:
    explicit ViewHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    float zoom() const override;
    juce::Point<float> offset() const override;
    void showView (juce::Point<float> offset, float zoom) override;
    void zoomAbout (float zoom, juce::Point<float> anchor) override;
    void clearSelection() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
