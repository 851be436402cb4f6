#include "ui/canvas/CanvasRubberBandHost.h"
#include "ui/canvas/PatchCanvas.h"

#include "model/ModuleGeometry.h"

// The canvas's side of the selection rectangle (ui/canvas/RubberBand.h): the press that starts it, what
// it may do to the selection, and the canvas's questions about it.
namespace tessivane
{
void PatchCanvas::startRubberBand (const juce::MouseEvent& event, RubberBandStart how)
{
    const auto [fromModifier, menuOnClick] = how;
    cancelCableDrag (false);
    const auto v = view();
    RubberBand::Start start;
    start.canvasPoint = (event.position - v.offset) / v.zoom;
    start.selectionBefore = selection();
    if (event.mods.isShiftDown())
        start.base = selection();
    start.live = !pressedFromTouch;
    start.menuOnClick = menuOnClick;
    const auto& band = gestures.start (std::make_unique<RubberBand> (*bandHost, std::move (start)));
    runOrDeferSelection (
        [this, base = band.base(), keepSelection = fromModifier && menuOnClick]
        {
            model.setSelectedCable (-1);
            if (!keepSelection)
                model.setSelection (base);
            model.focusFirstSelected();
        });
    if (fromModifier)
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
    repaint();
}

const RubberBand* PatchCanvas::runningRubberBand() const noexcept
{
    return gestures.find<RubberBand>();
}

bool PatchCanvas::rubberBandRunning() const noexcept
{
    return runningRubberBand() != nullptr;
}

void PatchCanvas::endRubberBand() noexcept
{
    if (rubberBandRunning())
        gestures.drop();
}

bool PatchCanvas::cancelRubberBand()
{
    if (!rubberBandRunning())
        return false;
    gestures.cancel();
    return true;
}

//==============================================================================
juce::Point<float> PatchCanvas::BandHost::canvasPointOf (juce::Point<float> position) const
{
    const auto v = canvas.view();
    return (position - v.offset) / v.zoom;
}

std::set<int> PatchCanvas::BandHost::modulesOverlapping (juce::Rectangle<float> area) const
{
    std::set<int> found;
    for (const auto& module : canvas.state.patch.modules)
    {
        const auto size = moduleDisplaySize (module, &canvas.pluginFacts);
        const auto s = faceScale (module.kind);
        const auto overlap = area.getIntersection ({module.x, module.y, size.width * s, size.height * s});
        if (overlap.getWidth() > 0.0f && overlap.getHeight() > 0.0f)
            found.insert (module.id);
    }
    return found;
}

void PatchCanvas::BandHost::select (std::set<int> modules)
{
    canvas.model.setSelection (std::move (modules));
    canvas.model.focusFirstSelected();
}

void PatchCanvas::BandHost::repaintBand()
{
    canvas.repaint();
}

void PatchCanvas::BandHost::bandReleased (bool menuClick, juce::Point<float> bandStart)
{
    if (menuClick)
    {
        canvas.showBackgroundMenu (bandStart);
        return;
    }
    if (!canvas.selection().empty())
        canvas.showSelectionStatus();
    canvas.setMouseCursor (juce::MouseCursor::NormalCursor);
}

void PatchCanvas::BandHost::bandCancelled()
{
    canvas.setMouseCursor (juce::MouseCursor::NormalCursor);
    canvas.repaint();
}
} // namespace tessivane
