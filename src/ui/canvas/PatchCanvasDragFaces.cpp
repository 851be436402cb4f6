/*
 * Starts control drags, writes played notes into an armed control and marks the parameter that was
 * changed. A new feed value passes from feedArmedNote to applyArmedParameterValue, which checks
 * the armed control against the live document before it writes. The armed note is shared with the
 * press and double click handling, which can clear it, so it is checked again after a replayed
 * press.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/ControlFaceGesture.h"
#include "ui/faces/FaceRows.h"

// Drags that change values: a control's parameter by the general dial law (ui/canvas/ControlDrag.h), and a
// note played into an armed control. The drags on module displays and on the controls with laws of their own are face
// gestures of their kinds' rows (PatchCanvasFaceGestures.cpp).
namespace tessivane
{
namespace
{
// Added to the current time to give the end of the mark: a flash at 5000 ms lasts until 6200 ms.
constexpr double flashedParameterMs = 1200.0;
} // namespace

//==============================================================================
void PatchCanvas::startControlDrag (const Module& module, int control)
{
    parts->gestures.start (std::make_unique<ControlDrag> (parts->faceHost, module, control));
}

void PatchCanvas::feedArmedNote()
{
    // The caller must know that a note is armed.
    auto& armed = *parts->armedNote;
    const auto feed = moduleGestures().noteFeedValue();
    // The whole feed value is compared, but only its low seven bits are the note. 188 and 316 both
    // give 60, yet count as two notes.
    if (feed == armed.lastFeedValue)
        return;
    // Stored before the note is applied, so a refused note is not tried again on the next drag
    // event.
    armed.lastFeedValue = feed;
    applyArmedParameterValue (feed & 0x7f);
}

void PatchCanvas::applyArmedParameterValue (int note)
{
    if (!parts->armedNote.has_value())
        return;
    // Notes are ignored while a modal component shuts this canvas out.
    if (auto* modal = juce::Component::getCurrentlyModalComponent();
        modal != nullptr && !modal->isParentOf (this) && !modal->canModalEventBeSentToComponent (this))
        return;

    const auto stillValid = [this]
    {
        // Reads the document itself, since the canvas copy may lag behind. The token catches a
        // different module under the same id. A kind without a rule of its own accepts a note on
        // any control.
        const auto& armed = *parts->armedNote;
        const auto live = document.currentState();
        const auto* module = findModule (live.patch, armed.moduleId);
        if (module == nullptr || module->instanceToken != armed.token || module->bypassed || module->minimized ||
            document.generation.load() != armed.revision)
            return false;
        const auto stepLive = faceRows()[module->kind].pointer.noteStepLive;
        return stepLive == nullptr || stepLive (*module, armed.control);
    };
    if (!stillValid())
    {
        parts->armedNote.reset();
        repaint();
        return;
    }
    const auto* module = findModule (state.patch, parts->armedNote->moduleId);
    if (module == nullptr)
        return;
    const auto parameter = parameterDefinitionFor (*module, parts->armedNote->control, preview.sampleRate.load());
    // A note outside the range is dropped, not clamped, and the control stays armed: with a range
    // of 0 to 100, note 110 changes nothing.
    if ((float)note < parameter.minimum || (float)note > parameter.maximum)
        return;
    // Replaying the press can clear or replace the armed note, hence the second check.
    replayDeferredPress();
    if (!parts->armedNote.has_value() || !stillValid())
        return;

    // A copy, because the reset below destroys the original while the write still needs its ids
    // and token.
    const auto armed = *parts->armedNote;
    if (armed.keepArmed)
    {
        // The held control's drag goes on from the played note, from where the pointer is now.
        parts->armedNote->fed = true;
        if (auto* drag = parts->gestures.find<ControlDrag>())
            drag->restartFrom ((float)note, parts->lastPointerPosition);
        // Later drag events measure from here, in line with the restarted drag.
        parts->pressPosition = parts->lastPointerPosition;
    }
    else
    {
        parts->armedNote.reset();
        repaint();
        closeWheelGesture();
    }
    document.setParameter (armed.moduleId, armed.control, (float)note, armed.token);
    changeListenerCallback (nullptr);
}

void PatchCanvas::flashParameter (int moduleId, int parameter)
{
    // The mark shows on the module's own panel.
    const auto before = std::exchange (parts->flashedParameter, {moduleId, parameter, now() + flashedParameterMs});
    // The earlier mark may sit on another module, whose panel must be redrawn to lose it.
    if (before.module != 0 && before.module != moduleId)
        repaintModulePanel (before.module);
    repaintModulePanel (moduleId);
}

void PatchCanvas::showValueHint (int moduleId, int control)
{
    // The text below shows the value in the canvas copy, so a caller that has just changed it must
    // sync first.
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
