/*
 * Computes and applies the pan and zoom of the canvas. The document holds the view: setZoom and
 * toggleModuleFocus write it there and then call syncCanvasState to copy it back before
 * repainting, whereas zoomToFitPatch only writes it. Fitting a patch and fitting the starter patch
 * share fitView, and focusing a module remembers the earlier view so that a second call can return
 * to it. Pointer tool, render quality and the start of a pan are also set here.
 */
#include "canvas/PatchCanvas.h"

#include "canvas/render/ZoomCursor.h"

#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <cmath>

namespace tessivane
{

namespace
{
constexpr float fitMargin = 64.0f;   // kept free around a fitted patch, in pixels
constexpr float focusMargin = 24.0f; // around a focused module, in pixels

bool hasArea (juce::Rectangle<float> r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

// Compared exactly, so even the smallest pan or zoom in between counts as a different view.
bool sameView (const DocumentState& state, const View& view) noexcept
{
    return state.panX == view.x && state.panY == view.y && state.zoom == view.zoom;
}
} // namespace

void PatchCanvas::syncCanvasState()
{
    auto fresh = document.currentState();
    // Cables are removed from the local copy before it becomes the canvas state, so the canvas
    // never works with them. The generation rises on each sync, even if nothing changed.
    removeCablesToAbsentInputs (fresh, &pluginFacts);
    state = std::move (fresh);
    ++stateGeneration;
}

void PatchCanvas::setZoom (float zoom, juce::Point<float> anchor)
{
    // The current zoom is a divisor below, so zero or NaN must stop here.
    if (!std::isfinite (zoom) || !(state.zoom > 0.0f))
        return;
    const auto z = juce::jlimit (minimumZoom, maximumZoom, zoom);
    // Keeps the patch point under the anchor in place. Anchor 300, offset 100 and zoom 1 to 2 give
    // offset -100; patch point 200 stays at 300. Using the limited zoom keeps this true at the
    // ends of the range.
    const auto offset = anchor - (anchor - view().offset) * (z / state.zoom);
    document.setViewTransform (true, offset, z);
    syncCanvasState();
    repaint();
}

void PatchCanvas::setZoomAroundCentre (float factor)
{
    setZoom (state.zoom * factor, {(float)getWidth() / 2.0f, (float)getHeight() / 2.0f});
}

// The bounds must have an area, since both sizes are divisors. The margin is the total of both
// sides: a canvas 1064 wide and bounds 500 wide allow zoom 2. If the canvas is smaller than the
// margin, the negative ratio is raised to minimumZoom. The result is centred below the top inset.
View PatchCanvas::fitView (juce::Rectangle<float> bounds, float maximum) const
{
    const auto availableWidth = (float)getWidth();
    const auto availableHeight = (float)std::max (getHeight() - topInset, 0);
    const auto zoom = juce::jlimit (minimumZoom, maximum,
                                    std::min ((availableWidth - fitMargin) / bounds.getWidth(),
                                              (availableHeight - fitMargin) / bounds.getHeight()));
    const auto centre = bounds.getCentre();
    return {availableWidth / 2.0f - zoom * centre.x, (float)topInset + availableHeight / 2.0f - zoom * centre.y, zoom};
}

void PatchCanvas::zoomToFitPatch (bool notifyEdit)
{
    const auto current = document.currentState();
    juce::Rectangle<float> bounds;
    const auto add = [&bounds] (juce::Rectangle<float> r)
    {
        if (hasArea (r))
            bounds = bounds.isEmpty() ? r : bounds.getUnion (r);
    };
    for (const auto& group : current.patch.groups)
        add ({group.x, group.y, group.width, group.height});
    for (const auto& module : current.patch.modules)
    {
        const auto box = moduleDisplaySize (module, &pluginFacts);
        const auto scale = faceScale (module.kind);
        add ({module.x, module.y, box.width * scale, box.height * scale});
    }

    // Without any box of positive size there is nothing to fit, so a fixed view at zoom 1 is used
    // and fitView is not reached.
    if (!hasArea (bounds))
    {
        document.setViewTransform (notifyEdit, {32.0f, 24.0f}, 1.0f);
        return;
    }
    const auto fitted = fitView (bounds, maximumFitZoom);
    document.setViewTransform (notifyEdit, {fitted.x, fitted.y}, fitted.zoom);
}

// Only returns the view and leaves the document alone. Sizes come from moduleBoxSize, without
// plugin facts, and the zoom may go up to maximumZoom instead of maximumFitZoom.
View PatchCanvas::starterPatchView() const
{
    juce::Rectangle<float> bounds;
    for (const auto& module : starterPatch.modules)
    {
        const auto box = moduleBoxSize (module);
        const auto scale = faceScale (module.kind);
        const juce::Rectangle<float> r (module.x, module.y, box.width * scale, box.height * scale);
        if (hasArea (r))
            bounds = bounds.isEmpty() ? r : bounds.getUnion (r);
    }
    if (!hasArea (bounds))
        return {32.0f, 24.0f, 1.0f};
    return fitView (bounds, maximumZoom);
}

void PatchCanvas::toggleModuleFocus (int moduleId)
{
    syncCanvasState();
    // Points into state.patch, which the next sync replaces, so the module must not be read after
    // that.
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr)
        return;

    const auto visibleWidth = std::max ((float)getWidth() - 2.0f * focusMargin, 0.0f);
    const auto visibleHeight = std::max ((float)std::max (getHeight() - topInset, 0) - 2.0f * focusMargin, 0.0f);
    if (!(visibleWidth > 0.0f) || !(visibleHeight > 0.0f))
        return;

    const auto box = moduleDisplaySize (*module, &pluginFacts);
    const auto scale = faceScale (module->kind);
    const auto w = box.width * scale;
    const auto h = box.height * scale;
    const View current{state.panX, state.panY, state.zoom};

    // If the last focused view still stands, the same module restores the saved view, while
    // another module keeps it, so going from A to B and pressing B again returns to the view
    // before A. If the view has changed since, the current one is saved instead.
    if (savedView.has_value() && sameView (state, zoomedView))
    {
        if (moduleId == zoomedModuleId)
        {
            document.setViewTransform (true, {savedView->x, savedView->y}, savedView->zoom);
            savedView.reset();
            zoomedModuleId = 0;
            syncCanvasState();
            repaint();
            return;
        }
    }
    else
        savedView = current;

    const auto zoom = juce::jlimit (minimumZoom, maximumZoom, std::min (visibleWidth / w, visibleHeight / h));
    const View focused{visibleWidth / 2.0f + focusMargin - zoom * (module->x + w / 2.0f),
                       visibleHeight / 2.0f + (float)topInset + focusMargin - zoom * (module->y + h / 2.0f), zoom};
    zoomedModuleId = moduleId;
    zoomedView = focused;
    document.setViewTransform (true, {focused.x, focused.y}, focused.zoom);
    syncCanvasState();
    repaint();
}

void PatchCanvas::setPointerTool (int tool)
{
    pointerTool = tool;
    // Cable handling and cursor follow the effective tool, not the value just stored.
    const auto effective = effectivePointerTool();
    cancelCableDrag (effective == zoomTool);
    hoveredDropSocket.reset();
    setMouseCursor (effective == zoomTool        ? makeZoomToolCursor()
                    : effective == selectionTool ? juce::MouseCursor (juce::MouseCursor::CrosshairCursor)
                                                 : juce::MouseCursor (juce::MouseCursor::NormalCursor));
    repaint();
}

void PatchCanvas::setRenderQuality (int quality)
{
    if (quality == renderQuality)
        return;
    renderQuality = quality;
    lastAnimationPassMs = 0.0;
    startTimer (quality == 2 ? fastTimerIntervalMs : timerIntervalMs);
    // The stored images are dropped together, so that nothing drawn at the former quality is shown
    // again.
    renderer.moduleImages().clear();
    cableLayerImage = {};
    displayImage = {};
    visualizerScratch = {};
    repaint();
}

void PatchCanvas::beginViewPan()
{
    viewPanActive = true;
    // Recorded at the start, because view().offset changes as soon as the pan moves the canvas.
    viewOffsetAtPress = view().offset;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}
} // namespace tessivane
