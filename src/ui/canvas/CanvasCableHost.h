#pragma once

// The canvas's side of the cable drag: what a `CableDrag` may do to the canvas that runs it
// (PatchCanvasCableDrag.cpp). Only the canvas's own files include it.

#include "ui/canvas/CableDrag.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane
{
class PatchCanvas::CableHost final : public CableDragHost
{
public:
    explicit CableHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    const Patch& patchNow() const override;
    float liveDistance() const override;
    double now() const override;
    [[nodiscard]] std::optional<Endpoint> dropTargetAt (juce::Point<float> position) override;
    bool isOverModule (juce::Point<float> position) const override;
    void openUndoStep() override;
    void closeUndoStep() override;
    bool connect (const Endpoint& from, const Endpoint& to, const std::optional<Cable>& rerouted) override;
    void disconnect (const Cable& cable) override;
    void selectModule (int moduleId) override;
    void showStatus (const juce::String& message) override;
    void followPointer (juce::Point<float> position) override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
