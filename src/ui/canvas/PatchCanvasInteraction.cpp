/*
 * Ends running interactions in one sweep and answers questions that pointer handling depends on:
 * which socket lies under the pointer, and whether a remembered connection still exists. The reset
 * goes through the separate gesture holders one after another, and closes the document's gesture
 * only after the layout and control gestures have let go.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "catalogue/KindTraits.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

namespace tessivane
{

namespace
{
// Pick radii in pixels for mouse and touch; the resize square further down is measured in the
// panel's own units.
constexpr float mousePickRadius = 12.0f;
constexpr float touchPickRadius = 22.0f;
constexpr float resizeSquare = 20.0f;
} // namespace

void PatchCanvas::resetInteractionState (InteractionKept kept)
{
    // Read before the fields are cleared, since afterwards nothing would tell whether a mark has
    // to be erased.
    const bool marked = parts->pressedControl >= 0 || parts->hoveredModule >= 0;
    parts->pressedControl = -1;
    if (marked)
        repaint();

    // The gesture a press recorded ends here: nothing a later drag or release could carry on is left.
    parts->armedNote.reset();
    // Pads held down go on sounding when the caller keeps control gestures; otherwise each one is
    // released and switched off.
    if (!kept.controlGestures)
    {
        parts->playPadsOff (parts->padsHeld.releaseAll());
    }
    parts->touches.dropDeferredPress();
    parts->touches.dropSocketHold();
    parts->pendingPress->armMove (false);
    parts->modulePress.raiseAllowed = false;
    dropLayoutGesture(); // its undo step closes below
    endRubberBand();
    dropViewMove();
    parts->modulePress.module = 0;
    parts->modulePress.cable.reset();
    cancelFace();
    if (parts->gestures.find<ControlDrag>() != nullptr)
        parts->gestures.cancel();
    parts->pendingPress->holdReadout (-1);
    cancelClick();
    parts->hoveredModule = -1;
    closeWheelGesture();
    // Has to follow the drops above, so that whatever they still change falls within the gesture
    // being closed.
    document.endGesture();

    cancelCableDrag (kept.picker);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

std::optional<Endpoint> PatchCanvas::socketUnderPointer (juce::Point<float> position) const
{
    // A finger needs the same reach on screen at any scale, so the radius is divided by it: at
    // scale 0.5, 22 becomes 44. The floor of 0.05 limits the radius to 440 and prevents a division
    // by zero.
    const auto radius =
        parts->pressedFromTouch
            ? touchPickRadius /
                  std::max (juce::Component::getApproximateScaleFactorForComponent (const_cast<PatchCanvas*> (this)),
                            0.05f)
            : mousePickRadius;
    const auto found =
        socketAt (state.patch, std::nullopt, view(), position, radius, &parts->pluginFacts, moduleBoxes());
    if (!found.has_value() || cableDragActive() || parts->userSettings.pointerTool != handTool ||
        parts->temporarySelectionTool)
        return found;

    // The resize square of a resizable panel wins over a socket beneath it.
    const auto* module = findModule (state.patch, found->module);
    if (module == nullptr || module->minimized || !kindTraits (module->kind).cornerResized)
        return found;
    const auto v = view();
    // Undoes offset, zoom, module position and face scale in turn. With offset 10, zoom 2, module
    // x 20 and face scale 1, pointer x 110 gives 50 - 20 = 30.
    const auto face =
        ((position - v.offset) / v.zoom - juce::Point<float> (module->x, module->y)) / faceScale (module->kind);
    const auto corner = resizeHandlePosition (*module, &parts->pluginFacts);
    // The far edges are excluded: a corner at 180 takes 180 up to, but not including, 200.
    const bool onSquare = face.x >= corner.x && face.x < corner.x + resizeSquare && face.y >= corner.y &&
                          face.y < corner.y + resizeSquare;
    return onSquare ? std::nullopt : found;
}

// Reports whether a connection remembered from before a patch change is gone. One that was never
// valid cannot be lost.
bool PatchCanvas::connectionWasLost (const std::vector<Module>& oldModules, const std::vector<Module>& newModules,
                                     const std::vector<Cable>& newCables, const RememberedConnection& connection)
{
    if (!connection.valid)
        return false;
    const auto find = [] (const std::vector<Module>& modules, int id) -> const Module*
    {
        const auto found = std::find_if (modules.begin(), modules.end(), [id] (const Module& m) { return m.id == id; });
        return found != modules.end() ? &*found : nullptr;
    };
    for (const auto id : {connection.from.module, connection.to.module})
    {
        const auto* before = find (oldModules, id);
        const auto* after = find (newModules, id);
        // A different token under the same id means another module took its place, so the
        // connection counts as lost even if an identical cable exists.
        if (before == nullptr || after == nullptr || before->instanceToken != after->instanceToken)
            return true;
    }
    const Cable remembered{connection.from, connection.to, connection.feedback};
    return std::find (newCables.begin(), newCables.end(), remembered) == newCables.end();
}

void PatchCanvas::expireUnlockMarks()
{
    const auto time = now();
    if (parts->model.expireUnlockMarks (state.patch, time))
    {
        // The panels' cached pictures still show the padlocks.
        parts->renderer.moduleImages().clear();
        repaint();
    }
}
} // namespace tessivane
