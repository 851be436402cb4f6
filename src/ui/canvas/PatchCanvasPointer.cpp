/*
 * Decides what a press means by offering it to one taker after another until one claims it.
 * handleMouseDown clears what the last press left, does the finger bookkeeping, then tries lock
 * marks, pads, an open cable picker and touch triage before pressGeneral tries the rest. The order
 * is the priority, so moving a step changes which gesture wins where targets overlap. Selection by
 * finger is put off, while a mouse selects at once. Put-off work carries a module id and instance
 * token, because the module may be gone or replaced by then.
 */
#include "catalogue/KindTraits.h"
#include "catalogue/NoteNames.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/ViewGestures.h"

#include "ui/faces/FaceElementAreas.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "model/ControllerShapes.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

// The press entry of the canvas: every pointer gesture starts here. The press starts the router's
// gesture or records what it decided (the touch bookkeeping, the module press, the press's origin);
// the drag and the release carry it on.
namespace tessivane
{
namespace
{
constexpr double socketHoldMs = 500.0;
constexpr float lockMarkSlack = 2.0f;

// A module without a button count reads as 0 and does not qualify.
bool isPadOrButtonModule (const Module& module) noexcept
{
    // Pads and Gate Buttons play from their faces, each of their buttons a pad.
    return controllerButtonCount (module).value_or (0) > 0;
}
} // namespace

PressModifiers PressModifiers::of (const juce::MouseEvent& event)
{
    const auto mods = event.mods;
    PressModifiers result;
    result.shift = mods.isShiftDown();
    result.alt = mods.isAltDown();
    // The command key is Ctrl here; the context click is the right button (never Ctrl-click), so that
    // Ctrl-click stays free for the command-click gestures.
    result.command = mods.isCommandDown();
    result.context = mods.isRightButtonDown();
    result.left = mods.isLeftButtonDown();
    result.middle = mods.isMiddleButtonDown();
    return result;
}

void PatchCanvas::mouseDown (const juce::MouseEvent& event)
{
    handleMouseDown (event, event.source.isTouch());
}

void PatchCanvas::showStatus (const juce::String& message)
{
    dialogs().showStatusMessage (message);
}

// A finger's press may still turn into another gesture, so its selection waits in the touch
// tracker; otherwise the action runs now. A waiting action may run late or be dropped, so it must
// capture values and check that they still hold.
void PatchCanvas::runOrDeferSelection (std::function<void()> action)
{
    if (parts->pressedFromTouch)
        parts->touches.deferSelection (std::move (action));
    else if (action)
        action();
}

void PatchCanvas::selectClickedModule (int moduleId)
{
    // Taken at the press, not when the action runs, so that the two moments can be compared. It is
    // 0 when no module is found.
    const auto token = [this, moduleId]() -> std::uint64_t
    {
        const auto* module = findModule (state.patch, moduleId);
        return module != nullptr ? module->instanceToken : 0;
    }();
    runOrDeferSelection (
        [this, moduleId, token]
        {
            // Id 0 means no module was clicked, so there is no instance to check. The lock covers
            // just the comparison and is released before the selection changes.
            if (moduleId != 0)
            {
                const juce::ScopedLock lock (document.getLock());
                const auto live = document.moduleInstanceToken (moduleId);
                if (!live.has_value() || *live != token)
                    return;
            }
            // Clicking a module that is already selected moves the focus and keeps the group: with
            // 3 and 5 selected, a click on 5 leaves both selected and focuses 5. selectOnly would
            // lose 3.
            if (moduleId != 0 && parts->model.isSelected (moduleId))
            {
                parts->model.setFocusedModule (moduleId);
                parts->model.setSelectedCable (-1);
            }
            else
            {
                endRubberBand();
                parts->model.selectOnly (moduleId);
            }
            repaint();
        });
}

bool PatchCanvas::isPanPress (const juce::MouseEvent& event) const
{
    // The tool is asked through effectivePointerTool, so holding the selection tool suspends the
    // zoom tool's panning as well.
    return event.mods.isMiddleButtonDown() || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey) ||
           effectivePointerTool() == zoomTool;
}

bool PatchCanvas::pickerTakesPresses() const noexcept
{
    // A picker opened by a drag does not count, so handleMouseDown does not put off a finger's
    // press on its account.
    return parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag();
}

void PatchCanvas::handleMouseDown (const juce::MouseEvent& event, bool fromTouch)
{

    // Every press starts from a clean slate.
    if (parts->armedNote.has_value())
    {
        parts->armedNote.reset();
        repaint();
    }
    parts->modulePress.raiseAllowed = false;
    cancelClick();
    parts->pendingPress->holdReadout (-1);
    // Settles an open value field before the module under the pointer is looked up, so the press
    // is judged after that edit.
    commitParameterValueEdit (true);

    // A replayed press is an earlier finger press sent through again. It still counts as touch,
    // but it skips the finger count, the origin and the triage; going through triage again could
    // put it off once more.
    const bool redispatching = parts->touches.replayingPress();
    parts->pressedFromTouch = redispatching || fromTouch;
    parts->cableLayerState.pressedByFinger (parts->pressedFromTouch);
    if (!redispatching && !parts->touches.owned())
        parts->touches.endHold();

    // The revision that undo, redo, a restore or a snapshot recall raise: they void a running gesture,
    // while the gesture's own edits do not.
    const auto revision = document.generation.load();
    // Must come before the lookups below: under points into state.patch, which this call may bring
    // up to date.
    changeListenerCallback (nullptr);

    const auto position = event.position;
    const auto underId = moduleIdAt (position);
    const auto* under = findModule (state.patch, underId);
    if (!redispatching)
    {
        // A replay keeps the origin recorded when the finger first landed, so changes made since
        // then can still be noticed.
        parts->pressOrigin = {revision, underId, under != nullptr ? under->instanceToken : 0};
    }

    const int finger = event.source.getIndex();
    if (fromTouch && !redispatching)
    {
        parts->touches.fingerDown (finger, position);
        // The first finger starts a new touch and drops any selection still waiting from the one
        // before.
        if (parts->touches.fingersDown() == 1)
        {
            parts->touches.setLiftEndedNoTap (false);
            parts->touches.dropSelection();
        }
        else
        {
            // A further finger that lands on a pad while pads are held is playing a chord, so it
            // goes on to pressPad below. Any other further finger belongs to the pinch and stops
            // here.
            const bool padChord =
                under != nullptr && !parts->padsHeld.empty() && isPadOrButtonModule (*under) &&
                expansionCellAt (under->kind, expansionCount (*under), facePoint (*under, position)) >= 0;
            // A third finger finds the pinch running and does not start a second one.
            if (!pinchRunning())
                startPinch (padChord);
            if (!padChord)
                return;
        }
        // The press is kept for later instead of reaching what lies beneath the open picker.
        if (pickerTakesPresses() && !pinchRunning())
        {
            parts->touches.own (finger);
            parts->touches.defer (event);
            return;
        }
    }

    // Tried before the picker and the triage so that a lock mark or pad answers a finger at once,
    // without waiting to see what the touch becomes.
    if (pressLockMark (event, under) || pressPad (event, under))
        return;
    if (parts->cablePicker.isOpen() && pressCablePicker (event))
        return;
    if (fromTouch && !redispatching && !PressModifiers::of (event).anyCommandOrContext() &&
        triageTouchPress (event, under))
        return;
    pressGeneral (event, underId);
}

void PatchCanvas::cancelClick()
{
    if (auto* click = runningClick())
        parts->gestures.cancel (*click);
}

void PatchCanvas::Parts::playPadsOff (const std::vector<HeldPads::Pad>& pads)
{
    // The false marks a release. Each pad sends the token stored when it was pressed, so the
    // release names the same module instance.
    for (const auto& held : pads)
        owner.moduleGestures().onPadGesture (held.moduleId, held.pad, false, held.token);
}

void PatchCanvas::startPinch (bool keepPads)
{
    const auto [first, second] = parts->touches.firstTwoFingers();
    // Every other gesture ends first; the pinch is the one gesture then.
    auto pads = std::exchange (parts->padsHeld, {});
    // The held pads were swapped out just before, so this reset works on an empty set and cannot
    // drop them unnoticed.
    resetInteractionState();
    parts->gestures.start (
        std::make_unique<Pinch> (viewGestureHost(), first.first, first.second, second.first, second.second));
    // Kept pads go back as they were, with no second press sent. Otherwise each gets its release
    // here, or its note would be left held.
    if (keepPads)
        parts->padsHeld = std::move (pads);
    else
        parts->playPadsOff (pads.releaseAll());
}

//==============================================================================
bool PatchCanvas::pressLockMark (const juce::MouseEvent& event, const Module* module)
{
    const auto mods = PressModifiers::of (event);
    // Marks answer to a plain press with the hand tool. A running cable drag or pinch keeps the
    // press for itself.
    if (module == nullptr || effectivePointerTool() != handTool || mods.anyCommandOrContext() || cableDragActive() ||
        pinchRunning())
        return false;

    const auto local = facePoint (*module, event.position);
    // The time and the reveals let a mark that shows only for a while be judged as of this press.
    const ControlMarkFacts marks{0, now(), &parts->unlockReveals};
    const auto& definition = definitionOf (*module);
    for (int control = 0; control < (int)definition.parameters.size(); ++control)
    {
        if (!isControlMarked (state.patch.cables, *module, control, marks))
            continue;
        // Hit areas grow by the slack on every side, so 20 by 10 becomes 24 by 14. Where two grown
        // areas overlap, the control with the lower index wins.
        if (!controlHitBounds (*module, control).expanded (lockMarkSlack).contains (local))
            continue;
        parts->pendingPress->toggledLock();
        document.setParameterLocked (module->id, control, !module->locks[(size_t)control], std::nullopt);
        // Nothing may read module after this call, since it points into the patch copy that may be
        // replaced here.
        changeListenerCallback (nullptr);
        repaint();
        return true;
    }
    return false;
}

bool PatchCanvas::pressPad (const juce::MouseEvent& event, const Module* module)
{
    const auto mods = PressModifiers::of (event);
    if (module == nullptr || !isPadOrButtonModule (*module) || effectivePointerTool() != handTool ||
        !mods.plainButton() || cableDragActive() || module->bypassed || module->minimized)
        return false;

    const auto local = facePoint (*module, event.position);
    const auto pad = expansionCellAt (module->kind, expansionCount (*module), local);
    // A press on a pad's note label is left for the later steps, so it does not sound the pad.
    if (pad < 0 || padNoteLabelHit (module->kind, module->padNotesLocked, pad, local))
        return false;

    const auto moduleId = module->id;
    const auto token = module->instanceToken;
    const HeldPads::Pad pressed{moduleId, pad, token};
    // A pad already held by another finger is not started again. If the host refuses the gesture,
    // the press still counts as taken, but no pad is recorded as held.
    if (!parts->padsHeld.isHeld (pressed) && !moduleGestures().onPadGesture (moduleId, pad, true, token))
        return true;
    // Recorded under the pointer's index, so several fingers can hold pads side by side.
    parts->padsHeld.hold (event.source.getIndex(), pressed);

    // During a pinch the pads still play, but the selection stays as it is.
    if (!pinchRunning())
        runOrDeferSelection (
            [this, moduleId, token]
            {
                // This may run after the press has ended, so the module is checked by token again,
                // and the lock is held until the selection is done.
                const juce::ScopedLock lock (document.getLock());
                const auto live = document.moduleInstanceToken (moduleId);
                if (!live.has_value() || *live != token)
                    return;
                endRubberBand();
                parts->model.setFocusedModule (moduleId);
                parts->model.setSelection ({moduleId});
                repaint();
            });

    // The pad's index is also the index of its parameter. Cell 0 of a pad module holding 60.4
    // reads "Pad 1 / " and the name of note 60; a button shows its own formatted value.
    const bool isPad = kindTraits (module->kind).pads;
    const auto& parameter = definitionOf (*module).parameters[(size_t)pad];
    const auto value = module->parameters[(size_t)pad];
    const auto label = isPad ? midiNoteName (juce::roundToInt (value)) : parameter.formatValue (value);
    showStatus ((isPad ? "Pad " : "Button ") + juce::String (pad + 1) + " / " + label);
    repaint();
    return true;
}

//==============================================================================
bool PatchCanvas::triageTouchPress (const juce::MouseEvent& event, const Module* module)
{
    const auto position = event.position;
    bool deferred = false;
    // Sockets, cables and empty canvas are put off, because a finger there may be about to pan or
    // pinch rather than tap.
    if (findPressSocket (position, true, std::nullopt).has_value())
        deferred = true;
    else if (cableAt (position) >= 0)
        deferred = true;
    else if (module == nullptr)
        deferred = true;
    else
    {
        const auto local = facePoint (*module, position);
        const auto kind = module->kind;
        if (effectivePointerTool() == handTool)
        {
            const bool resizeCorner = kindTraits (kind).cornerResized && !module->minimized &&
                                      isOnResizeSquare (*module, local, &parts->pluginFacts);
            const bool envelope =
                kindTraits (kind).envelopeStages && displayBoundsForKind (kind, 2, 4).contains (local);
            const bool drum = drumFaceButtonAt (kind, local) >= 0;
            const bool puck = faceRows()[kind].pointer.displayDragged && displayBounds (*module).contains (local);
            // With the hand tool, a touch on a module is put off unless it lands on a part meant
            // to be dragged or struck directly. A bypassed or minimized module has no such
            // exception.
            deferred = module->bypassed || module->minimized || !(resizeCorner || envelope || drum || puck);
        }
        else
        {
            const auto width = moduleDisplaySize (*module, &parts->pluginFacts).width;
            const bool onLock = kindTraits (kind).pads && padNoteButtonBoundsForKind (kind).contains (local);
            // With the other tools only the top strip is put off, short of its right end. On a
            // module 200 wide, a touch at x 100, y 20 is put off (100 < 106), while x 110 is
            // handled now.
            deferred = local.y < 37.0f && local.x < width - 94.0f && !onLock;
        }
    }
    if (!deferred)
        return false;
    // Reached for every case put off above, not for sockets alone. When the touch already has an
    // owner nothing new starts, yet the press still counts as taken.
    if (!parts->touches.owned())
        pressSocketFromTouch (event);
    return true;
}

//==============================================================================
void PatchCanvas::pressGeneral (const juce::MouseEvent& event, int underId)
{
    const int finger = event.source.getIndex();
    // Both checks come before any state is touched, so an ignored finger leaves the running press
    // undisturbed.
    if (parts->touches.ignores (finger))
        return;
    if (faceGestureIgnores (finger))
        return;

    closeWheelGesture();
    commitGroupTitleEdit (true);
    // JUCE expects a component to be showing when it takes the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    parts->pressPosition = parts->lastPointerPosition = event.position;
    parts->cableLayerState.pointAt (event.position);
    cableDragSeesNewPress();
    parts->moduleUnderPress = underId;
    // Worked out afresh because a finger gives no hover before it lands; the socket test further
    // down reads this result.
    parts->cableLayerState.hoverSocket (findPressSocket (event.position, parts->pressedFromTouch, cableDragSource()));

    // Clears what the last press decided, so a step that returns early leaves no old module or
    // cable for the drag to act on.
    parts->modulePress.module = 0;
    parts->pendingPress->armMove (false);
    parts->modulePress.cable.reset();
    dropLayoutGesture();
    parts->pendingPress->holdSelectionTouch (0);

    // Looked up again from the id, since closing the wheel gesture or the title edit above may
    // have changed the patch.
    const auto* module = findModule (state.patch, underId);
    if (pressMoveHandle (event, module) || pressToolsAndPan (event, module))
        return;
    // The module's first group of face controls goes before the sockets, so it wins where the two
    // overlap.
    if (module != nullptr && pressFirstFaceGroup (event, *module))
        return;
    if (hoveredSocketEndpoint().has_value())
    {
        pressSocket (event);
        return;
    }
    if (pressAwayFromSocketsWhileConnecting (module))
        return;
    // Point removal is tried before cables, so a modified press on a point does not pick up a
    // cable crossing it.
    if (PressModifiers::of (event).anyCommandOrContext() && removeCvShaperPointAt (event.position))
        return;
    if (pressCable (event, module))
        return;
    // Whatever is left belongs to the module under the pointer, or to a group or the background
    // when there is none.
    if (module != nullptr)
        pressModule (event, *module);
    else
        pressGroupOrBackground (event);
}
} // namespace tessivane
