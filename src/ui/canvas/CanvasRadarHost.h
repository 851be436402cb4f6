#pragma once

// The canvas's side of the patch radar: what a `PatchRadar` reads of the canvas and the view moves it
// asks for (PatchCanvasRadar.cpp). Only the canvas's own files include it.

#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchRadar.h"

namespace tessivane
{
class PatchCanvas::RadarHost final : public RadarCanvas
{
public:
    explicit RadarHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    const Patch& radarPatch() const override;
    const HostPluginFacts* radarPlugins() const override;
    const std::set<int>& radarSelection() const override;
    CanvasView radarView() const override;
    juce::Point<int> radarRoom() const override;
    void moveViewTo (juce::Point<float> offset, float zoom) override;
    void radarReleased() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
