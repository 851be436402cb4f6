/*
 * Turns a pointer press into one started gesture, one immediate document edit or one menu, by
 * testing targets in a fixed order and stopping at the first that takes the press. The bool
 * methods return true when the press is used up, so a caller must not go on to later targets. What
 * the release needs is left in parts: modulePress, pressedControl, pendingPress, armedNote and the
 * running gesture. A branch that finishes its work at once therefore clears the fields that would
 * make the release act again.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "catalogue/KindTraits.h"
#include "ui/canvas/GroupResizeZone.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/ViewGestures.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FaceRows.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "model/KindRoles.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SequenceEdits.h"
#include "model/SocketLookup.h"

// Presses on module panels (header, face elements, controls), on group frames and on the background,
// and what the selection and zoom tools do with a press.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float headerHeight = 37.0f;
// Measured from the panel's right edge and limited to the header band: on a panel 200 wide, the
// remove area is x above 172 and y below 37.
constexpr float removeButtonReach = 28.0f;
constexpr double resetFlashMs = 180.0;

const FacePointerRules& pointerRulesOf (const Module& module) noexcept
{
    return faceRows()[module.kind].pointer;
}

// A kind without note controls leaves the test null, which counts as no rather than being called.
bool isSequencerNoteControl (const Module& module, int control) noexcept
{
    const auto test = pointerRulesOf (module).noteControl;
    return test != nullptr && test (control);
}

juce::String resetMessage (const Module& module)
{
    const auto* message = pointerRulesOf (module).resetMessage;
    return message != nullptr ? message : "Reset: step one is armed for the next clock.";
}
} // namespace

int groupBorderWidth (float zoom) noexcept
{
    // The border scales with zoom but keeps at least 6 pixels so it can still be grabbed: zoom 1
    // gives 12, zoom 0.5 gives 6, and zoom 0.25 would give 3 but is raised to 6.
    return std::max (juce::roundToInt (12.0f * zoom), 6);
}

// The header's move handle; empty for kinds without one.
juce::Rectangle<float> moveHandleBounds (const Module& module, float width) noexcept
{
    const auto kind = module.kind;
    if (!pointerRulesOf (module).moveHandle)
        return {};
    // The handle sits 26 units left of whichever button comes first in the header, so the pad note
    // button is tried before the randomise button.
    if (kindTraits (kind).pads)
        return faceAreas::headerButton (padNoteButtonBoundsForKind (kind).getX() - 26.0f);
    // A minimized panel does not respond to its randomise button, so the handle then falls back to
    // the fixed distance from the right edge.
    if (const auto randomise = randomiseButtonBounds (kind); !randomise.isEmpty() && !module.minimized)
        return faceAreas::headerButton (randomise.getX() - 26.0f);
    // This place follows the displayed width: a panel 300 wide puts the handle at x 194.
    return faceAreas::headerButton (width - 106.0f);
}

//==============================================================================
// Header move handle, pan press and tools

bool PatchCanvas::pressMoveHandle (const juce::MouseEvent& event, const Module* module)
{
    const auto mods = PressModifiers::of (event);
    // With the space key down the press is left for pressToolsAndPan, which pans, and a cable
    // already being dragged keeps the press for itself.
    if (module == nullptr || cableDragActive() || !mods.plainButton() ||
        juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
        return false;
    const auto width = moduleDisplaySize (*module, &parts->pluginFacts).width;
    if (!moveHandleBounds (*module, width).contains (facePoint (*module, event.position)))
        return false;
    parts->modulePress.module = module->id;
    selectClickedModule (module->id);
    // Only the hand tool may move the module or raise it on release. With another tool the handle
    // still takes the press, but just as a click.
    parts->modulePress.raiseAllowed = effectivePointerTool() == handTool;
    parts->pendingPress->armMove (parts->modulePress.raiseAllowed);
    // A click opens the module's help; a drag moves the module instead.
    parts->gestures.start (ControlClick::moveHandle (parts->faceHost, module->id));
    repaint();
    return true;
}

bool PatchCanvas::pressToolsAndPan (const juce::MouseEvent& event, const Module* module)
{
    const auto mods = PressModifiers::of (event);
    const auto tool = effectivePointerTool();
    // A finger may still turn out to be dragging, so the toggle waits. releasePress applies it
    // only if the touch did not move and ends over the same module.
    if (parts->pressedFromTouch && tool == selectionTool && module != nullptr && !mods.context)
    {
        parts->pendingPress->holdSelectionTouch (module->id);
        return true;
    }
    // Middle button and space come before the tool tests, so they pan with the zoom or selection
    // tool as well, whatever lies under the pointer.
    if (mods.middle || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
    {
        beginViewPan();
        return true;
    }
    // A hovered socket counts as something even where no module is found, so the tools do not take
    // presses meant for it.
    const bool overNothing = module == nullptr && !hoveredSocketEndpoint().has_value();
    if (tool == zoomTool && (overNothing || pickerTakesPresses()))
    {
        cancelCableDrag (true);
        // A double tap zooms out from where the first tap started.
        const bool doubleTap = parts->pressedFromTouch && event.getNumberOfClicks() == 2;
        // The second tap of a double tap keeps the zoom stored by the first. If the first started
        // at 1.0 and has already changed the view, the zoom out still begins from 1.0.
        if (!doubleTap)
            parts->zoomAtPress = view().zoom;
        parts->gestures.start (std::make_unique<ZoomDrag> (viewGestureHost(), parts->zoomAtPress,
                                                           mods.command || mods.context || mods.alt || doubleTap));
        return true;
    }
    if (tool == selectionTool && !mods.context && overNothing)
    {
        startRubberBand (event, {});
        return true;
    }
    return false;
}

//==============================================================================
// Face elements tested before sockets

bool PatchCanvas::pressFirstFaceGroup (const juce::MouseEvent& event, const Module& module)
{
    const auto mods = PressModifiers::of (event);
    // Other tools, modified presses and a cable under way skip this whole group and go on to the
    // later tests.
    if (effectivePointerTool() != handTool || !mods.plainButton() || cableDragActive())
        return false;
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const bool socketUnder = hoveredSocketEndpoint().has_value();

    // These elements win even where a socket lies on top, so they are tried before socketUnder is
    // considered.
    if (pressFaceOverSockets (event, module))
        return true;
    const bool resizable = kindTraits (kind).cornerResized;
    // A socket on the corner wins over the resize square. A panel qualifies either by being
    // resizable or by having an expansion count, where the drag changes the count instead of the
    // size.
    if ((resizable || expansionCount (module) != 0) && !module.minimized && !socketUnder &&
        isOnResizeSquare (module, local, &parts->pluginFacts))
    {
        parts->modulePress.module = module.id;
        startCornerResize (module);
        if (resizable && parts->pressedFromTouch)
            parts->touches.own (event.source.getIndex());
        selectClickedModule (module.id);
        return true;
    }
    if (hasStereoForm (kind) && !module.minimized && !module.bypassed)
        for (const bool stereo : {false, true})
            if (mixerModeButtonBounds (module, stereo).contains (local))
            {
                selectClickedModule (module.id);
                // The call returns false when the switch is refused, which happens with locked
                // cables. The press is still used up, so nothing beneath the button reacts to it.
                if (!document.setMixerStereo (module.id, stereo, !cablesLocked()))
                    showStatus ("Unlock cables to switch this mixer to mono.");
                changeListenerCallback (nullptr);
                return true;
            }
    return false;
}

//==============================================================================
// The module press

void PatchCanvas::pressModule (const juce::MouseEvent& event, const Module& module)
{
    const auto mods = PressModifiers::of (event);
    const auto tool = effectivePointerTool();
    const bool plain = tool == handTool && mods.plainButton();
    const auto local = facePoint (module, event.position);
    const auto width = moduleDisplaySize (module, &parts->pluginFacts).width;
    const bool onRemove = local.x > width - removeButtonReach && local.y < headerHeight;
    // The id is copied because the selection change below may run after this call has returned,
    // when the module reference can no longer be relied on.
    const auto moduleId = module.id;

    // A command press toggles the module in the selection, except on panel elements and the remove
    // button, which keep their own response.
    if (mods.command && !mods.context && !panelElementAt (event.position).has_value() && !onRemove)
    {
        runOrDeferSelection (
            [this, moduleId]
            {
                // When deferred, this can run after the module has been removed, so it is looked
                // up again by id.
                if (findModule (state.patch, moduleId) == nullptr)
                    return;
                parts->model.toggleModule (moduleId);
                repaint();
            });
        return;
    }

    parts->modulePress.module = moduleId;
    parts->modulePress.raiseAllowed = plain && !cableDragActive();
    // With a cable recorded for this press, releasePress selects that cable, so the module is not
    // selected here.
    if (!parts->modulePress.cable.has_value())
        selectClickedModule (moduleId);
    parts->pressedControl = controlAt (module, event.position);

    if (mods.context)
    {
        if (parts->pressedControl < 0)
            showModuleMenu (moduleId, event.position);
        else
            showControlMenu (moduleId, parts->pressedControl, event.position);
        // The menu has taken over. A control left here would make the release close a document
        // gesture that this press never opened.
        parts->pressedControl = -1;
        parts->modulePress.module = 0;
        return;
    }

    // A value readout: a click there types a value, a drag turns the control it belongs to.
    if (tool == handTool && mods.left && !mods.command && !cableDragActive())
        if (const auto readout = valueReadoutAt (module, mods.shift, event.position); readout >= 0)
        {
            parts->pendingPress->holdReadout (readout);
            // A readout can lie outside its control's own area. Mapping it to the parameter it
            // edits lets a drag from the number turn that control, while a click without movement
            // opens the value editor on release.
            if (parts->pressedControl < 0)
                parts->pressedControl = editedParameter (module, readout);
        }

    if (pressHeaderButtons (event, module))
        return;

    // This corner is tested without asking for the hand tool or a plain button, unlike the one in
    // pressFirstFaceGroup.
    if (pointerRulesOf (module).resizedToOwnSize && !module.minimized &&
        isOnResizeSquare (module, local, &parts->pluginFacts))
    {
        startCornerResize (module);
        return;
    }

    // The header, and for a plain press the whole of a minimized panel, acts as a drag handle. The
    // control is cleared so that the drag moves the module and turns nothing.
    if (local.y < headerHeight || (module.minimized && plain))
    {
        parts->pressedControl = -1;
        parts->pendingPress->armMove (true);
        return;
    }
    // Only presses that are not plain get here on a minimized panel, and they pan, since its face
    // elements and controls are not reachable.
    if (module.minimized)
    {
        beginViewPan();
        return;
    }

    // Face elements come before pressControl because some of them claim the pressed control and
    // clear it.
    if (pressFaceElement (event, module))
        return;
    if (parts->pressedControl >= 0)
    {
        pressControl (event, module);
        return;
    }
    if (plain)
    {
        parts->pressedControl = -1;
        parts->pendingPress->armMove (true);
    }
    else
        beginViewPan();
}

bool PatchCanvas::pressHeaderButtons (const juce::MouseEvent& event, const Module& module)
{
    const auto mods = PressModifiers::of (event);
    const bool plain = effectivePointerTool() == handTool && mods.plainButton();
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const auto width = moduleDisplaySize (module, &parts->pluginFacts).width;
    const auto name = definitionOf (module).name;
    // The copy of the patch is taken again below; keep what the messages need.
    const bool wasBypassed = module.bypassed, wasMinimized = module.minimized;
    const bool wasGraphOnly = module.visualizerGraphOnly, notesWereLocked = module.padNotesLocked;
    const auto& rules = pointerRulesOf (module);
    const auto& panel = faceRows()[kind].panel;
    const bool notes = panel.form == FacePanel::Form::notes;

    if (!module.minimized && randomiseButtonBounds (kind).contains (local))
    {
        // The conditions run left to right, so the pattern changes only for a plain press with no
        // cable in hand, and the message needs both a successful change and a text for this kind.
        // The button uses up the press in every case.
        if (plain && !cableDragActive() && document.randomisePatternValues (module.id, module.instanceToken) &&
            rules.randomiseMessage != nullptr)
            showStatus (rules.randomiseMessage);
        return true;
    }
    if (kindTraits (kind).pads && padNoteButtonBoundsForKind (kind).contains (local))
    {
        // The status text below uses the flag saved before this call, so it names the change just
        // made: notes that were locked are reported as unlocked.
        document.setPadNotesLocked (module.id, !module.padNotesLocked);
        changeListenerCallback (nullptr);
        showStatus (notesWereLocked ? "Pad notes unlocked. Tap a note label to edit."
                                    : "Pad notes locked. Tap anywhere on a pad to play.");
        repaint();
        return true;
    }
    if (notes && !module.minimized && mods.left && !mods.command && !cableDragActive())
        if (const auto button = textSizeButtonAt (module, local); button != 0)
        {
            // The sign of the button gives the direction: a size of 12 becomes 14 or 10.
            document.setNotesFontSize (module.id, module.notesFontSize + (button > 0 ? 2 : -2));
            changeListenerCallback (nullptr);
            repaint();
            return true;
        }
    if (faceAreas::headerButton (viewToggleButtonPosition (module, &parts->pluginFacts).x).contains (local))
    {
        // One button serves two views. On an open panel with a graph-only view it switches that
        // view; on a minimized panel it restores, whatever the kind.
        const bool graphOnly = panel.hasGraphOnlyView && !wasMinimized;
        const bool flag = graphOnly ? wasGraphOnly : wasMinimized;
        // The same setter carries both cases. An open panel not yet showing only its graph has
        // flag false, so true is passed and the message says it is showing graph only.
        document.setMinimized (module.id, !flag);
        changeListenerCallback (nullptr);
        showStatus (name + (flag ? " restored." : graphOnly ? " showing graph only." : " minimized."));
        repaint();
        return true;
    }
    // Note panels are left out here, so a press at that spot is not taken as a bypass.
    if (!notes && faceAreas::headerButton (bypassButtonPosition (module, &parts->pluginFacts).x).contains (local))
    {
        document.setBypassed (module.id, !module.bypassed);
        changeListenerCallback (nullptr);
        showStatus (name + (wasBypassed ? " enabled." : " bypassed."));
        repaint();
        return true;
    }
    if (local.x > width - removeButtonReach && local.y < headerHeight)
    {
        // The recorded press is cleared before the module goes, so the release does not act on an
        // id that no longer exists.
        parts->pressedControl = -1;
        parts->modulePress.module = 0;
        document.removeModules ({module.id}, false);
        return true;
    }
    return false;
}

//==============================================================================
// Face elements after the header, then controls

void PatchCanvas::flashResetButton (int moduleId)
{
    // The stored time is when the flash ends: a press at 1000 keeps it until 1180.
    parts->resetFlash = {moduleId, now() + resetFlashMs};
    repaint (resetButtonArea (moduleId));
}

bool PatchCanvas::pressFaceElement (const juce::MouseEvent& event, const Module& module)
{
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const auto id = module.id;
    const auto token = module.instanceToken;

    // Tested ahead of the bypass check, so a pad's note menu opens on a bypassed module too.
    if (kindTraits (kind).pads && parts->pressedControl >= 0)
    {
        showPadNoteMenu (id, parts->pressedControl);
        parts->pressedControl = -1;
        return true;
    }
    // False does not end the press: pressModule goes on to pressControl, so the ordinary controls
    // of a bypassed module can still be turned.
    if (module.bypassed && !pointerRulesOf (module).editableWhileBypassed)
        return false;
    if (pressHostButtons (event, module))
        return true;

    if (const auto sync = syncParameterIndex (kind); sync >= 0 && parts->pressedControl == sync)
    {
        parts->gestures.start (ControlClick::syncToggle (parts->faceHost, id));
        // Clearing the control keeps the release from closing a document gesture on its behalf;
        // the click gesture alone decides the outcome.
        parts->pressedControl = -1;
        repaint();
        return true;
    }
    if (sequencerRandomiseButtonBounds (kind).contains (local))
    {
        document.randomiseSequenceNotes (id);
        showStatus ("Randomized unlocked notes. Patch a trigger into RANDOM to generate a new pattern on each "
                    "rising edge.");
        return true;
    }
    if (resetButtonBounds (kind).contains (local))
    {
        flashResetButton (id);
        moduleGestures().onModuleReset (id, token);
        showStatus (resetMessage (module));
        return true;
    }
    // The face's own elements and the controls it moves by laws of its own (a face that stays editable
    // while bypassed takes only what stays live itself).
    return pressFace (event, module);
}

// Needs parts->pressedControl to be zero or more, because it indexes the parameter list directly.
// Clicks and menus clear it again; a drag keeps it set until the release.
void PatchCanvas::pressControl (const juce::MouseEvent& event, const Module& module)
{
    const auto kind = module.kind;
    const auto control = parts->pressedControl;
    const auto local = facePoint (module, event.position);
    const auto& parameter = definitionOf (module).parameters[(size_t)control];

    if (const auto position = dialPositionAt (kind, control, local); position >= 0)
    {
        // A selector's scale label chooses its position when the release agrees.
        parts->gestures.start (ControlClick::choice (parts->faceHost, module.id, control, position));
        parts->pressedControl = -1;
        return;
    }
    if (isSwitchControl (kind, control))
    {
        parts->pressedControl = -1;
        // A button row passes the option under the pointer. A plain switch with up to two choices
        // passes -1, no particular option, and three or more choices open a menu instead.
        if (isButtonControl (kind, control))
            parts->gestures.start (ControlClick::choice (
                parts->faceHost, module.id, control, choiceOptionAt (kind, control, moduleInputCount (module), local)));
        else if (parameter.choices.size() > 2)
            showControlMenu (module.id, control, event.position);
        else
        {
            parts->gestures.start (ControlClick::choice (parts->faceHost, module.id, control, -1));
            // Both the hint function and the text it returns for a control may be null, so each is
            // checked before use.
            if (const auto hint = pointerRulesOf (module).switchHint; hint != nullptr && hint (control) != nullptr)
                showStatus (hint (control));
        }
        return;
    }

    // A cable on its way to a socket takes the drag; the press only holds the control then.
    if (cableDragActive())
        document.beginGesture();
    else
        startControlDrag (module, control);
    if (isSequencerNoteControl (module, control))
    {
        // The armed note records the module instance and revision of this press. On release,
        // endValueAndCableGestures leaves it armed only if no note was fed, the pointer did not
        // move and the same control of the same instance is still under it.
        if (effectivePointerTool() == handTool && PressModifiers::of (event).plainButton() && !cableDragActive())
            parts->armedNote = ArmedNote{
                module.id, control, module.instanceToken, parts->pressOrigin.revision, moduleGestures().noteFeedValue(),
                true,      false};
        showStatus ("Drag up/down to choose a note. Shift for fine adjustment; double-click restores the default.");
    }
}

// Arms the note for a touch without starting a control drag or setting pressedControl. It finds
// the module and control itself, and does nothing off a note control.
void PatchCanvas::armTouchedNote (const juce::MouseEvent& event)
{
    const auto* module = findModule (state.patch, moduleIdAt (event.position));
    if (module == nullptr || !kindTraits (module->kind).noteSteps)
        return;
    const auto control = controlAt (*module, event.position);
    if (!isSequencerNoteControl (*module, control))
        return;
    parts->armedNote = ArmedNote{
        module->id, control, module->instanceToken, parts->pressOrigin.revision, moduleGestures().noteFeedValue(),
        true,       false};
}

//==============================================================================
// Groups and background

void PatchCanvas::pressGroupOrBackground (const juce::MouseEvent& event)
{
    const auto mods = PressModifiers::of (event);
    const auto groupId = groupAt (event.position);

    // Group id 0 means bare background. A press there without modifiers drops any cable under way
    // and pans.
    if (groupId == 0 && !mods.anyCommandOrContext())
    {
        cancelCableDrag (false);
        beginViewPan();
        // The pan is looked up again after starting, and may be absent, so that it can be told it
        // began on the background.
        if (auto* pan = parts->gestures.find<ViewPan>())
            pan->pressedOnBackground();
        return;
    }
    // Command over a group draws a selection band instead of moving the group, so modules inside a
    // frame can be picked by band.
    if (groupId == 0 || (mods.command && !mods.context))
    {
        // A click without a drag opens a menu for a context or command press on the background.
        // Command on a group gives false for both halves, so a click there opens none.
        startRubberBand (event, {.fromModifier = true, .menuOnClick = mods.context || (groupId == 0 && mods.command)});
        return;
    }
    if (mods.context)
    {
        showGroupMenu (groupId, event.position);
        return;
    }

    const auto& groups = state.patch.groups;
    const auto group =
        std::find_if (groups.begin(), groups.end(), [groupId] (const auto& x) { return x.id == groupId; });
    cancelCableDrag (false);
    // A copy, because the selection change below may run later, when the group list could have
    // changed.
    const auto members = group->members;
    runOrDeferSelection (
        [this, members]
        {
            // The first member takes the focus; an empty group selects nothing and passes 0 for no
            // focus.
            parts->model.selectModules (std::set<int> (members.begin(), members.end()),
                                        members.empty() ? 0 : members.front());
        });

    // The frame as it was at the press is handed to the gesture, so both resize and move work from
    // a fixed start.
    const juce::Rectangle<float> startBounds{group->x, group->y, group->width, group->height};
    const auto zone = groupResizeZoneAt (startBounds, view(), event.position);
    // No zone flags means the press is inside the frame, away from its edges, and moves the group
    // instead.
    if (zone.getZoneFlags() != 0)
    {
        // The edges combine as bits, so a corner sets two: a press on the top left gives leftEdge
        // and topEdge together.
        const auto edges = (zone.isDraggingLeftEdge() ? GroupResize::leftEdge : 0) |
                           (zone.isDraggingRightEdge() ? GroupResize::rightEdge : 0) |
                           (zone.isDraggingTopEdge() ? GroupResize::topEdge : 0) |
                           (zone.isDraggingBottomEdge() ? GroupResize::bottomEdge : 0);
        parts->gestures.start (std::make_unique<GroupResize> (layoutGestureHost(), groupId, edges, startBounds));
        setMouseCursor (zone.getMouseCursor());
        showStatus ("Drag panel edges or corners to resize. Modules stay in place.");
    }
    else
    {
        std::map<int, juce::Point<float>> starts;
        // Members not found in the patch are skipped, so the move holds start positions just for
        // modules that exist.
        for (const auto member : members)
            if (const auto* module = findModule (state.patch, member))
                starts[member] = {module->x, module->y};
        parts->gestures.start (
            std::make_unique<GroupMove> (layoutGestureHost(), groupId, startBounds, std::move (starts)));
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    }
    // Opened for both resize and move, so the whole drag becomes one undo step.
    // endValueAndCableGestures leaves it to a layout gesture to close this as it is released.
    document.beginGesture();
    repaint();
}

} // namespace tessivane
