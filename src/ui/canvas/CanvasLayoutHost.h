#pragma once

// The canvas's side of the layout gestures: what a `ModuleMove`, `GroupMove` or `GroupResize` may do
// to the canvas that runs it (PatchCanvasLayoutGestures.cpp). Only the canvas's own files include it.

#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane
{
class PatchCanvas::LayoutHost final : public LayoutGestureHost
{
public:
    explicit LayoutHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    float zoom() const override;
    void moveModules (const std::map<int, juce::Point<float>>& starts, juce::Point<float> offset) override;
    void moveGroup (int group, juce::Rectangle<float> startBounds, const std::map<int, juce::Point<float>>& starts,
                    juce::Point<float> offset) override;
    void resizeGroup (int group, juce::Rectangle<float> bounds) override;
    void closeUndoStep() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
