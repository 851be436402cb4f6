#include "ui/canvas/PatchCanvas.h"

#include "catalogue/KindTraits.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

namespace tessivane
{

namespace
{
constexpr float mousePickRadius = 12.0f;
constexpr float touchPickRadius = 22.0f;
constexpr float resizeSquare = 20.0f;
} // namespace

void PatchCanvas::resetInteractionState (InteractionKept kept)
{
    const bool marked = pressedControl >= 0 || hoveredModule >= 0;
    pressedControl = -1;
    if (marked)
        repaint();

    // The gesture a press recorded ends here: nothing a later drag or release could carry on is left.
    armedNote.reset();
    if (!kept.controlGestures)
    {
        playPadsOff (padsHeld.releaseAll());
    }
    touches.dropDeferredPress();
    touches.dropSocketHold();
    pendingPress->armMove (false);
    modulePress.raiseAllowed = false;
    dropLayoutGesture(); // its undo step closes below
    endRubberBand();
    dropViewMove();
    modulePress.module = 0;
    modulePress.cable.reset();
    cancelFace();
    if (gestures.find<ControlDrag>() != nullptr)
        gestures.cancel();
    pendingPress->holdReadout (-1);
    cancelClick();
    hoveredModule = -1;
    closeWheelGesture();
    document.endGesture();

    cancelCableDrag (kept.picker);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

std::optional<Endpoint> PatchCanvas::socketUnderPointer (juce::Point<float> position) const
{
    const auto radius =
        pressedFromTouch
            ? touchPickRadius /
                  std::max (juce::Component::getApproximateScaleFactorForComponent (const_cast<PatchCanvas*> (this)),
                            0.05f)
            : mousePickRadius;
    const auto found = socketAt (state.patch, std::nullopt, view(), position, radius, &pluginFacts, moduleBoxes());
    if (!found.has_value() || cableDragActive() || userSettings.pointerTool != handTool || temporarySelectionTool)
        return found;

    // The resize square of a resizable panel wins over a socket beneath it.
    const auto* module = findModule (state.patch, found->module);
    if (module == nullptr || module->minimized || !kindTraits (module->kind).cornerResized)
        return found;
    const auto v = view();
    const auto face =
        ((position - v.offset) / v.zoom - juce::Point<float> (module->x, module->y)) / faceScale (module->kind);
    const auto corner = resizeHandlePosition (*module, &pluginFacts);
    const bool onSquare = face.x >= corner.x && face.x < corner.x + resizeSquare && face.y >= corner.y &&
                          face.y < corner.y + resizeSquare;
    return onSquare ? std::nullopt : found;
}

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
        if (before == nullptr || after == nullptr || before->instanceToken != after->instanceToken)
            return true;
    }
    const Cable remembered{connection.from, connection.to, connection.feedback};
    return std::find (newCables.begin(), newCables.end(), remembered) == newCables.end();
}

void PatchCanvas::expireUnlockMarks()
{
    const auto time = now();
    if (model.expireUnlockMarks (state.patch, time))
    {
        // The panels' cached pictures still show the padlocks.
        renderer.moduleImages().clear();
        repaint();
    }
}
} // namespace tessivane
