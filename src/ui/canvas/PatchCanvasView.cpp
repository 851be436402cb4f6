/*
 * Keeps the canvas's view, its pan and zoom, in step with the document, and computes views that
 * fit a patch or a single module. The document holds the view; the canvas reads a copy that
 * syncCanvasState refreshes, so a change is written to the document first and copied back before
 * the repaint. The pointer tool and render quality are also switched here, along with the cursor,
 * timer and caches that depend on them.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "ui/canvasrender/ZoomCursor.h"

#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <cmath>

namespace tessivane
{

namespace
{
bool hasArea (juce::Rectangle<float> r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}
} // namespace

void PatchCanvas::syncCanvasState()
{
    auto fresh = document.currentState();
    // The cables are pruned in the local copy, so the canvas stops seeing them while the document
    // keeps them.
    removeCablesToAbsentInputs (fresh, &parts->pluginFacts);
    parts->model.takeCopy (std::move (fresh));
}

void PatchCanvas::setZoom (float zoom, juce::Point<float> anchor)
{
    // An empty result means there is no new view to show, so neither the document nor the screen
    // is touched.
    if (const auto zoomed = ViewController::zoomedAbout (shownView(), zoom, anchor))
        showView (*zoomed);
}

void PatchCanvas::setZoomAroundCentre (float factor)
{
    setZoom (state.zoom * factor, {(float)getWidth() / 2.0f, (float)getHeight() / 2.0f});
}

View PatchCanvas::fitView (juce::Rectangle<float> bounds, float maximum) const
{
    return ViewController::fitting (bounds, maximum, viewRoom());
}

ViewRoom PatchCanvas::viewRoom() const noexcept
{
    return {(float)getWidth(), (float)getHeight(), parts->topInset};
}

View PatchCanvas::shownView() const noexcept
{
    return {state.panX, state.panY, state.zoom};
}

void PatchCanvas::showView (const View& shown)
{
    document.setViewTransform (true, {shown.x, shown.y}, shown.zoom);
    // shownView reads the canvas's copy, so without this step the next zoom would start from the
    // old view.
    syncCanvasState();
    repaint();
}

void PatchCanvas::zoomToFitPatch (bool notifyEdit)
{
    // Measures the document's current state rather than the canvas's copy, and leaves that copy
    // unrefreshed.
    const auto current = document.currentState();
    juce::Rectangle<float> bounds;
    const auto add = [&bounds] (juce::Rectangle<float> r)
    {
        // Areas without width or height are left out, and the first one with both starts the
        // bounds.
        if (hasArea (r))
            bounds = bounds.isEmpty() ? r : bounds.getUnion (r);
    };
    for (const auto& group : current.patch.groups)
        add ({group.x, group.y, group.width, group.height});
    for (const auto& module : current.patch.modules)
    {
        // Module sizes are in face units and need the face scale; group sizes are already in patch
        // units.
        const auto box = moduleDisplaySize (module, &parts->pluginFacts);
        const auto scale = faceScale (module.kind);
        add ({module.x, module.y, box.width * scale, box.height * scale});
    }

    // With nothing to fit, the view falls back to zoom 1 and a small offset.
    if (!hasArea (bounds))
    {
        document.setViewTransform (notifyEdit, {32.0f, 24.0f}, 1.0f);
        return;
    }
    const auto fitted = fitView (bounds, maximumFitZoom);
    document.setViewTransform (notifyEdit, {fitted.x, fitted.y}, fitted.zoom);
}

// Works out a view without applying it. It measures the guide's starter modules by their plain box
// size and allows zoom up to maximumZoom, where zoomToFitPatch stops at maximumFitZoom.
View PatchCanvas::starterPatchView() const
{
    juce::Rectangle<float> bounds;
    for (const auto& module : parts->guide.starterPatch().modules)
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
    // Refreshed before the lookup, so the panel and the view handed to toggleFocus come from the
    // same state.
    syncCanvasState();
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr)
        return;
    const auto box = moduleDisplaySize (*module, &parts->pluginFacts);
    const auto scale = faceScale (module->kind);
    const juce::Rectangle<float> panel (module->x, module->y, box.width * scale, box.height * scale);
    if (const auto next = parts->views.toggleFocus (moduleId, panel, shownView(), viewRoom()))
        showView (*next);
}

void PatchCanvas::setPointerTool (int tool)
{
    parts->userSettings.pointerTool = tool;
    // The cursor and the cable drag follow the tool in effect, which need not be the one just
    // stored.
    const auto effective = effectivePointerTool();
    cancelCableDrag (effective == zoomTool);
    parts->cableLayerState.hoverSocket (std::nullopt);
    setMouseCursor (effective == zoomTool        ? makeZoomToolCursor()
                    : effective == selectionTool ? juce::MouseCursor (juce::MouseCursor::CrosshairCursor)
                                                 : juce::MouseCursor (juce::MouseCursor::NormalCursor));
    repaint();
}

void PatchCanvas::setRenderQuality (int quality)
{
    if (quality == parts->userSettings.renderQuality)
        return;
    parts->userSettings.renderQuality = quality;
    parts->live.resetPassPace();
    startTimer (quality == 2 ? fastTimerIntervalMs : timerIntervalMs);
    // Images made at the former quality are dropped before the repaint, or they would be shown
    // again.
    parts->renderer.moduleImages().clear();
    parts->cableLayerState.forgetImage();
    parts->live.dropQualityCaches();
    repaint();
}
} // namespace tessivane
