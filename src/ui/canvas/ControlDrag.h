#pragma once

// The control drag: a knob, slider or dial pressed on a module's panel and turned by the general dial
// law (right and up raise it from the press, ten times finer with Shift), reversed or limited where the
// kind's face row says so. The controls whose faces move them by laws of their own are those faces'
// gestures; this one serves every other control. It is a gesture of the canvas's router
// (ui/canvas/GestureRouter.h) with its own state, holds its control while it runs, and is one undo step,
// which the press opens and the release or a cancel closes.

#include "ui/canvas/GestureRouter.h"

#include <optional>

namespace tessivane
{
struct Module;
class PatchDocument;

// What a control drag may do to the canvas that runs it.
class ControlDragHost
{
public:
    virtual ~ControlDragHost() = default;

    // The module as the canvas shows it now; null once it left the patch.
    virtual const Module* moduleNow (int moduleId) const = 0;
    virtual double sampleRate() const = 0;
    // A control a drag may move now: shown, active and on a module that is not bypassed.
    virtual bool controlLive (const Module& module, int control) const = 0;
    virtual PatchDocument& document() = 0;
    // Flashes a parameter the drag changed on the face.
    virtual void flashParameter (int moduleId, int parameter) = 0;
    // The control drawn pressed while the drag runs.
    virtual void holdControl (int control) = 0;
    virtual void openUndoStep() = 0;
    virtual void closeUndoStep() = 0;
    // Brings the canvas in step with the drag's edit at once, repainting what the edit changed.
    virtual void followEdit() = 0;
};

class ControlDrag final : public CanvasGesture
{
public:
    // Opens the drag's undo step and holds `control` of `pressed`.
    ControlDrag (ControlDragHost& host, const Module& pressed, int control);

    // A note played into the held control set its value: the drag goes on from that value, measured
    // from where the pointer is now (component pixels).
    void restartFrom (float value, juce::Point<float> position);

    int heldControl() const noexcept { return control; }
    int pressedModule() const noexcept { return moduleId; }

    void drag (const GesturePointer& pointer) override;
    bool release (const GesturePointer& pointer) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

private:
    ControlDragHost& host;
    const int moduleId;
    const int control;
    float proportion = 0.0f;                  // the control's value when the drag began, 0..1
    std::optional<juce::Point<float>> anchor; // where the drag measures from; the press when unset
};
} // namespace tessivane
