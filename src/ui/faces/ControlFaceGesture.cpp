/*
 * Turns a press on one control into an undo step, a held control and a run of drags. The
 * constructor opens the step before anything can be changed, drag passes the live module to the
 * subclass's dragLive, and set is the shared way to write a value and flash it.
 */
#include "ui/faces/ControlFaceGesture.h"

#include "model/Module.h"
#include "model/PatchDocument.h"

namespace tessivane
{
ControlFaceGesture::ControlFaceGesture (const FacePress& press, int pressedControl)
    : FaceGesture (press.host, press.module)
    , control (pressedControl)
    , lastY (press.pointer.position.y)
{
    host.openUndoStep();
    hold (control);
}

void ControlFaceGesture::drag (const FacePointer& pointer)
{
    // The module is looked up by id on every drag, so one that has gone, or a control no longer
    // live, leaves the value alone.
    if (const auto* module = host.moduleNow (moduleId); module != nullptr && host.controlLive (*module, control))
        dragLive (*module, pointer);
    host.refresh();
}

void ControlFaceGesture::set (float value)
{
    host.document().setParameter (moduleId, control, value);
    host.flashParameter (moduleId, control);
}

void ControlFaceGesture::hold (int heldControl)
{
    control = heldControl;
    host.holdControl (control);
}

float dialDragAmount (juce::Point<float> pressPosition, juce::Point<float> position, bool fine) noexcept
{
    // Screen y grows downwards, so the vertical travel is subtracted: 22 pixels right and 22 up
    // give 44 / 220 = 0.2.
    constexpr float dialRange = 220.0f, fineDialRange = 1500.0f;
    return ((position.x - pressPosition.x) - (position.y - pressPosition.y)) / (fine ? fineDialRange : dialRange);
}
} // namespace tessivane
