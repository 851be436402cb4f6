/*
 * Draws one frame of the canvas as a fixed sequence of layers, some painted by the renderer and
 * others handed to a CanvasLayerPainters, so that later layers cover earlier ones. The cable
 * layout comes first, then, if there are editor areas, the flags of the cables that cross them,
 * and only then is anything painted. The module pass works in canvas units and skips panels that
 * lie outside the clip or are buried under later ones. One panel painter pointer serves both the
 * module pass and the drag image.
 */
#include "ui/canvasrender/CanvasRenderer.h"

#include "canvasgeometry/RenderGeometry.h"
#include "ui/canvasrender/PanelBody.h"

namespace tessivane
{
namespace
{
// Scales first, then shifts: with zoom 2 and offset x 10, canvas x 5 lands at 5 * 2 + 10 = 20.
juce::AffineTransform viewTransform (CanvasView view)
{
    return juce::AffineTransform (view.zoom, 0.0f, view.offset.x, 0.0f, view.zoom, view.offset.y);
}

// The exact test of one cable against one editor area: does any visible part of its stroke lie over it?
bool strokeReachesArea (const CableGeometry& record, const Patch& patch, juce::Rectangle<float> editor, float width,
                        const HostPluginFacts* plugins)
{
    const auto margin = 3.0f * width;
    const auto overlap =
        editor.getIntersection (record.path.getBounds().expanded (margin)).getSmallestIntegerContainer();
    if (overlap.getWidth() < 1 || overlap.getHeight() < 1)
        return false;

    // No pixel of this image is read, so it need not be cleared; it only gives the Graphics a clip
    // region to narrow. That region starts as the overlap, is cut by clipToVisibleModuleArea and
    // then by the stroke, and whatever remains is a visible crossing.
    juce::Image scratch (juce::Image::SingleChannel, overlap.getWidth(), overlap.getHeight(), false);
    juce::Graphics g (scratch);
    g.addTransform (juce::AffineTransform::translation ((float)-overlap.getX(), (float)-overlap.getY()));
    const auto covering = record.endUnderModule ? std::optional<std::size_t> (record.coveringModule) : std::nullopt;
    if (!clipToVisibleModuleArea (g, patch.modules, record.occluders, covering, overlap.toFloat(), plugins))
        return false;
    juce::Path stroke;
    juce::PathStrokeType (4.8f * width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroke, record.path);
    g.reduceClipRegion (stroke);
    return !g.isClipEmpty();
}
} // namespace

CanvasRenderer::CanvasRenderer() = default;

void CanvasRenderer::setPanelPainter (const PanelPainter* newPainter) noexcept
{
    // The painter is not owned, so it must stay alive while it is set; null goes back to the
    // built-in one.
    painter = newPainter != nullptr ? newPainter : &standardPainter;
}

void CanvasRenderer::paint (juce::Graphics& g, const CanvasPaintState& state, CanvasLayerPainters& layers)
{
    layers.layoutCables();
    if (!state.editorAreas.empty())
        updateOverEditorFlags (state);

    paintBackgroundLayer (g, backgroundCache, state);
    paintModules (g, state);
    layers.paintSocketHighlights (g);
    layers.paintDragInModule (g);
    layers.paintCables (g, {.useImageCache = true});
    {
        // The saved state takes the view transform off again, so the readout after this block gets
        // component coordinates.
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (viewTransform (state.view));
        paintExpansionPreview (g, state);
        layers.paintSelectionRectangle (g);
    }
    layers.paintTouchReadout (g);
    paintExpansionHint (g, state);
    paintSavedGroupGhost (g, state);
    paintGhostLayer (g, state);
    layers.paintHighlightPulses (g);
    layers.paintAutoPatchRings (g);
}

void CanvasRenderer::paintRackLayers (juce::Graphics& g, const CanvasPaintState& state, CanvasLayerPainters& layers,
                                      juce::Point<int> origin)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation ((float)-origin.x, (float)-origin.y));
    layers.paintSocketHighlights (g);
    layers.paintCables (g, {});
    paintGhostLayer (g, state);
}

void CanvasRenderer::paintModules (juce::Graphics& g, const CanvasPaintState& state)
{
    if (state.patch == nullptr)
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (viewTransform (state.view));
    // Taken after the transform, so the clip is in canvas units like the cull bounds.
    const auto visible = g.getClipBounds().toFloat();
    const auto& modules = state.patch->modules;
    for (std::size_t index = 0; index < modules.size(); ++index)
    {
        const auto& module = modules[index];
        const auto part = moduleCullBounds (module, state.view.zoom, state.plugins).getIntersection (visible);
        if (!(part.getWidth() > 0.0f && part.getHeight() > 0.0f))
            continue;
        if (index < state.moduleCovers.size() && isBuriedUnderCovers (part, state.moduleCovers[index], state.view.zoom))
            continue;
        images.drawModule (g, module, state, *painter);
    }
}

void CanvasRenderer::updateOverEditorFlags (const CanvasPaintState& state)
{
    const auto& records = state.cableRecords;
    if (overEditor.size() != records.size())
        overEditor.resize (records.size(), false);
    if (state.patch == nullptr)
        return;

    for (std::size_t index = 0; index < records.size(); ++index)
    {
        const auto& record = records[index];
        overEditor[index] = false;
        // At thickness 1 this is 1.4, or 2.31 for signal types from 2 up, which gives margins of
        // 4.2 and 6.93.
        const auto width = 1.4f * state.cables.thickness * (record.signalType >= 2 ? 1.65f : 1.0f);
        const auto margin = 3.0f * width;
        // A level cable has bounds of zero height; growing them by 1 lets it pass the size tests
        // below.
        const auto bounds = record.path.getBounds().expanded (1.0f);
        for (const auto& editor : state.editorAreas)
        {
            const auto grown = editor.expanded (margin);
            const auto overlaps = grown.getRight() > bounds.getX() && bounds.getRight() > grown.getX() &&
                                  grown.getBottom() > bounds.getY() && bounds.getBottom() > grown.getY() &&
                                  grown.getWidth() > 0.0f && grown.getHeight() > 0.0f && bounds.getWidth() > 0.0f &&
                                  bounds.getHeight() > 0.0f;
            if (!overlaps || !pathReachesArea (record.path, grown))
                continue;
            // With nothing in front of the cable, reaching the grown area is enough; the scratch
            // image test runs only for cables that may be partly hidden.
            if ((record.occluders.empty() && !record.endUnderModule) ||
                strokeReachesArea (record, *state.patch, editor, width, state.plugins))
            {
                overEditor[index] = true;
                break;
            }
        }
    }
}

juce::ScaledImage CanvasRenderer::renderModuleImage (Kind kind, const CanvasPaintState& state) const
{
    return ModuleImageCache::renderModuleImage (kind, state, *painter);
}
} // namespace tessivane
