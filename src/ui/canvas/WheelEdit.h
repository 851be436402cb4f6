#pragma once

// A control turned by the wheel: the steps on one control are one undo step, which closes when the
// wheel rests for a quarter second, moves to another control, or another gesture starts. It is a gesture
// of the canvas's router (ui/canvas/GestureRouter.h) with its own state and acts on the canvas only
// through `WheelEditHost`; the pointer's drag and release do not carry it on.

#include "ui/canvas/GestureRouter.h"

namespace tessivane
{
// What a wheel edit may do to the canvas that runs it.
class WheelEditHost
{
public:
    virtual ~WheelEditHost() = default;

    virtual double now() const = 0;
    virtual void openUndoStep() = 0;
    virtual void closeUndoStep() = 0;
    // Writes one step's value into the control and shows it.
    virtual void setValue (int moduleId, int parameter, float value) = 0;
};

class WheelEdit final : public CanvasGesture
{
public:
    // How long the wheel may rest before the edit's undo step closes.
    static constexpr double restMs = 250.0;

    WheelEdit (WheelEditHost& host, int moduleId, int parameter) noexcept;

    // One step of the wheel on the edited control.
    void step (float value);
    bool edits (int moduleId, int parameter) const noexcept { return moduleId == module && parameter == control; }
    int editedModule() const noexcept { return module; }
    // The wheel has rested long enough at `time` (milliseconds).
    bool hasRested (double time) const noexcept { return deadline > 0.0 && time >= deadline; }

    void drag (const GesturePointer&) override {}
    bool release (const GesturePointer&) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }
    bool followsPointer() const noexcept override { return false; }

private:
    WheelEditHost& host;
    int module;
    int control;
    double deadline = 0.0;
};
} // namespace tessivane
