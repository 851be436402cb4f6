#include "ui/canvas/PatchCanvas.h"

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
    paintState.selection = &model.selection();
    paintState.view = view();
    paintState.width = getWidth();
    paintState.height = getHeight();
    paintState.lookAndFeel = &getLookAndFeel();
    paintState.plugins = &pluginFacts;
    paintState.preview = &preview;
    paintState.displays = &displayPainters();
    paintState.displayStates = &live.displayStates();
    updateControlInteraction();
    paintState.hooks = &controlPainter;

    paintState.selectionTool = effectivePointerTool() == selectionTool;
    paintState.hoveredModule = std::max (hoveredModule, 0);
    // The modules an interaction is changing under the pointer are painted directly, not from their
    // images: the pressed one, the one whose button flashes, the one whose value shows a readout, and
    // the one of a still valid armed value gesture.
    paintState.pressedModule = movingModule();
    paintState.resetFlashModule = resetFlash.module;
    paintState.markedControlModule = flashedParameter.module;
    paintState.armedGestureModule = armedGestureModule();
    paintState.reveals = &unlockReveals;
    for (size_t slot = 0; slot < state.snapshots.size(); ++slot)
        if (state.snapshots[slot] != nullptr)
            paintState.usedSnapshotSlots |= std::uint64_t{1} << slot;
    paintState.snapshotNames = state.snapshotNames.data();
    paintState.snapshotMorphWeights = snapshotMorphView.weights();
    paintState.canOpenSnapshots = editorCommands().canShowSnapshots();

    paintState.labelStyle = (PatchLabelStyle)juce::jlimit (0, 2, userSettings.patchLabelStyle);
    paintState.renderQuality = userSettings.renderQuality;
    paintState.cables = {userSettings.cableStyle.thickness, userSettings.cableStyle.opacity,
                         userSettings.cableStyle.slack};
    paintState.now = now();
    paintState.live = &live.paintSource();
    const auto& intake = live.intake();
    // Live while the engine's data is current, not only in the frame of a fresh copy: a paint between
    // two copies (a tick that found no new block, a hover, a tooltip) would otherwise render every
    // animated panel it meets as a still one, and the next live frame render it back. Live too while
    // the meters still fall after the data stopped (a host that no longer calls the processor): a
    // still panel's image would keep their last level.
    paintState.liveTick = intake.tick.freshCopy || intake.liveDataCurrent || live.settling();
    paintState.liveDataCurrent = intake.liveDataCurrent;
    paintState.transportRunning = intake.transportRunning;
    paintState.sampleRate = intake.sampleRate;

    paintState.moduleCovers = cableLayerState.layout().moduleOccluders;
    paintState.cableRecords = cableLayerState.layout().cableGeometries;
    paintState.editorAreas = {hostViews.overlayRegion().begin(), hostViews.overlayRegion().end()};

    ghostPaint.suggestionCardShown = guide.wiringCard().isVisible();
    ghostPaint.suggestionPreviewShown = guide.previewShown();
    ghostPaint.suggestionPreview = guide.offersStarterPatch() ? &guide.starterPatch() : nullptr;
    if (ghostPaint.suggestedCables != guide.suggestedCables())
        ghostPaint.suggestedCables = guide.suggestedCables();
    ghostPaint.topInset = (float)topInset;
    ghostPaint.cardTop = guide.wiringCard().isVisible() ? (float)guide.wiringCard().getY() : (float)getHeight();
    ghostPaint.savedGroup = nullptr;
    ghostPaint.savedGroupCables = {};
    if (const auto& read = drop.savedGroup(); read.has_value() && drop.savedGroupPath().isNotEmpty())
    {
        ghostPaint.savedGroup = &read->patch;
        ghostPaint.savedGroupCables = read->cables;
        ghostPaint.savedGroupBounds = read->bounds;
        ghostPaint.savedGroupOffset = savedGroupPreviewOffset();
    }
    fillHelpPreviewGhosts();
    paintState.ghosts = &ghostPaint;
    fillGesturePaintFacts (paintState);
    return paintState;
}

std::int32_t PatchCanvas::armedGestureModule() const
{
    // A note control armed for the next played note.
    if (!armedNote.has_value())
        return 0;
    const auto& armed = *armedNote;
    const ArmedValueGesture armedGesture{true, armed.moduleId, armed.token, armed.control, armed.revision};
    return isArmedGestureModule (armedGesture, findModule (state.patch, armed.moduleId), 0, document.generation.load())
               ? armed.moduleId
               : 0;
}

double PatchCanvas::UnlockMarkReveals::revealedUntil (std::int32_t moduleId, int control) const noexcept
{
    return canvas.model.revealedUntil (moduleId, control);
}

bool PatchCanvas::UnlockMarkReveals::hasAnyReveal (std::int32_t moduleId) const noexcept
{
    return canvas.model.hasAnyReveal (moduleId);
}

namespace
{
// Areas one paint draws one by one at the most: each pass goes over the layers again.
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
    requestedRepaints = getLocalBounds();
    juce::Component::repaint();
}

void PatchCanvas::repaint (juce::Rectangle<int> area)
{
    requestedRepaints.add (area.getIntersection (getLocalBounds()));
    juce::Component::repaint (area);
}

void PatchCanvas::paint (juce::Graphics& g)
{
    const auto requested = std::exchange (requestedRepaints, {});
    const auto paintState = makePaintState();
    // A frame of areas apart (live displays, socket lights) is drawn area by area: a pass then meets
    // only the panels and paths inside its own rectangle, where one pass over the whole region clips
    // every path inside the region's bounds against all of its rectangles. The areas are disjoint, so
    // each pixel is drawn once, as in one pass.
    if (requested.getNumRectangles() > 1 && requested.getNumRectangles() <= mostSeparateAreas &&
        paintsOnlyWithin (g, requested))
    {
        for (const auto& area : requested)
        {
            const juce::Graphics::ScopedSaveState saved (g);
            if (!g.reduceClipRegion (area))
                continue;
            renderer.paint (g, paintState, paintLayers);
            ++separatelyPaintedAreas;
        }
        return;
    }
    renderer.paint (g, paintState, paintLayers);
}

void PatchCanvas::paintRackLayers (juce::Graphics& g, juce::Point<int> origin)
{
    renderer.paintRackLayers (g, makePaintState(), paintLayers, origin);
}

juce::ScaledImage PatchCanvas::renderModuleImage (Kind kind)
{
    // A drum's picture shows its outline: the fresh module's (id -1) is made first.
    if (kindTraits (kind).drumOutline)
        updateDrumOutline (makeCatalogueModule (-1, kind, 0.0f, 0.0f));
    return renderer.renderModuleImage (kind, makePaintState());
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
