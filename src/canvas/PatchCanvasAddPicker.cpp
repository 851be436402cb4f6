#include "canvas/PatchCanvas.h"

#include "browser/ModuleBrowser.h"

// The add-module call-out: opened at a point of the patch, it adds the chosen kind there (wired to its
// neighbours unless the cables are locked or Alt is held) and selects it alone.
namespace tessivane
{
void PatchCanvas::showAddPicker (juce::Point<float> patchPoint)
{
    juce::Component::SafePointer<PatchCanvas> self (this);
    auto choose = [self, patchPoint] (Kind kind)
    {
        if (self == nullptr)
            return;
        const bool autoPatch = !self->cablesLocked && !juce::ModifierKeys::getCurrentModifiersRealtime().isAltDown();
        const int id = self->document.add (kind, patchPoint, std::nullopt, false, 0, autoPatch);
        self->selection.clear();
        if (id >= 1)
            self->selection.insert (id);
        self->syncCanvasState();
        self->repaint();
    };
    if (!isShowing())
        return;
    const auto current = view();
    const juce::Point<int> target (juce::roundToInt (patchPoint.x * current.zoom + current.offset.x),
                                   juce::roundToInt (patchPoint.y * current.zoom + current.offset.y));
    ModuleBrowser::showPicker (*this, target, std::move (choose), static_cast<PatchLabelStyle> (patchLabelStyle));
}
} // namespace tessivane
