#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

#include <span>

// The second click of a double click: focus the view on a module, put a control or a display element
// back to its default, edit a group's title, or open the module picker on empty space. Whatever a
// single click operates (header buttons, lock marks, sockets, cables, expansion cells) gets nothing more.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
constexpr float headerHeight = 37.0f;
constexpr float headerButtonsReach = 94.0f;
constexpr float handleReach = 14.0f;

FaceDoubleClick faceDoubleClickAt (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins)
{
    const auto rule = faceRows()[module.kind].pointer.doubleClick;
    return rule != nullptr ? rule ({module, local, FacePass::face, plugins}) : FaceDoubleClick{};
}
} // namespace

bool PatchCanvas::isSingleClickTarget (const Module& module, juce::Point<float> local) const
{
    const auto width = moduleDisplaySize (module, &parts->pluginFacts).width;
    if (isOnLockMark (module, local))
        return true;
    if (local.y >= 0.0f && local.y < headerHeight && moveHandleBounds (module, width).contains (local))
        return true;
    if (faceDoubleClickAt (module, local, &parts->pluginFacts).singleClickOnly)
        return true;
    return faceRows()[module.kind].panel.form == FacePanel::Form::notes && textSizeButtonAt (module, local) >= 0;
}

void PatchCanvas::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag())
        return;
    if (parts->armedNote.has_value())
    {
        parts->armedNote.reset();
        repaint();
    }
    const bool touch = event.source.isTouch();
    if (isValueEntryOpen() || (touch && (parts->touches.liftWasNoTap() || event.mouseWasDraggedSinceMouseDown())))
        return;

    const auto position = event.position;
    const auto* module = findModule (state.patch, moduleIdAt (position));
    const auto local = module != nullptr ? facePoint (*module, position) : juce::Point<float>();
    if (module != nullptr && isSingleClickTarget (*module, local))
        return;

    const ScopedUpdateBatch batch (document);
    const auto mods = PressModifiers::of (event);
    const bool spaceHeld = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey);
    const bool socketUnder = socketUnderPointer (position).has_value();
    const auto v = view();
    const auto canvasPoint = (position - v.offset) / v.zoom;

    // Focus on a module: its title strip, or a part of its face with nothing to operate.
    if (!pinchRunning() && module != nullptr && !mods.command && !event.mods.isCtrlDown() && !mods.context &&
        !mods.middle && !spaceHeld && !event.mouseWasDraggedSinceMouseDown() && !cableDragActive() &&
        cableAt (position) < 0)
    {
        const auto width = moduleDisplaySize (*module, &parts->pluginFacts).width;
        const auto kind = module->kind;
        const bool header = local.y >= 0.0f && local.y < headerHeight && local.x >= 0.0f &&
                            local.x < width - headerButtonsReach && !padNoteButtonBoundsForKind (kind).contains (local);
        // A panel sized by its corner keeps the corner for the resize; a face part with a reset of its
        // own keeps the double click for it.
        const bool onCorner =
            faceRows()[kind].pointer.resizedToOwnSize && isOnResizeSquare (*module, local, &parts->pluginFacts);
        const bool body = local.y >= headerHeight && !socketUnder && controlAt (*module, position) < 0 &&
                          !panelElementAt (position).has_value() && !onCorner &&
                          !faceDoubleClickAt (*module, local, &parts->pluginFacts).facePart;
        if (header || body)
        {
            parts->touches.dropDeferredPress();
            parts->pendingPress->holdSelectionTouch (0);
            parts->touches.takeHold();
            if (parts->gestures.find<ModuleMove>() != nullptr)
                parts->gestures.cancel(); // closes its undo step
            parts->pendingPress->armMove (false);
            if (viewPanRunning())
                parts->gestures.drop();
            parts->modulePress.module = 0;
            clearInsertionPlan();
            setMouseCursor (juce::MouseCursor::NormalCursor);
            toggleModuleFocus (module->id);
            return;
        }
    }
    if (touch && !event.mods.isCtrlDown() && !mods.context &&
        (parts->userSettings.pointerTool != zoomTool || parts->temporarySelectionTool))
    {
        if (isEmptyBackgroundAt (position))
        {
            parts->touches.dropDeferredPress();
            parts->touches.takeHold();
            endRubberBand();
            showAddPicker (canvasPoint);
            return;
        }
        if (effectivePointerTool() == selectionTool)
            return;
    }
    const auto tool = effectivePointerTool();
    if (mods.command || event.mods.isCtrlDown() || mods.context || (tool != handTool && module == nullptr) ||
        socketUnder || cableAt (position) >= 0)
        return;
    if (module == nullptr)
    {
        if (const auto groupId = groupAt (position); groupId != 0)
            openGroupTitleEditor (groupId);
        else
            showAddPicker (canvasPoint);
        return;
    }
    // A value readout took the first click; a second one changes nothing more.
    if (module->minimized || valueReadoutAt (*module, event.mods.isShiftDown(), position) >= 0 ||
        expansionCellAt (module->kind, expansionCount (*module), local) >= 0)
        return;
    if (resetDisplayElement (event, *module, local))
        return;

    // A control goes back to its default in one undo step; a selector's scale label keeps its position.
    if (const auto control = controlAt (*module, position);
        control >= 0 && !isSwitchControl (module->kind, control) && dialPositionAt (module->kind, control, local) < 0)
    {
        document.setParameter (module->id, control, definitionOf (*module).parameters[(size_t)control].defaultValue);
        syncCanvasState();
        repaint();
    }
}

bool PatchCanvas::resetDisplayElement (const juce::MouseEvent& event, const Module& module, juce::Point<float> local)
{
    // The face gesture the second press started may take the double click itself.
    if (auto* face = runningFaceGesture();
        face != nullptr && face->pressedModule() == module.id && face->doubleClick (facePointerOf (event)))
        return true;
    const auto kind = module.kind;
    const auto reset = [&] (std::span<const std::pair<int, float>> values, bool keepGesture)
    {
        document.beginGesture();
        for (const auto& [index, value] : values)
            document.setParameter (module.id, index, value);
        if (!keepGesture)
            document.endGesture();
        syncCanvasState();
        repaint();
        return true;
    };
    if (kindTraits (kind).envelopeStages && !module.bypassed && displayBoundsForKind (kind, 2, 4).contains (local) &&
        envelopePointAt (module, local, handleReach).handle < 0)
    {
        if (const auto stage = envelopeStageAt (module, local); stage >= 0)
        {
            closeWheelGesture();
            const std::pair<int, float> stageDefault[] = {{stage, 0.0f}};
            reset (stageDefault, runningFaceGesture() != nullptr);
            showValueHint (module.id, stage);
        }
        return true;
    }
    if (const auto face = faceDoubleClickAt (module, local, &parts->pluginFacts); face.resets > 0)
        return reset (std::span (face.values).first ((size_t)face.resets), false);
    return false;
}
} // namespace tessivane
