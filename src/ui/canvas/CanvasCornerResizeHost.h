#pragma once

// The canvas's side of the corner resize: what a `CornerResize` may do to the canvas that runs it
// (PatchCanvasCornerResize.cpp). Only the canvas's own files include it.

#include "ui/canvas/CornerResize.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane
{
class PatchCanvas::CornerHost final : public CornerResizeHost
{
public:
    explicit CornerHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    float zoom() const override;
    void resize (int moduleId, CornerRule rule, juce::Point<float> size) override;
    std::pair<int, int> editorSize (int moduleId) const override;
    int nearestCount (int moduleId, juce::Point<float> size) const override;
    void showProposedCount (int moduleId, int count) override;
    void setCount (int moduleId, int count) override;
    void clickCorner (int moduleId, juce::Point<float> position) override;
    void closeUndoStep() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
