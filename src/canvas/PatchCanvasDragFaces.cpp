/*
 * Writes parameter values from two sources: the distance a pressed control is dragged, and notes
 * played while a control is armed. Both convert through the control's parameter definition and end
 * in document.setParameter. They meet when a note reaches a control that stays armed: the note
 * becomes the new starting point of the drag. An armed note is checked against the live document
 * before use, and again after a waiting press has been replayed, since that can change either.
 */
#include "canvas/PatchCanvas.h"

#include "base/CompactNumber.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "canvas/geometry/ControlText.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "faces/ui/ControlFaceGesture.h"
#include "faces/ui/FaceRows.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Drags that change values: a control's parameter by the general dial law, and a note played into an
// armed control. The drags on module displays and on the controls with laws of their own are face
// gestures of their kinds' rows (PatchCanvasFaceGestures.cpp).
namespace tessivane
{
namespace
{
constexpr double flashedParameterMs = 1200.0;
} // namespace

//==============================================================================
bool PatchCanvas::dragPressedControl (const juce::MouseEvent& event)
{
    if (pressedControl < 0)
        return false;
    if (const auto* module = findModule (state.patch, gesture.pressedModule))
        dragControlValue (event, *module);
    // A pressed control claims the drag even if its module can no longer be found; only the value
    // change is left out.
    syncCanvasState();
    repaint();
    return true;
}

void PatchCanvas::dragControlValue (const juce::MouseEvent& event, const Module& module)
{
    const auto& g = gesture;
    const auto control = pressedControl;
    if (!faceHost.controlLive (module, control))
        return;
    const auto sampleRate = preview.sampleRate.load();
    const auto parameter = parameterDefinitionFor (module, control, sampleRate);

    // The general law; the controls with laws of their own are the face gestures of their faces.
    const auto& rules = faceRows()[module.kind].pointer;
    auto d = dialDragAmount (g.pressPosition, event.position, event.mods.isShiftDown());
    if (rules.reversedDrag != nullptr && rules.reversedDrag (control))
        d = -d;
    // The drag works on proportions measured from the press, so rounding does not build up from
    // move to move. With dragValue 0.8 and d 0.3 the sum 1.1 is held at 1.0; a reversed control
    // would get 0.5.
    auto value = parameter.proportionToValue (juce::jlimit (0.0f, 1.0f, g.dragValue + d));
    // The limit applies to the converted value, not to the proportion, and may depend on the
    // sample rate.
    if (rules.valueLimit != nullptr)
        value = rules.valueLimit (control, value, sampleRate);
    document.setParameter (module.id, control, value);
    flashParameter (module.id, control);
}

// An armed note must exist when this is called, as it is dereferenced unchecked.
void PatchCanvas::feedArmedNote()
{
    auto& armed = *gesture.armedNote;
    const auto feed = moduleGestures().noteFeedValue();
    if (feed == armed.lastFeedValue)
        return;
    // Remembered before it is applied, so a note that gets refused is not tried again on each
    // move. The whole feed value is compared but only its low seven bits are the note: 60 and 188
    // both give note 60, yet count as two separate feeds.
    armed.lastFeedValue = feed;
    applyArmedParameterValue (feed & 0x7f);
}

void PatchCanvas::applyArmedParameterValue (int note)
{
    auto& g = gesture;
    if (!g.armedNote.has_value())
        return;
    // While another component is modal, notes are ignored unless this canvas lies inside it or the
    // modal component lets events through.
    if (auto* modal = juce::Component::getCurrentlyModalComponent();
        modal != nullptr && !modal->isParentOf (this) && !modal->canModalEventBeSentToComponent (this))
        return;

    const auto stillValid = [this]
    {
        const auto& armed = *gesture.armedNote;
        const auto live = document.currentState();
        const auto* module = findModule (live.patch, armed.moduleId);
        if (module == nullptr || module->instanceToken != armed.token || module->bypassed || module->minimized ||
            document.generation.load() != armed.revision)
            return false;
        // A kind without a noteStepLive rule sets no further condition.
        const auto stepLive = faceRows()[module->kind].pointer.noteStepLive;
        return stepLive == nullptr || stepLive (*module, armed.control);
    };
    if (!stillValid())
    {
        g.armedNote.reset();
        repaint();
        return;
    }
    const auto* module = findModule (state.patch, g.armedNote->moduleId);
    if (module == nullptr)
        return;
    const auto parameter = parameterDefinitionFor (*module, g.armedNote->control, preview.sampleRate.load());
    // A note outside the parameter's range is dropped and the control stays armed for the next
    // one.
    if ((float)note < parameter.minimum || (float)note > parameter.maximum)
        return;
    replayDeferredPress();
    if (!g.armedNote.has_value() || !stillValid())
        return;

    // A copy, because the reset below destroys the original while its ids and token are still
    // needed.
    const auto armed = *g.armedNote;
    if (armed.keepArmed)
    {
        g.armedNote->fed = true;
        // Value and press position are rebased together, so the next move continues from the note
        // instead of jumping back to the old drag value.
        g.dragValue = parameter.valueToProportion ((float)note);
        g.pressPosition = g.lastPointerPosition;
    }
    else
    {
        g.armedNote.reset();
        repaint();
        closeWheelGesture();
    }
    document.setParameter (armed.moduleId, armed.control, (float)note, armed.token);
    changeListenerCallback (nullptr);
}

void PatchCanvas::flashParameter (int moduleId, int parameter)
{
    // There is one such record, so a new flash replaces the one before it.
    flashedParameter = {moduleId, parameter, now() + flashedParameterMs};
    repaint();
}

void PatchCanvas::showValueHint (int moduleId, int control)
{
    flashParameter (moduleId, control);
    if (const auto* module = findModule (state.patch, moduleId);
        module != nullptr && control >= 0 && control < (int)module->parameters.size())
    {
        const auto parameter = parameterDefinitionFor (*module, control, preview.sampleRate.load());
        showStatus (parameter.name + ": " + formatCompactNumber (module->parameters[(size_t)control]) +
                    ". Double-click the segment to reset to linear.");
    }
    repaint();
}

} // namespace tessivane
