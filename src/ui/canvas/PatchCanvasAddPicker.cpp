#include "ui/canvas/CanvasAddPicker.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/ViewReveal.h"

// The add-module call-out: opened at a point of the patch, it adds the chosen kind there (wired to its
// neighbours unless the cables are locked or Alt is held) and selects it alone.
namespace tessivane
{
void PatchCanvas::setAddPicker (std::unique_ptr<CanvasAddPicker> picker)
{
    parts->addPicker = std::move (picker);
}

void PatchCanvas::showAddPicker (juce::Point<float> patchPoint)
{
    dismissTransientOverlays();
    if (rubberBandRunning())
    {
        endRubberBand();
        repaint();
    }

    juce::Component::SafePointer<PatchCanvas> self (this);
    auto choose = [self, patchPoint] (Kind kind)
    {
        if (self != nullptr)
            self->addPickedModule (kind, patchPoint);
    };
    if (parts->addPicker == nullptr)
        return;
    const auto current = view();
    const juce::Point<int> target (juce::roundToInt (patchPoint.x * current.zoom + current.offset.x),
                                   juce::roundToInt (patchPoint.y * current.zoom + current.offset.y));
    parts->addPicker->show (*this, target, std::move (choose),
                            static_cast<PatchLabelStyle> (parts->userSettings.patchLabelStyle));
}

void PatchCanvas::addPickedModule (Kind kind, juce::Point<float> patchPoint)
{
    const bool autoPatch = !cablesLocked() && !parts->currentModifiers().isAltDown();
    const int id = document.add (kind, patchPoint, std::nullopt, false, 0, autoPatch);
    endRubberBand();
    parts->lastAddedModule = id;
    parts->model.setSelection (id >= 1 ? std::set<int>{id} : std::set<int>{});
    syncCanvasState();
    // The placement stays; the view follows where the module would lie hidden.
    if (const auto revealing = viewRevealingModule (state.patch, id, &parts->pluginFacts, shownView(), viewRoom()))
        showView (*revealing);
    repaint();
}
} // namespace tessivane
