#pragma once

// The canvas's side of the wheel edit: what a `WheelEdit` may do to the canvas that runs it
// (PatchCanvasWheel.cpp). Only the canvas's own files include it.

#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/WheelEdit.h"

namespace tessivane
{
class PatchCanvas::WheelHost final : public WheelEditHost
{
public:
    explicit WheelHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    double now() const override;
    void openUndoStep() override;
    void closeUndoStep() override;
    void setValue (int moduleId, int parameter, float value) override;

private:
    PatchCanvas& canvas;
};
} // namespace tessivane
