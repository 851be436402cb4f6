/*
 * Turns pointer travel into parameter values. The constructor turns the control's value into a
 * proportion and opens the undo step; drag adds the travel since the anchor to that proportion and
 * writes the result to the document. The stored proportion does not change during a drag, so each
 * event is worked out from the start and no rounding builds up.
 */
#include "ui/canvas/ControlDrag.h"

#include "canvasgeometry/ControlText.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/faces/ControlFaceGesture.h"
#include "ui/faces/FaceRows.h"

namespace tessivane
{
ControlDrag::ControlDrag (ControlDragHost& gestureHost, const Module& pressed, int pressedControl)
    : host (gestureHost)
    , moduleId (pressed.id)
    , control (pressedControl)
{
    // The same range the drag sets values in (a range that follows the engine's rate included), so that
    // the first pixel of a drag does not jump.
    proportion = parameterDefinitionFor (pressed, control, host.sampleRate())
                     .valueToProportion (pressed.parameters[(size_t)control]);
    host.openUndoStep();
    host.holdControl (control);
}

void ControlDrag::restartFrom (float value, juce::Point<float> position)
{
    // When the module is gone the old proportion stays and only the anchor moves.
    if (const auto* module = host.moduleNow (moduleId))
        proportion = parameterDefinitionFor (*module, control, host.sampleRate()).valueToProportion (value);
    anchor = position;
}

void ControlDrag::drag (const GesturePointer& pointer)
{
    if (const auto* module = host.moduleNow (moduleId); module != nullptr && host.controlLive (*module, control))
    {
        const auto sampleRate = host.sampleRate();
        const auto parameter = parameterDefinitionFor (*module, control, sampleRate);
        const auto& rules = faceRows()[module->kind].pointer;
        auto amount = dialDragAmount (anchor.value_or (pointer.pressPosition), pointer.position, pointer.shift);
        if (rules.reversedDrag != nullptr && rules.reversedDrag (control))
            amount = -amount;
        // Only the sum is clamped: from 0.9 a travel of 0.3 gives 1.0, and the pointer must come
        // back by 0.2 before the value falls.
        auto value = parameter.proportionToValue (juce::jlimit (0.0f, 1.0f, proportion + amount));
        if (rules.valueLimit != nullptr)
            value = rules.valueLimit (control, value, sampleRate);
        host.document().setParameter (moduleId, control, value);
        host.flashParameter (moduleId, control);
    }
    // Runs even when the control is not live and nothing was written.
    host.followEdit();
}

bool ControlDrag::release (const GesturePointer&)
{
    host.closeUndoStep();
    return true;
}

void ControlDrag::cancel()
{
    host.closeUndoStep();
}
} // namespace tessivane
