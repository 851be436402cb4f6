/*
 * Starts, ends and answers for the selection rectangle. A press fills a RubberBand::Start and
 * hands the band to the canvas's gesture holder, where the later queries look it up instead of
 * keeping a flag of their own. BandHost is the way back: it turns pointer positions into canvas
 * units, finds the modules under an area and writes the selection to the model.
 */
#include "ui/canvas/CanvasRubberBandHost.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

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
    // From pointer position to canvas units: with offset (10, 20) and zoom 2, a press at (410,
    // 220) lies at (200, 100).
    start.canvasPoint = (event.position - v.offset) / v.zoom;
    start.selectionBefore = selection();
    // With Shift the band starts from the present selection. Without it the base stays empty, so
    // the step below clears the selection.
    if (event.mods.isShiftDown())
        start.base = selection();
    start.live = !parts->pressedFromTouch;
    start.menuOnClick = menuOnClick;
    const auto& band = parts->gestures.start (std::make_unique<RubberBand> (*parts->bandHost, std::move (start)));
    // This may run later, so the base is captured as a copy, read from the band because start was
    // moved into it. A modifier press that can still end as a menu click leaves the selection
    // alone.
    runOrDeferSelection (
        [this, base = band.base(), keepSelection = fromModifier && menuOnClick]
        {
            parts->model.setSelectedCable (-1);
            if (!keepSelection)
                parts->model.setSelection (base);
            parts->model.focusFirstSelected();
        });
    if (fromModifier)
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
    repaint();
}

const RubberBand* PatchCanvas::runningRubberBand() const noexcept
{
    return parts->gestures.find<RubberBand>();
}

bool PatchCanvas::rubberBandRunning() const noexcept
{
    return runningRubberBand() != nullptr;
}

void PatchCanvas::endRubberBand() noexcept
{
    // drop() names no gesture type, so the check keeps a running gesture of another kind from
    // being ended here.
    if (rubberBandRunning())
        parts->gestures.drop();
}

bool PatchCanvas::cancelRubberBand()
{
    if (!rubberBandRunning())
        return false;
    parts->gestures.cancel();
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
        const auto size = moduleDisplaySize (module, &canvas.parts->pluginFacts);
        const auto s = faceScale (module.kind);
        // The overlap needs both width and height: a band that ends at x 100 does not find a
        // module that begins at x 100.
        const auto overlap = area.getIntersection ({module.x, module.y, size.width * s, size.height * s});
        if (overlap.getWidth() > 0.0f && overlap.getHeight() > 0.0f)
            found.insert (module.id);
    }
    return found;
}

void PatchCanvas::BandHost::select (std::set<int> modules)
{
    canvas.parts->model.setSelection (std::move (modules));
    canvas.parts->model.focusFirstSelected();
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
