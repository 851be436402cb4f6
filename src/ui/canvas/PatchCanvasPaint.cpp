#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/RepaintGroups.h"

#include "catalogue/KindTraits.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "ui/displays/DisplayKinds.h"
#include "ui/faces/FaceRows.h"

#include <limits>
#include <utility>

namespace tessivane
{

CanvasPaintState PatchCanvas::makePaintState()
{
    // The cable records and module covers are read through spans: lay out first, so the pass's own
    // call finds nothing to do and the spans stay valid.
    layoutCables (false);

    CanvasPaintState paintState;
    paintState.patch = &state.patch;
    paintState.selection = &parts->model.selection();
    paintState.view = view();
    paintState.width = getWidth();
    paintState.height = getHeight();
    paintState.lookAndFeel = &getLookAndFeel();
    paintState.plugins = &parts->pluginFacts;
    paintState.preview = &preview;
    paintState.displays = &displayPainters();
    paintState.displayStates = &parts->live.displayStates();
    updateControlInteraction();
    paintState.hooks = &parts->controlPainter;

    paintState.selectionTool = effectivePointerTool() == selectionTool;
    paintState.hoveredModule = std::max (parts->hoveredModule, 0);
    // The modules an interaction is changing under the pointer are painted directly, not from their
    // images: the pressed one, the one whose button flashes, the one whose value shows a readout, and
    // the one of a still valid armed value gesture.
    paintState.pressedModule = movingModule();
    paintState.resetFlashModule = parts->resetFlash.module;
    paintState.markedControlModule = parts->flashedParameter.module;
    paintState.armedGestureModule = armedGestureModule();
    paintState.reveals = &parts->unlockReveals;
    for (size_t slot = 0; slot < state.snapshots.size(); ++slot)
        if (state.snapshots[slot] != nullptr)
            paintState.usedSnapshotSlots |= std::uint64_t{1} << slot;
    paintState.snapshotNames = state.snapshotNames.data();
    paintState.snapshotMorphWeights = parts->snapshotMorphView.weights();
    paintState.canOpenSnapshots = editorCommands().canShowSnapshots();

    paintState.labelStyle = (PatchLabelStyle)juce::jlimit (0, 2, parts->userSettings.patchLabelStyle);
    paintState.renderQuality = parts->userSettings.renderQuality;
    paintState.cables = {parts->userSettings.cableStyle.thickness, parts->userSettings.cableStyle.opacity,
                         parts->userSettings.cableStyle.slack};
    paintState.now = now();
    paintState.live = &parts->live.paintSource();
    const auto& intake = parts->live.intake();
    // Live while the engine's data is current, not only in the frame of a fresh copy: a paint between
    // two copies (a tick that found no new block, a hover, a tooltip) would otherwise render every
    // animated panel it meets as a still one, and the next live frame render it back. Live too while
    // the meters still fall after the data stopped (a host that no longer calls the processor): a
    // still panel's image would keep their last level.
    paintState.liveTick = intake.tick.freshCopy || intake.liveDataCurrent || parts->live.settling();
    paintState.liveDataCurrent = intake.liveDataCurrent;
    paintState.transportRunning = intake.transportRunning;
    paintState.sampleRate = intake.sampleRate;

    paintState.moduleCovers = parts->cableLayerState.layout().moduleOccluders;
    paintState.cableRecords = parts->cableLayerState.layout().cableGeometries;
    paintState.editorAreas = {parts->hostViews.overlayRegion().begin(), parts->hostViews.overlayRegion().end()};

    parts->ghostPaint.suggestionCardShown = parts->guide.wiringCard().isVisible();
    parts->ghostPaint.suggestionPreviewShown = parts->guide.previewShown();
    parts->ghostPaint.suggestionPreview = parts->guide.offersStarterPatch() ? &parts->guide.starterPatch() : nullptr;
    if (parts->ghostPaint.suggestedCables != parts->guide.suggestedCables())
        parts->ghostPaint.suggestedCables = parts->guide.suggestedCables();
    parts->ghostPaint.topInset = (float)parts->topInset;
    parts->ghostPaint.cardTop =
        parts->guide.wiringCard().isVisible() ? (float)parts->guide.wiringCard().getY() : (float)getHeight();
    parts->ghostPaint.savedGroup = nullptr;
    parts->ghostPaint.savedGroupCables = {};
    if (const auto& read = parts->drop.savedGroup(); read.has_value() && parts->drop.savedGroupPath().isNotEmpty())
    {
        parts->ghostPaint.savedGroup = &read->patch;
        parts->ghostPaint.savedGroupCables = read->cables;
        parts->ghostPaint.savedGroupBounds = read->bounds;
        parts->ghostPaint.savedGroupOffset = savedGroupPreviewOffset();
    }
    fillHelpPreviewGhosts();
    paintState.ghosts = &parts->ghostPaint;
    fillGesturePaintFacts (paintState);
    return paintState;
}

std::int32_t PatchCanvas::armedGestureModule() const
{
    // A note control armed for the next played note.
    if (!parts->armedNote.has_value())
        return 0;
    const auto& armed = *parts->armedNote;
    const ArmedValueGesture armedGesture{true, armed.moduleId, armed.token, armed.control, armed.revision};
    return isArmedGestureModule (armedGesture, findModule (state.patch, armed.moduleId), 0, document.generation.load())
               ? armed.moduleId
               : 0;
}

double PatchCanvas::UnlockMarkReveals::revealedUntil (std::int32_t moduleId, int control) const noexcept
{
    return canvas.parts->model.revealedUntil (moduleId, control);
}

bool PatchCanvas::UnlockMarkReveals::hasAnyReveal (std::int32_t moduleId) const noexcept
{
    return canvas.parts->model.hasAnyReveal (moduleId);
}

namespace
{
// Passes one paint makes at the most: each pass goes over the layers again.
constexpr int mostSeparateAreas = 16;

// Whether the graphics context paints nowhere outside `areas`.
bool paintsOnlyWithin (juce::Graphics& g, const juce::RectangleList<int>& areas)
{
    juce::RectangleList<int> outside (g.getClipBounds());
    outside.subtract (areas);
    for (const auto& part : outside)
        if (g.clipRegionIntersects (part))
            return false;
    return true;
}
} // namespace

void PatchCanvas::repaint()
{
    parts->requestedRepaints = getLocalBounds();
    juce::Component::repaint();
}

void PatchCanvas::repaint (juce::Rectangle<int> area)
{
    parts->requestedRepaints.add (area.getIntersection (getLocalBounds()));
    juce::Component::repaint (area);
}

void PatchCanvas::paint (juce::Graphics& g)
{
    const auto requested = std::exchange (parts->requestedRepaints, {});
    const auto paintState = makePaintState();
    // A frame of areas apart (live displays, socket lights) is drawn area by area, or past a few areas
    // group of neighbours by group: a pass then meets only the panels and paths inside its own
    // rectangles, where one pass over the whole region clips every path and panel image inside the
    // region's bounds against all of its rectangles. The areas are disjoint and each is in one group,
    // so each pixel is drawn once, as in one pass.
    const auto groups = requested.getNumRectangles() > 1 && paintsOnlyWithin (g, requested)
                            ? groupRepaintAreas (requested, mostSeparateAreas)
                            : std::vector<juce::RectangleList<int>>{};
    if (groups.size() > 1)
    {
        for (const auto& group : groups)
        {
            const juce::Graphics::ScopedSaveState saved (g);
            if (!g.reduceClipRegion (group))
                continue;
            parts->renderer.paint (g, paintState, parts->paintLayers);
            ++parts->separatelyPaintedAreas;
        }
        return;
    }
    parts->renderer.paint (g, paintState, parts->paintLayers);
}

void PatchCanvas::paintRackLayers (juce::Graphics& g, juce::Point<int> origin)
{
    parts->renderer.paintRackLayers (g, makePaintState(), parts->paintLayers, origin);
}

juce::ScaledImage PatchCanvas::renderModuleImage (Kind kind)
{
    // A drum's picture shows its outline: the fresh module's (id -1) is made first.
    if (kindTraits (kind).drumOutline)
        updateDrumOutline (makeCatalogueModule (-1, kind, 0.0f, 0.0f));
    return parts->renderer.renderModuleImage (kind, makePaintState());
}

void PatchCanvas::PaintLayers::layoutCables()
{
    canvas.layoutCables (false);
}

void PatchCanvas::PaintLayers::paintCables (juce::Graphics& g, CablePaint how)
{
    canvas.paintCables (g, how);
}

void PatchCanvas::PaintLayers::paintSocketHighlights (juce::Graphics& g)
{
    canvas.paintSocketHighlights (g);
}
} // namespace tessivane
