/*
 * Decides for each wheel event between stepping a parameter and zooming, in a fixed order of
 * tests. Tiny movements and events during another gesture are dropped; then come the cases that
 * force a zoom, then pads and envelope stages with their own stepping, then the exclusions. What
 * remains is stepped by whole units or by a share of the control's travel. Zooms by wheel and by
 * magnify gesture both end in setZoom, which applies the limits and keeps the point under the
 * pointer in place.
 */
#include "canvas/PatchCanvas.h"
#include "canvas/LayoutGestures.h"

#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "canvas/geometry/ControlText.h"
#include "canvas/geometry/EnvelopeHandles.h"
#include "canvas/geometry/HitTesting.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// The wheel turns the control under the pointer or zooms about it; the trackpad's magnify gesture zooms.
namespace tessivane
{
namespace
{
constexpr float wheelZoomRate = 1.8f;
constexpr float wheelStep = 0.15f;
constexpr float fineFactor = 0.1f;
constexpr float curveStep = 0.5f;

// Controls the wheel leaves alone, so the wheel zooms over them: note keys, step grids, tap levels.
bool wheelSkipsControl (Kind kind, int control) noexcept
{
    if (isSwitchControl (kind, control) || control == syncParameterIndex (kind))
        return true;
    // Both ends are included, so within (6, 17) covers twelve controls.
    const auto within = [control] (int first, int last) { return control >= first && control <= last; };
    // The Quantizer's and the MIDI Range's note grids.
    if (kind == kinds::quantizer || kind == kinds::midiRange)
        return within (6, 17);
    if (kind == kinds::randomNotes)
        return within (7, 18);
    if (kind == kinds::stepSequencer)
        return within (5, 7) || within (18, 70);
    if (kind == kinds::euclideanSequencer)
        return within (8, 39);
    if (kind == kinds::tapEcho)
        return within (8, 23);
    return false;
}

} // namespace

void PatchCanvas::wheelZoom (const juce::MouseEvent& event, float deltaY)
{
    closeWheelGesture();
    // The exponential makes equal movements scale equally: a delta of 0.1 multiplies the zoom by
    // about 1.2, and -0.1 undoes it unless a limit was reached.
    setZoom (view().zoom * std::exp (wheelZoomRate * deltaY), event.position);
}

void PatchCanvas::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto& g = gesture;
    const auto deltaY = wheel.deltaY;
    if (!std::isfinite (deltaY) || std::abs (deltaY) < 0.0001f)
        return;
    // A wheel step in the middle of a press, a resize, a pan or a cable drag would change the
    // values or the view that gesture is working on.
    const bool gestureRuns = runningFaceGesture() != nullptr || pressedControl >= 0 || g.moduleMoveArmed ||
                             gestures.find<LayoutGesture>() != nullptr || g.resizedModule != 0 || viewPanRunning() ||
                             cableDragActive();
    if (gestureRuns)
        return;
    changeListenerCallback (nullptr);

    const auto at = event.position.roundToInt();
    // Over the open picker, during value entry, or with Command or Ctrl held, the event zooms even
    // if a control lies below.
    if ((cablePicker.isVisible() && cablePicker.hitTest (at.x, at.y)) || (isValueEntryOpen && isValueEntryOpen()) ||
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

    // Pads move by exactly one per event, by the sign of the delta alone; Shift has no effect
    // here.
    if (isPadKind (kind) && control >= 0)
    {
        closeWheelGesture();
        document.setParameter (module->id, control,
                               module->parameters[(size_t)control] + (deltaY > 0.0f ? 1.0f : -1.0f));
        syncCanvasState();
        repaint();
        return;
    }
    // A socket or cable drawn over the envelope takes precedence over its stages.
    if (isEnvelopeKind (kind) && !socketUnderPointer (event.position).has_value() && cableAt (event.position) < 0)
    {
        if (const auto stage = envelopeStageAt (*module, local); stage >= 0)
        {
            // A delta of 0.2 changes the stage by 0.1, or by 0.01 with Shift.
            const auto step = deltaY * curveStep * (event.mods.isShiftDown() ? fineFactor : 1.0f);
            applyWheelParameterStep (module->id, stage, module->parameters[(size_t)stage] + step);
            showValueHint (wheelGesture.module, stage);
            return;
        }
        // Inside the display but off a stage the event is swallowed, so narrowly missing a handle
        // does not zoom the canvas.
        if (displayBoundsForKind (kind, 2, 4).contains (local))
            return;
    }
    if (control < 0 || (pointerTool == zoomTool && !temporarySelectionTool) || wheelSkipsControl (kind, control) ||
        socketUnderPointer (event.position).has_value() || isOnLockMark (*module, local))
    {
        wheelZoom (event, deltaY);
        return;
    }
    // Momentum after the fingers have left the trackpad must not go on turning a control; the zoom
    // branches above still follow it.
    if (wheel.isInertial)
        return;

    // Undoes the system's reversed scrolling, so the same physical movement raises a value under
    // either setting. The one control below runs the other way.
    auto direction = wheel.isReversed ? -deltaY : deltaY;
    if (kind == kinds::trioGenerator203 && control == 4)
        direction = wheel.isReversed ? deltaY : -deltaY;
    const auto sampleRate = preview.sampleRate.load();
    const auto parameter = parameterDefinitionFor (*module, control, sampleRate);
    auto value = module->parameters[(size_t)control];
    if (parameter.integer || !parameter.choices.isEmpty())
    {
        if (kind == kinds::feedbackDelay && control == 2)
        {
            // At 48000 Hz the limit is 96000. The old value is limited before the step, so a
            // stored 100000 goes down to 95999 at once, and a step up stays at 96000.
            const auto limit = (float)std::min (std::floor (std::max (2.0 * sampleRate, 1.0)), 16777216.0);
            value = std::min (std::min (value, limit) + (direction > 0.0f ? 1.0f : -1.0f), limit);
        }
        else
            value += direction > 0.0f ? 1.0f : -1.0f;
    }
    else
        value = parameter.proportionToValue (parameter.valueToProportion (value) +
                                             direction * wheelStep * (event.mods.isShiftDown() ? fineFactor : 1.0f));
    applyWheelParameterStep (module->id, control, value);
    repaint();
}

// Goes through the parameters until one is both marked and within two pixels of the point. The
// time is read once, so all controls are judged at the same moment.
bool PatchCanvas::isOnLockMark (const Module& module, juce::Point<float> local) const
{
    const ControlMarkFacts marks{0, now(), &unlockReveals};
    const auto count = (int)definitionOf (module).parameters.size();
    for (int control = 0; control < count; ++control)
        if (isControlMarked (state.patch.cables, module, control, marks) &&
            controlHitBounds (module, control).expanded (2.0f).contains (local))
            return true;
    return false;
}

void PatchCanvas::mouseMagnify (const juce::MouseEvent& event, float scaleFactor)
{
    const auto& g = gesture;
    // A running pinch already controls the zoom, so the magnify event is ignored then. The negated
    // comparison guards against zero and negative factors.
    if (g.resizedModule != 0 || groupResizeRunning() || pinchRunning() || !std::isfinite (scaleFactor) ||
        !(scaleFactor > 0.0f))
        return;
    setZoom (view().zoom * scaleFactor, event.position);
}
} // namespace tessivane
