#pragma once

// The canvas's side of the pending press: what a `PendingPress` asks the canvas that runs it
// (PatchCanvasDrag.cpp). Only the canvas's own files include it.

#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PendingPress.h"

namespace tessivane
{
class PatchCanvas::PressHost final : public PendingPressHost
{
public:
    explicit PressHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    bool pinchTakes (const GesturePointer& pointer) override;
    bool fingerTaken (int finger) const override;
    bool endIfStale() override;
    bool touchHoldTaken() const override;
    void feedArmedNote() override;
    bool socketHoldKeeps (juce::Point<float> position) override;
    bool deferredPressKeeps (juce::Point<float> position) override;
    bool pickerPlugKeeps (const GesturePointer& pointer) override;
    bool cornerResizeRuns() const override;
    float moveThreshold() const override;
    bool faceIgnores (int finger) const override;
    void pointerAt (juce::Point<float> position) override;
    bool startModuleMove() override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
