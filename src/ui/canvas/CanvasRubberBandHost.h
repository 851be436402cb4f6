#pragma once

// The canvas's side of the selection rectangle: what a `RubberBand` may do to the canvas that runs it
// (PatchCanvasRubberBand.cpp). Only the canvas's own files include it.

#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/RubberBand.h"

namespace tessivane
{
class PatchCanvas::BandHost final : public RubberBandHost
{
public:
    explicit BandHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    juce::Point<float> canvasPointOf (juce::Point<float> position) const override;
    std::set<int> modulesOverlapping (juce::Rectangle<float> area) const override;
    void select (std::set<int> modules) override;
    void repaintBand() override;
    void bandReleased (bool menuClick, juce::Point<float> pressPosition) override;
    void bandCancelled() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
