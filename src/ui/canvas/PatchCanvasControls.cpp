/*
 * Feeds the control painter: updateControlInteraction() copies the press and pad drag of the
 * moment into its interaction record, and installControlInteraction() gives that record the
 * callbacks that ask the canvas, plus the document's pack registry.
 */
#include "catalogue/Kinds.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/faces/FaceRows.h"

namespace tessivane
{
void PatchCanvas::updateControlInteraction()
{
    auto& interaction = parts->controlPainter.interaction;
    interaction.pressedModule = movingModule();
    interaction.pressedControl = parts->pressedControl;
    // No hovered control is named: the controls pass lights the one under the pointer itself.
    interaction.hoveredModule = 0;
    interaction.hoveredControl = -1;

    // Cleared first, so a drag that has ended, or a face gesture without a held point, leaves no
    // pad marked.
    interaction.padDrag = {};
    if (const auto* face = runningFaceGesture())
        if (const auto held = face->heldPoint())
            interaction.padDrag = {true, face->pressedModule(), face->pressedToken(), *held};
}

void PatchCanvas::installControlInteraction()
{
    auto& interaction = parts->controlPainter.interaction;
    interaction.isLearning = [this] (std::int32_t module, int parameter)
    { return editorCommands().isMidiLearnTarget (module, parameter); };
    // Reads the stored mpeOffShown flag; only kinds whose face shows the MPE state can report
    // true.
    interaction.isMpeOff = [this] (const Module& module) {
        return faceRows()[module.kind].pointer.showsMpeState && parts->mpeOffShown;
    }; // the tick repaints when it changes
    interaction.displayFacts = [this] (const Module& module) { return displayCanvasFacts (module); };
    parts->controlPainter.packs = &document.packRegistry;
}
} // namespace tessivane
