#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane::ui
{
// The zoom percentage of the workspace; dragging it up or down changes the zoom exponentially
// (100 px up multiplies it by e, bounded to exp(-5) ... exp(5) of the zoom at the press).
class WorkspaceZoomReadout : public juce::Label
{
public:
    WorkspaceZoomReadout() = default;
    ~WorkspaceZoomReadout() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;

    bool isDragging() const noexcept { return dragging; }

    // The factor for a drag of the given distance (positive upwards).
    static float zoomFactorFor (float dragDistance) noexcept;

    std::function<void (float)> onZoomChange;
    std::function<void()> onZoomGestureEnd;
    float currentZoom = 1.0f;

private:
    void endGesture();

    int dragSource = -1;
    bool dragging = false;
    float startZoom = 1.0f;
    float lastDragDistance = 0.0f;
};
} // namespace tessivane::ui
