#include "ui/canvas/CableDrag.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/ViewGestures.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

// The release: it finishes the one gesture the press recorded (a value, a cable, a click on a button, a
// selection or a menu), closes the document gesture the press opened and clears the gesture state. It
// reads only that state, never what lies under the pointer, except to check that a click ended where
// it began.
namespace tessivane
{
namespace
{
constexpr float tapSlop = 4.0f;
} // namespace

void PatchCanvas::mouseUp (const juce::MouseEvent& event)
{
    if (liftEndsAtTouches (event))
        return;
    const ScopedUpdateBatch batch (document);
    if (liftEndsWaitingPress (event))
        return;
    releasePress (event);
}

bool PatchCanvas::liftEndsAtTouches (const juce::MouseEvent& event)
{
    const int finger = event.source.getIndex();
    bool endedPinch = false;
    if (event.source.isTouch())
    {
        auto* pinch = parts->gestures.find<Pinch>();
        parts->touches.setLiftEndedNoTap (endedPinch = pinch != nullptr);
        parts->touches.fingerUp (finger);
        if (pinch != nullptr)
        {
            pinch->lift (finger);
            if (parts->touches.fingersDown() == 0)
                parts->gestures.release (pointerOf (event));
        }
    }
    // A press that toggled a lock mark did all it had to.
    if (parts->pendingPress->takeLockToggled())
    {
        mouseMove (event);
        return true;
    }
    repaint();
    // A finger that held a pad lets it go.
    if (parts->padsHeld.heldBy (finger))
    {
        parts->touches.applySelection();
        if (const auto pad = parts->padsHeld.lift (finger))
            parts->playPadsOff ({*pad});
        repaint();
        return true;
    }
    // The end of a pinch finishes nothing else.
    if (endedPinch)
    {
        if (!pinchRunning())
            mouseMove (event);
        return true;
    }
    return parts->touches.ignores (finger);
}

bool PatchCanvas::liftEndsWaitingPress (const juce::MouseEvent& event)
{
    // A press the document has moved on from ends without touching it, and lets its finger go, so
    // that the next touch is not taken for one of a gesture that no longer exists.
    if (isPressStale())
    {
        parts->touches.dropModuleHold();
        parts->touches.endHold();
        parts->touches.freeOwner();
        resetInteractionState ({.controlGestures = true});
        return true;
    }
    // A touch that lifted before its first drag event still moves.
    if (parts->pressedFromTouch && !parts->touches.holdTaken() &&
        event.position.getDistanceFrom (event.mouseDownPosition) > tapSlop / approximateDisplayScale() &&
        (parts->touches.deferredPress() != nullptr || parts->pendingPress->movesModule() ||
         parts->gestures.movesOnLift()))
        mouseDrag (event);
    // The pointer belongs to no finger any more.
    parts->touches.freeOwner();
    parts->touches.dropSocketHold();
    // A touch hold the timer took: a hold on a module opens its menu now.
    if (parts->touches.holdTaken())
    {
        parts->touches.setLiftEndedNoTap (true);
        parts->touches.endHold();
        if (const auto hold = parts->touches.takeModuleHold();
            hold.has_value() && hold->revision == document.generation.load())
        {
            changeListenerCallback (nullptr);
            if (findModule (state.patch, hold->moduleId) != nullptr)
            {
                if (selection().count (hold->moduleId) == 0)
                    selectOnly (hold->moduleId);
                showModuleMenu (hold->moduleId, hold->position);
            }
        }
        return true;
    }
    // A note played while the control was held.
    if (parts->armedNote.has_value() && parts->armedNote->keepArmed)
        feedArmedNote();
    // A press held back for the release happens now.
    replayDeferredPress();
    // A tap on a picker entry selects its cable.
    if (parts->cablePicker.entryHeld())
    {
        const auto slop = parts->pressedFromTouch ? tapSlop / approximateDisplayScale() : tapSlop;
        if (const auto index = parts->cablePicker.takeTappedEntry (event.position, slop);
            index >= 0 && index < (int)state.patch.cables.size())
            selectCable (state.patch.cables[(size_t)index]);
        parts->touches.freeOwner();
        return true;
    }
    return false;
}

void PatchCanvas::releasePress (const juce::MouseEvent& event)
{
    const auto underId = moduleIdAt (event.position);
    const bool moved = event.mouseWasDraggedSinceMouseDown();
    const auto refreshAndStop = [this, &event] { mouseMove (event); };
    // A touch that ended as a tap applies its selection change now.
    parts->touches.applySelection();
    // A click brings a covered module to the front.
    if (std::exchange (parts->modulePress.raiseAllowed, false) && parts->modulePress.module != 0 &&
        !parts->modulePress.cable.has_value() && !moved && underId == parts->modulePress.module)
        raiseModuleIfCovered (parts->modulePress.module);
    // A module's corner takes its size, or its count, from the release.
    if (cornerResizeRunning())
    {
        parts->gestures.release (pointerOf (event));
        parts->modulePress.module = 0;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        syncCanvasState();
        repaint();
        refreshAndStop();
        return;
    }
    // A click on a cable over the panel selects it.
    if (const auto cable = std::exchange (parts->modulePress.cable, std::nullopt))
    {
        cancelCableDrag (false);
        selectCable (*cable);
    }
    // The selection tool's touch on a module toggles it.
    if (const auto held = parts->pendingPress->takeSelectionTouch())
    {
        if (!moved && underId == held)
            toggleModuleSelection (held);
        refreshAndStop();
        return;
    }
    // A face gesture that follows a finger ends only with that finger.
    if (faceGestureIgnores (event.source.getIndex()))
        return;
    // A click on a button, a switch or a move handle clicks where the release still agrees.
    if (auto* click = runningClick())
    {
        // A touch on the move handle is no first tap of a double tap.
        if (click->onMoveHandle() && parts->pressedFromTouch)
            parts->touches.setLiftEndedNoTap (true);
        parts->gestures.release (*click, pointerOf (event));
    }
    // The view gestures and the band end where they are.
    if (zoomDragRunning() || rubberBandRunning())
    {
        parts->gestures.release (pointerOf (event));
        refreshAndStop();
        return;
    }
    if (viewPanRunning())
    {
        parts->gestures.release (pointerOf (event));
        parts->modulePress.module = 0;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        refreshAndStop();
        return;
    }
    // The control drag, the face gesture, a move or the cable: the value and cable gestures' end.
    endValueAndCableGestures (event, moved);
}

void PatchCanvas::showBackgroundMenu (juce::Point<float> position)
{
    const auto v = view();
    const auto canvasPoint = (position - v.offset) / v.zoom;
    if (selection().size() > 1)
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&getLookAndFeel());
        addArrangeMenuItem (menu, std::vector<int> (selection().begin(), selection().end()));
        juce::Component::SafePointer<PatchCanvas> self (this);
        menu.addItem ("Add Module...",
                      [self, canvasPoint]
                      {
                          if (self != nullptr)
                              self->showAddPicker (canvasPoint);
                      });
        showCanvasPopupMenu (std::move (menu), position);
    }
    else
        showAddPicker (canvasPoint);
}

void PatchCanvas::endValueAndCableGestures (const juce::MouseEvent& event, bool moved)
{
    const auto underId = moduleIdAt (event.position);

    // The cable being made connects, disconnects or is cancelled.
    releaseCable (event.position);
    // A gesture on the canvas ends the wiring plan of a module being dropped.
    clearInsertionPlan();
    // A tapped note control stays armed for the next played note.
    if (parts->armedNote.has_value() && parts->armedNote->keepArmed)
    {
        const auto* module = findModule (state.patch, underId);
        if (!parts->armedNote->fed && !moved && module != nullptr && module->id == parts->armedNote->moduleId &&
            module->instanceToken == parts->armedNote->token &&
            controlAt (*module, event.position) == parts->armedNote->control)
            parts->armedNote->keepArmed = false;
        else
        {
            parts->armedNote.reset();
            repaint();
        }
    }
    // The face gesture ends, its edits one undo step.
    releaseFace (event);
    // A click that began and ended on a value readout types a value there.
    const auto readoutModule = parts->modulePress.module;
    int clickedReadout = -1;
    if (const auto readout = parts->pendingPress->takeReadout(); readout >= 0 && !moved)
        if (const auto* module = findModule (state.patch, readoutModule);
            module != nullptr && valueReadoutAt (*module, event.mods.isShiftDown(), event.position) == readout)
            clickedReadout = readout;
    // A drag is one undo step; a layout gesture and the control drag close their own as they are released.
    const bool ownUndoStep =
        parts->gestures.find<LayoutGesture>() != nullptr || parts->gestures.find<ControlDrag>() != nullptr;
    const bool released = ownUndoStep && parts->gestures.release (pointerOf (event));
    if (!released && parts->pressedControl >= 0)
        document.endGesture();
    // Nothing is moved or dragged any more.
    parts->pendingPress->armMove (false);
    if (viewPanRunning())
        parts->gestures.drop();
    parts->pressedControl = -1;
    parts->modulePress.module = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    syncCanvasState();
    repaint();
    mouseMove (event);
    if (clickedReadout >= 0)
        if (const auto* module = findModule (state.patch, readoutModule))
            openParameterValueEditor (readoutModule, clickedReadout, editedParameter (*module, clickedReadout));
}

void PatchCanvas::selectOnly (int moduleId)
{
    endRubberBand();
    parts->model.setFocusedModule (moduleId);
    parts->model.setSelection (moduleId > 0 ? std::set<int>{moduleId} : std::set<int>{});
    repaint();
}

void PatchCanvas::toggleModuleSelection (int moduleId)
{
    if (findModule (state.patch, moduleId) == nullptr)
        return;
    parts->model.toggleModule (moduleId);
    repaint();
}

void PatchCanvas::dismissTransientOverlays()
{
    if (parts->armedNote.has_value())
    {
        parts->armedNote.reset();
        repaint();
    }
    cancelFace();
    parts->touches.clear();
    if (pinchRunning())
        parts->gestures.drop();
    cancelCableDrag (false);
    repaint();
}
} // namespace tessivane
