/*
 * Turns key presses into edits of the document, the selection and the view. A press first passes
 * the tests for text fields, modal components and keys left to the host; then an open wheel
 * gesture is closed, and Escape, help, select all and delete are handled before the remaining
 * shortcuts. Escape has its own method, which ends one layer at a time where it can. Edits go to
 * the document, and the canvas state is synchronised before code relies on the new modules.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Keys on the canvas: selection, removal, the clipboard, undo, grouping, zoom, help and Escape. Text
// fields and modal dialogs keep their keys; inside a host the canvas takes only the keys that are its
// own, so the host keeps its shortcuts.
namespace tessivane
{
namespace
{
constexpr int forwardDelete = 0xF728;
// Factor for one press; zooming out uses its inverse, so a press each way goes from 1.0 to 1.2 and
// back.
constexpr float zoomStep = 1.2f;

bool isDeleteKey (const juce::KeyPress& key)
{
    // A modifier key held along with it makes it a different key; pressed mouse buttons are
    // ignored.
    const auto code = key.getKeyCode();
    return (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey || code == forwardDelete) &&
           key.getModifiers().withoutMouseButtons() == juce::ModifierKeys();
}

// The key with exactly these modifiers; letters match in either case.
bool isKey (const juce::KeyPress& key, int code, int modifiers = 0)
{
    const auto keyCode = key.getKeyCode();
    // 'a' - 'A' is 32, so the code for 'Z', 90, also matches 122.
    const bool sameCode = keyCode == code || (code >= 'A' && code <= 'Z' && keyCode == code + ('a' - 'A'));
    return sameCode && key.getModifiers().withoutMouseButtons() == juce::ModifierKeys (modifiers);
}

constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
} // namespace

bool PatchCanvas::keyPressed (const juce::KeyPress& key)
{
    // Searches upwards from the focused component, so focus in a child of a text field counts too.
    // Returning false leaves the key to others.
    for (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr;
         focused = focused->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
            return false;
    // A modal component blocks the canvas unless it is the canvas itself, contains it or lets
    // events through to it.
    if (auto* modal = juce::Component::getCurrentlyModalComponent();
        modal != nullptr && modal != this && !modal->isParentOf (this) && !modal->canModalEventBeSentToComponent (this))
        return false;

    const bool selectAll = isKey (key, 'A', command);
    const bool deleteKey = isDeleteKey (key);
    // Needs something to delete and the focus on the canvas itself, not on one of its children.
    const bool deleteApplies =
        deleteKey && (!selection().empty() || selectedCableIndex() >= 0) && hasKeyboardFocus (false);
    const bool escape = isKey (key, juce::KeyPress::escapeKey);

    // Within a host three things get past this block: select all, a delete that applies, and
    // Escape while something is open or running. All other keys return false and stay with the
    // host.
    if (!parts->userSettings.ownsShortcutKeys && !selectAll && !deleteApplies)
    {
        const bool pickerOpen = parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag();
        const bool pending = parts->help.isShown() || parts->guide.previewShown() || cableDragActive() || pickerOpen ||
                             rubberBandRunning() || parts->armedNote.has_value() || runningClick() != nullptr ||
                             parts->touches.deferredPress() != nullptr || parts->pendingPress->movesModule() ||
                             parts->modulePress.cable.has_value() || parts->drop.hasPlan() || cornerResizeRunning() ||
                             groupResizeRunning() || runningFaceGesture() != nullptr;
        if (!(escape && pending))
            return false;
    }
    // Closed before a key acts, so that undo, for one, does not run in the middle of a wheel
    // gesture.
    closeWheelGesture();

    if (escape)
        return escapeGestures();

    if (isKey (key, juce::KeyPress::F1Key))
    {
        // Without a focused module F1 matches nothing further down either, and the method ends by
        // returning false.
        if (findModule (state.patch, focusedModuleId()) != nullptr)
        {
            showModuleHelp (focusedModuleId());
            return true;
        }
    }
    if (selectAll)
    {
        // Synchronised first, so that modules just added to the document are selected too.
        syncCanvasState();
        std::set<int> all;
        for (const auto& module : state.patch.modules)
            all.insert (module.id);
        parts->model.selectModules (std::move (all));
        showSelectionStatus();
        repaint();
        return true;
    }
    // When the canvas owns the shortcut keys, delete is taken even with nothing selected. Selected
    // modules go first; the cable is considered only when no module is selected.
    if (deleteKey && (deleteApplies || parts->userSettings.ownsShortcutKeys))
    {
        if (selection().empty())
        {
            // With locked cables the key is used up but the cable stays.
            if (selectedCableIndex() >= 0 && cablesLocked())
                return true;
            // The index may point past the end of a list that has become shorter, so it is checked
            // before use.
            if (selectedCableIndex() >= 0 && selectedCableIndex() < (int)state.patch.cables.size())
                document.disconnect (selectedCableIndex());
            endRubberBand();
            parts->model.clearSelection();
            syncCanvasState();
            repaint();
        }
        else
            removeModules (std::vector<int> (selection().begin(), selection().end()), false);
        return true;
    }

    // A copy, because several of the commands below change the selection they work on.
    const std::vector<int> selected (selection().begin(), selection().end());
    if (isKey (key, 'D', command))
        duplicateSelection();
    else if (isKey (key, 'X', command))
    {
        if (!selected.empty())
            removeModules (selected, true);
    }
    else if (isKey (key, 'C', command))
        copyModulesToClipboard (selected);
    else if (isKey (key, 'V', command))
        pasteModulesFromClipboard();
    else if (isKey (key, 'Z', command))
        document.undo();
    else if (isKey (key, 'Z', command | shift) || isKey (key, 'Y', command))
        document.redo();
    else if (isKey (key, 'A', command | shift))
    {
        parts->model.clearSelection();
        endRubberBand();
        repaint();
    }
    else if (isKey (key, 'G', command))
        groupSelection();
    else if (isKey (key, 'G', command | shift))
    {
        document.ungroupModules (selected);
        syncCanvasState();
        repaint();
    }
    else if (isKey (key, '=', command) || isKey (key, '+', command) || isKey (key, '=', command | shift) ||
             isKey (key, '+', command | shift))
        setZoomAroundCentre (zoomStep);
    else if (isKey (key, '-', command))
        setZoomAroundCentre (1.0f / zoomStep);
    else if (isKey (key, '0', command))
        setZoom (1.0f, getLocalBounds().getCentre().toFloat());
    else if (isKey (key, 'F') || isKey (key, 'F', command))
        zoomToFitPatch (true);
    else
        return false;
    return true;
}

// Ends the topmost thing first: an open picker, a wiring preview, a help panel or a rubber band
// each takes one Escape for itself. Only when none of them does are the remaining gestures and the
// selection cleared together.
bool PatchCanvas::escapeGestures()
{
    // Done for every Escape, whichever layer ends up handling it.
    if (parts->armedNote.has_value())
    {
        parts->armedNote.reset();
        repaint();
    }
    parts->modulePress.raiseAllowed = false;
    if (parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag())
    {
        parts->cablePicker.forgetPointer();
        closeCablePicker();
        return true;
    }
    if (parts->guide.previewShown())
    {
        endWiringPreview();
        return true;
    }
    // Cancelling a click on a move handle does not use up the key; the steps below still run.
    if (auto* click = runningClick(); click != nullptr && click->onMoveHandle())
    {
        parts->gestures.cancel (*click);
        parts->pendingPress->armMove (false);
    }
    // The help panel closes through its own key handling, but a running cable drag or rubber band
    // comes before it.
    if (!cableDragActive() && !rubberBandRunning() && parts->help.isShown())
        return parts->help.panel()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    parts->touches.dropDeferredPress();
    parts->touches.dropSelection();
    parts->pendingPress->armMove (false);
    parts->modulePress.cable.reset();
    // If a rubber band was cancelled, the key is used up here and the selection is not cleared
    // below.
    if (cancelRubberBand())
        return true;

    // Everything else ends here, and the selection with it.
    // The plan of a module being dragged in stays until the next move, which announces its end.
    parts->drop.suppressPlan();
    insertionBadgeChanged();
    // Tested before pressedControl is reset on the next line, as that is the only sign that a
    // control gesture is open.
    if (parts->pressedControl >= 0)
        document.endGesture();
    parts->pressedControl = -1;
    cancelFace();
    cancelCableDrag (false);
    // Whatever else the router runs ends through its cancel: a move or a resize closes its undo step.
    parts->gestures.cancel();
    parts->model.clearSelection();
    setMouseCursor (juce::MouseCursor::NormalCursor);
    parts->cableLayerState.forgetImage();
    repaint();
    return true;
}

// The hint depends on who owns the keys: within a host, Escape is left to the host when nothing is
// open or running, so the text suggests a click on empty space instead.
void PatchCanvas::showSelectionStatus()
{
    showStatus (juce::String ((int)selection().size()) + " selected. " +
                (parts->userSettings.ownsShortcutKeys
                     ? "Delete/Backspace removes the selection. Escape clears it."
                     : "Delete/Backspace removes the selection. Click empty space to clear it."));
}

void PatchCanvas::duplicateSelection()
{
    if (selection().empty())
        return;
    const auto copies = document.duplicateModules (std::vector<int> (selection().begin(), selection().end()));
    // The copies have to be in the canvas state before they can be selected. An empty result means
    // nothing was added; the old selection then stays and a message appears.
    syncCanvasState();
    if (copies.empty())
    {
        showStatus ("Could not add modules. Check patch size and canvas limits.");
        return;
    }
    parts->model.selectModules (std::set<int> (copies.begin(), copies.end()));
    repaint();
}

void PatchCanvas::groupSelection()
{
    // The group is looked up by id after synchronising. If no group has that id, the selection
    // stays as it was; otherwise the group's own members are selected, with 0 standing in for the
    // first member of an empty group.
    const auto groupId = document.groupModules (std::vector<int> (selection().begin(), selection().end()));
    syncCanvasState();
    const auto& groups = state.patch.groups;
    if (const auto group =
            std::find_if (groups.begin(), groups.end(), [groupId] (const auto& x) { return x.id == groupId; });
        group != groups.end())
    {
        parts->model.selectModules (std::set<int> (group->members.begin(), group->members.end()),
                                    group->members.empty() ? 0 : group->members.front());
    }
    repaint();
}

} // namespace tessivane
