/*
 * Decides what a wheel event does: step a pad note, move an envelope stage, turn a control, zoom
 * about the pointer, or nothing. mouseWheelMove runs through these cases in order, and the first
 * that matches ends the event. Control and envelope steps go through one WheelEdit in the shared
 * gesture holder, which reaches the document through WheelHost, while pad notes are written
 * directly. Zooming closes a running wheel edit first, and closeRestedWheelEdit ends one that has
 * been idle.
 */
#include "ui/canvas/CanvasWheelEditHost.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/HitTesting.h"
#include "catalogue/KindTraits.h"
#include "catalogue/SyncParameters.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/displays/ControlLook.h"
#include "ui/faces/FaceRows.h"

// The wheel turns the control under the pointer or zooms about it; the trackpad's magnify gesture zooms.
namespace tessivane
{
namespace
{
// Used as an exponent, so equal turns up and down cancel out: a delta of 0.1 multiplies the zoom
// by about 1.2, and -0.1 divides it by the same.
constexpr float wheelZoomRate = 1.8f;
constexpr float wheelStep = 0.15f;
constexpr float fineFactor = 0.1f;
constexpr float curveStep = 0.5f;

// How the wheel turns a control: the face's row says where it departs from the ordinary.
ControlTurn turnOf (Kind kind, int control)
{
    // A face without a turn hook gets the default ControlTurn.
    const auto turn = faceRows()[kind].turn;
    return turn != nullptr ? turn (control) : ControlTurn{};
}

// Controls the wheel leaves alone, so the wheel zooms over them: switches, sync toggles, and what the
// face's row names (note keys, step grids, tap levels).
bool wheelSkipsControl (Kind kind, int control)
{
    return isSwitchControl (kind, control) || control == syncParameterIndex (kind) ||
           turnOf (kind, control).wheelPasses;
}

} // namespace

void PatchCanvas::applyWheelParameterStep (int moduleId, int parameterIndex, float value)
{
    // One gesture at a time: while a pointer gesture runs (a band, the zoom tool, a pinch), the wheel
    // edits no control.
    auto* edit = parts->gestures.find<WheelEdit>();
    if (edit == nullptr && parts->gestures.isRunning())
        return;
    // Further steps on the same parameter go to the running edit. Another module or parameter
    // starts a new one, and edit must then point to it before the step.
    if (edit == nullptr || !edit->edits (moduleId, parameterIndex))
        edit = &parts->gestures.start (std::make_unique<WheelEdit> (*parts->wheelHost, moduleId, parameterIndex));
    edit->step (value);
}

void PatchCanvas::closeWheelGesture()
{
    // The holder may contain a pointer gesture instead, which this call must not cancel.
    if (wheelEditRunning())
        parts->gestures.cancel();
}

bool PatchCanvas::wheelEditRunning() const noexcept
{
    return parts->gestures.find<WheelEdit>() != nullptr;
}

void PatchCanvas::closeRestedWheelEdit (double time)
{
    if (const auto* edit = parts->gestures.find<WheelEdit>(); edit != nullptr && edit->hasRested (time))
        closeWheelGesture();
}

void PatchCanvas::wheelZoom (const juce::MouseEvent& event, float deltaY)
{
    // The edit ends before the view changes, so later steps on that control begin a new one.
    closeWheelGesture();
    setZoom (view().zoom * std::exp (wheelZoomRate * deltaY), event.position);
}

void PatchCanvas::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto deltaY = wheel.deltaY;
    // A delta that is not finite would spread into the zoom or the parameter through the
    // arithmetic below.
    if (!std::isfinite (deltaY) || std::abs (deltaY) < 0.0001f)
        return;
    // While one of these runs, the event is dropped altogether, zoom included, so the view and
    // values stay put under a drag.
    const bool gestureRuns = runningFaceGesture() != nullptr || parts->pressedControl >= 0 ||
                             parts->pendingPress->movesModule() || parts->gestures.find<LayoutGesture>() != nullptr ||
                             cornerResizeRunning() || viewPanRunning() || cableDragActive();
    if (gestureRuns)
        return;
    changeListenerCallback (nullptr);

    const auto at = event.position.roundToInt();
    // Over the visible cable picker, during value entry or with Command or Ctrl held, the wheel
    // zooms whatever lies beneath the pointer.
    if ((parts->cablePicker.isVisible() && parts->cablePicker.hitTest (at.x, at.y)) || isValueEntryOpen() ||
        event.mods.isCommandDown() || event.mods.isCtrlDown())
    {
        wheelZoom (event, deltaY);
        return;
    }
    const auto* module = findModule (state.patch, moduleIdAt (event.position));
    if (module == nullptr || module->bypassed || module->minimized)
    {
        wheelZoom (event, deltaY);
        return;
    }
    const auto kind = module->kind;
    auto control = controlAt (*module, event.position);
    const auto local = facePoint (*module, event.position);

    // One event moves a pad's note by one step, however large the delta. The write bypasses
    // WheelEdit, so an edit still open on another control is closed first.
    if (kindTraits (kind).pads && control >= 0)
    {
        closeWheelGesture();
        document.setParameter (module->id, control,
                               module->parameters[(size_t)control] + (deltaY > 0.0f ? 1.0f : -1.0f));
        syncCanvasState();
        repaint();
        return;
    }
    // A socket or cable under the pointer takes precedence over the envelope stage beneath it.
    if (kindTraits (kind).envelopeStages && !socketUnderPointer (event.position).has_value() &&
        cableAt (event.position) < 0)
    {
        if (const auto stage = envelopeStageAt (*module, local); stage >= 0)
        {
            // A delta of 0.2 changes the stage by 0.1, or by 0.01 with Shift held.
            const auto step = deltaY * curveStep * (event.mods.isShiftDown() ? fineFactor : 1.0f);
            applyWheelParameterStep (module->id, stage, module->parameters[(size_t)stage] + step);
            showValueHint (module->id, stage);
            return;
        }
        // The rest of the envelope display swallows the event, so narrowly missing a stage does
        // not make the view zoom.
        if (displayBoundsForKind (kind, 2, 4).contains (local))
            return;
    }
    // From here a control is needed. Without one, or over a socket, a lock mark, a skipped control
    // or with the zoom tool in effect, the wheel zooms.
    if (control < 0 || (parts->userSettings.pointerTool == zoomTool && !parts->temporarySelectionTool) ||
        wheelSkipsControl (kind, control) || socketUnderPointer (event.position).has_value() ||
        isOnLockMark (*module, local))
    {
        wheelZoom (event, deltaY);
        return;
    }
    // Momentum events go on after the fingers have left the trackpad and would keep turning the
    // control; the zoom paths above still accept them.
    if (wheel.isInertial)
        return;

    // Undoes the system's reversed scrolling, so the control follows the physical movement; the
    // face's own reversal is applied on top.
    auto direction = wheel.isReversed ? -deltaY : deltaY;
    if (turnOf (kind, control).reversed)
        direction = -direction;
    const auto parameter = parameterDefinitionFor (*module, control, preview.sampleRate.load());
    auto value = module->parameters[(size_t)control];
    // Whole-number and choice values move by one per event, whatever the delta. Where the range
    // follows the rate, a stored value above the top is pulled in before the step: with 20 stored
    // and a top of 16, one step down gives 15 at once. Other values move by proportion, so a step
    // covers the same share of the travel anywhere in the range.
    if (parameter.integer || !parameter.choices.isEmpty())
    {
        // A range that follows the engine's rate holds the value within its top at this rate.
        if (rangeFollowsRate (kind, control))
            value =
                std::min (std::min (value, parameter.maximum) + (direction > 0.0f ? 1.0f : -1.0f), parameter.maximum);
        else
            value += direction > 0.0f ? 1.0f : -1.0f;
    }
    else
        value = parameter.proportionToValue (parameter.valueToProportion (value) +
                                             direction * wheelStep * (event.mods.isShiftDown() ? fineFactor : 1.0f));
    applyWheelParameterStep (module->id, control, value);
    repaint();
}

bool PatchCanvas::isOnLockMark (const Module& module, juce::Point<float> local) const
{
    const ControlMarkFacts marks{0, now(), &parts->unlockReveals};
    const auto count = (int)definitionOf (module).parameters.size();
    // The hit area is widened by 2 face units on each side, so the wheel also counts as on the
    // mark just beside it.
    for (int control = 0; control < count; ++control)
        if (isControlMarked (state.patch.cables, module, control, marks) &&
            controlHitBounds (module, control).expanded (2.0f).contains (local))
            return true;
    return false;
}

//==============================================================================
double PatchCanvas::WheelHost::now() const
{
    return canvas.now();
}

void PatchCanvas::WheelHost::openUndoStep()
{
    canvas.document.beginGesture();
}

void PatchCanvas::WheelHost::closeUndoStep()
{
    canvas.document.endGesture();
}

void PatchCanvas::WheelHost::setValue (int moduleId, int parameter, float value)
{
    // The value is stored before the sync, so the repaint shows the new one.
    canvas.document.setParameter (moduleId, parameter, value);
    canvas.flashParameter (moduleId, parameter);
    canvas.syncCanvasState();
    canvas.repaint();
}

//==============================================================================
void PatchCanvas::mouseMagnify (const juce::MouseEvent& event, float scaleFactor)
{
    // A factor of zero or below would destroy the zoom, and during a resize or a running pinch the
    // view must not change from here.
    if (cornerResizeRunning() || groupResizeRunning() || pinchRunning() || !std::isfinite (scaleFactor) ||
        !(scaleFactor > 0.0f))
        return;
    setZoom (view().zoom * scaleFactor, event.position);
}
} // namespace tessivane
