#include "ui/canvas/CableDrag.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "catalogue/KindTraits.h"
#include "ui/faces/FaceElementAreas.h"

#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Presses on sockets, cables and the cable picker, and the one road from a pointer gesture to a new
// or re-routed cable.
namespace tessivane
{
namespace
{
constexpr float mouseTapRadius = 12.0f;
constexpr float touchTapRadius = 22.0f;
constexpr float touchLiftedRadius = 28.0f;
constexpr double socketHoldMs = 500.0;

bool sameSocket (const Endpoint& a, const Endpoint& b) noexcept
{
    return a.module == b.module && a.port == b.port && a.output == b.output;
}

bool sameEnds (const Cable& a, const Cable& b) noexcept
{
    return sameSocket (a.from, b.from) && sameSocket (a.to, b.to);
}
} // namespace

//==============================================================================
std::optional<Endpoint> PatchCanvas::findPressSocket (juce::Point<float> position, bool touch,
                                                      std::optional<Endpoint> filter) const
{
    const auto radius = socketSearchRadius (touch, cableDragActive());
    auto found = socketAt (state.patch, filter, view(), position, radius, &parts->pluginFacts, moduleBoxes());

    // The resize square of a resizable panel wins over a socket beneath it.
    if (found.has_value() && !cableDragActive() && effectivePointerTool() == handTool)
        if (const auto* owner = findModule (state.patch, found->module))
            if (kindTraits (owner->kind).cornerResized && !owner->minimized &&
                isOnResizeSquare (*owner, facePoint (*owner, position), &parts->pluginFacts))
                found.reset();

    // A press close to the socket a connection starts from means that socket, unless another socket
    // under the press is at least as close.
    if (cableDragActive())
    {
        const auto v = view();
        const auto screen = [&] (const Endpoint& socket)
        { return socketCanvasPosition (state.patch, socket, &parts->pluginFacts) * v.zoom + v.offset; };
        const auto tapRadius = touch ? touchTapRadius / approximateDisplayScale() : mouseTapRadius;
        const auto toSource = position.getDistanceFrom (screen (*cableDragSource()));
        if (toSource <= tapRadius && (!found.has_value() || position.getDistanceFrom (screen (*found)) > toSource))
            found = cableDragSource();
    }
    return found;
}

void PatchCanvas::closeCablePicker()
{
    if (!parts->cablePicker.hasEntries() || parts->cablePicker.isClosing())
        return;
    if (parts->cablePicker.isRadial())
        parts->cablePicker.startClosing();
    else
        parts->cablePicker.dismiss();
}

//==============================================================================
// The cable picker

bool PatchCanvas::pressCablePicker (const juce::MouseEvent& event)
{
    if (!pickerTakesPresses() || isPanPress (event))
    {
        if (parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag())
            closeCablePicker();
        return parts->cablePicker.isClosing();
    }

    const auto mods = PressModifiers::of (event);
    const auto entry = parts->cablePicker.entryAt (event.position);
    const bool inside = parts->cablePicker.backdropContains (event.position);
    if (inside && (mods.left || parts->pressedFromTouch) && !mods.context && !mods.command && entry >= 0)
    {
        if (isShowing())
            grabKeyboardFocus();
        if (parts->pressedFromTouch)
            parts->touches.own (event.source.getIndex());
        parts->pressPosition = parts->lastPointerPosition = event.position;
        if (parts->cablePicker.isRadial() && parts->cablePicker.shownEntries()[(size_t)entry].cableIndex >= 0)
            parts->cablePicker.holdEntry (entry, event.position);
        else
            startDragFromPickerEntry (entry);
        return true;
    }

    closeCablePicker();
    const bool plainInside = inside && mods.plainButton();
    return plainInside || parts->cablePicker.isClosing();
}

void PatchCanvas::startDragFromPickerEntry (int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= (int)parts->cablePicker.shownEntries().size())
        return;
    const auto entry = parts->cablePicker.shownEntries()[(size_t)entryIndex];
    const auto socket = parts->cablePicker.shownSocket();
    closeCablePicker();

    parts->pressOrigin.moduleId = socket.module;
    {
        const juce::ScopedLock lock (document.getLock());
        parts->pressOrigin.token = document.moduleInstanceToken (socket.module).value_or (0);
    }
    endWiringPreview();

    parts->cableLayerState.hoverSocket (std::nullopt);
    const bool plug = entry.cableIndex >= 0;
    startCableDrag (CableDrag::fromPicker (cableDragHost(), socket, plug ? std::optional (entry.cable) : std::nullopt));
    showStatus (plug ? "Drag this plug to a compatible socket." : "Connect to a matching port. Escape cancels.");
    repaint();
}

//==============================================================================
// Sockets

void PatchCanvas::pressSocket (const juce::MouseEvent& event)
{
    const auto hovered = hoveredSocketEndpoint();
    if (cablesLocked() || !hovered.has_value())
        return;
    const auto socket = *hovered;
    const auto mods = PressModifiers::of (event);
    const bool handTool = effectivePointerTool() == PatchCanvas::handTool;

    if (!cableDragActive() && handTool && !mods.anyCommandOrContext() && (mods.left || parts->pressedFromTouch))
    {
        if (parts->cablePicker.open (socket, false))
            return;
    }
    else if (!cableDragActive() && socket.output && mods.left && mods.command && !mods.context)
    {
        // Command-press on an output moves the source of one of its cables.
        const auto& cables = state.patch.cables;
        std::optional<Cable> found;
        if (selectedCableIndex() >= 0 && selectedCableIndex() < (int)cables.size() &&
            sameSocket (cables[(size_t)selectedCableIndex()].from, socket))
            found = cables[(size_t)selectedCableIndex()];
        for (auto cable = cables.rbegin(); !found.has_value() && cable != cables.rend(); ++cable)
            if (sameSocket (cable->from, socket))
                found = *cable;
        if (found.has_value())
        {
            endWiringPreview();
            startCableDrag (CableDrag::movingSource (cableDragHost(), socket, *found));
            return;
        }
    }

    selectClickedModule (socket.module);
    if (mods.context)
    {
        document.disconnectPort (socket);
    }
    else if (cableDragNow() != nullptr)
    {
        if (sameSocket (cableDragNow()->source(), socket))
        {
            if (!parts->pressedFromTouch)
            {
                cancelCableDrag (false);
                showStatus ("Connection cancelled.");
            }
            else
            {
                cableDragNow()->pressSourceAgain();
                showStatus ("Drag to connect, or lift to cancel.");
            }
        }
        else if (connectCable (socket))
        {
            cancelCableDrag (false);
        }
    }
    else
    {
        endWiringPreview();
        startCableDrag (CableDrag::fromSocket (cableDragHost(), socket));
        showStatus ("Connect to a matching port. Escape cancels.");
    }
    repaint();
}

void PatchCanvas::pressSocketFromTouch (const juce::MouseEvent& event)
{
    parts->touches.own (event.source.getIndex());
    parts->touches.armHold (now() + socketHoldMs);
    parts->touches.endHold();

    const auto position = event.position;
    const auto socket = findPressSocket (position, true, std::nullopt);
    if (!socket.has_value() || effectivePointerTool() != handTool ||
        (cableDragActive() && !sameSocket (*socket, *cableDragSource())))
    {
        parts->touches.defer (event);
        if (!socket.has_value() && !cableDragActive() && effectivePointerTool() == handTool && cableAt (position) < 0)
            armTouchedNote (event);
        parts->cableLayerState.hoverSocket (findPressSocket (position, true, cableDragSource()));
        parts->lastPointerPosition = position;
        if (hoveredSocketEndpoint().has_value())
            showStatus ("Drag to a compatible socket; hold for options.");
        repaint();
        return;
    }

    parts->touches.replay (event, [this] (const juce::MouseEvent& press) { handleMouseDown (press, true); });
    // With the cables locked the press starts no cable, but a hold still shows what the socket is.
    if (cableDragActive() || cablesLocked())
        parts->touches.holdSocket (event);
    if (cableDragActive())
        updateHoverCablePicker();
    repaint();
}

bool PatchCanvas::pressAwayFromSocketsWhileConnecting (const Module* module)
{
    if (!cableDragActive() || !parts->pressedFromTouch)
        return false;
    if (module != nullptr)
    {
        showStatus ("Choose a compatible socket, or tap the starting socket to cancel.");
        updateHoverCablePicker();
    }
    else
    {
        cancelCableDrag (false);
        showStatus ("Connection cancelled.");
        repaint();
    }
    return true;
}

//==============================================================================
// Cables

bool PatchCanvas::pressCable (const juce::MouseEvent& event, const Module* module)
{
    const auto mods = PressModifiers::of (event);
    const auto index = cableAt (event.position);
    if (index < 0 || index >= (int)state.patch.cables.size())
        return false;
    const auto cable = state.patch.cables[(size_t)index];

    // A cable over a panel belongs to the module press when pressed plainly with the hand tool.
    if (module != nullptr && mods.plainButton() && effectivePointerTool() == handTool)
    {
        parts->modulePress.cable = cable;
        return false;
    }

    if (mods.context)
    {
        if (cablesLocked())
            return true;
        const juce::ScopedLock lock (document.getLock());
        const auto live = document.currentState();
        const auto found = std::find (live.patch.cables.begin(), live.patch.cables.end(), cable);
        if (found != live.patch.cables.end())
            document.disconnect ((int)std::distance (live.patch.cables.begin(), found));
        parts->model.setSelectedCable (-1);
        return true;
    }

    cancelCableDrag (false);
    runOrDeferSelection ([this, cable] { selectCable (cable); });
    beginViewPan();
    repaint();
    return true;
}

void PatchCanvas::selectCable (const Cable& cable)
{
    const auto& cables = state.patch.cables;
    const auto found =
        std::find_if (cables.begin(), cables.end(), [&cable] (const Cable& other) { return sameEnds (other, cable); });
    if (found == cables.end())
        return;
    endRubberBand();
    parts->model.selectCable ((int)std::distance (cables.begin(), found));
    if (found->feedback)
        showStatus (cablesLocked() ? "Feedback cable selected. Cables are locked."
                                   : "Feedback cable selected. One-sample delay. Delete/Backspace removes it.");
    else
        showStatus (cablesLocked()
                        ? "Wire selected. Cables are locked."
                        : "Wire selected. Delete/Backspace removes it. Click empty space to clear the selection.");
    repaint();
}

//==============================================================================
// Drop targets and the picker a dragged cable opens

std::optional<Endpoint> PatchCanvas::cableDropTargetAt (juce::Point<float> position)
{
    const auto v = view();
    const auto screen = [&] (const Endpoint& socket)
    { return socketCanvasPosition (state.patch, socket, &parts->pluginFacts) * v.zoom + v.offset; };

    if (parts->cablePicker.isOpen() && parts->cablePicker.openedByDrag())
    {
        const auto centre = screen (parts->cablePicker.shownSocket());
        const auto plus = parts->cablePicker.newCableEntryPoint();
        const juce::Line<float> reach (centre, plus);
        juce::Point<float> nearest;
        const auto distance = reach.getDistanceFromPoint (position, nearest);
        if (distance <= parts->cablePicker.entryReach() + 8.0f / approximateDisplayScale())
            return parts->cablePicker.shownSocket();
    }

    const auto radius = parts->pressedFromTouch ? touchLiftedRadius / approximateDisplayScale() : mouseTapRadius;
    if (const auto lifted = cableDragNow() != nullptr ? cableDragNow()->cableWithMovingEnds() : std::nullopt)
    {
        const auto fromSource =
            socketAt (state.patch, lifted->from, v, position, radius, &parts->pluginFacts, moduleBoxes());
        const auto fromDestination =
            socketAt (state.patch, lifted->to, v, position, radius, &parts->pluginFacts, moduleBoxes());
        if (!fromSource.has_value() && !fromDestination.has_value())
            return std::nullopt;
        const bool sourceWins = fromSource.has_value() && (!fromDestination.has_value() ||
                                                           position.getDistanceFrom (screen (*fromSource)) <=
                                                               position.getDistanceFrom (screen (*fromDestination)));
        if (cableDragNow()->holdEnd (sourceWins ? lifted->from : lifted->to))
        {
            parts->cableLayerState.forgetImage();
            repaint();
        }
        return sourceWins ? fromSource : fromDestination;
    }

    auto found = socketAt (state.patch, cableDragSource(), v, position,
                           socketSearchRadius (parts->pressedFromTouch, true), &parts->pluginFacts, moduleBoxes());
    if (found.has_value() && !cableDragActive() && parts->userSettings.pointerTool == handTool &&
        !parts->temporarySelectionTool)
        if (const auto* owner = findModule (state.patch, found->module))
            if (kindTraits (owner->kind).cornerResized && !owner->minimized &&
                isOnResizeSquare (*owner, facePoint (*owner, position), &parts->pluginFacts))
                return std::nullopt;
    return found;
}

void PatchCanvas::updateHoverCablePicker()
{
    const bool hoverPicker = parts->cablePicker.isOpen() && parts->cablePicker.openedByDrag();
    const auto& hovered = hoveredSocketEndpoint();
    if (hoverPicker && hovered.has_value() && sameSocket (parts->cablePicker.shownSocket(), *hovered))
        return;
    if (hovered.has_value() && parts->cablePicker.open (*hovered, true))
        return;
    if (hoverPicker)
        closeCablePicker();
}
} // namespace tessivane
