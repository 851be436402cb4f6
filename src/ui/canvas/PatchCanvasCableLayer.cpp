/*
 * Draws the cables, either directly or through a kept image, and stacks the flow dots, the dragged
 * cable and the drop preview around them. paintCables drives it: it gathers one paint context,
 * brings the image up to date or falls back to direct drawing, then composites the layers in
 * order. The context fixes the picker slots, hover target and top cable for the whole paint, and
 * the drawing methods take them from there. The image, its key and its tile record describe the
 * same pixels and have to change together.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/PanelGeometry.h"
#include "model/ModuleLookup.h"
#include "ui/canvas/SocketLabelGaps.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"

#include <algorithm>
#include <cmath>

// The cable layer: every cable of the canvas's patch drawn as a stroked tube over the panels, with its
// emphasis, feedback badge and flash halo, through an image of the visible area that is kept across
// paints and repainted only where cables changed their emphasis.
namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
const juce::Colour lockedHaloColour{0xff9ed39a};
const juce::Colour badgeColour{0xff222426};

juce::AffineTransform viewTransform (CanvasView view)
{
    return {view.zoom, 0.0f, view.offset.x, 0.0f, view.zoom, view.offset.y};
}

// Puts the area's top-left corner at pixel 0: with area x 90 and scale 2, canvas x 100 lands on
// pixel 20.
juce::AffineTransform canvasToImage (Rect area, float scale)
{
    return {scale, 0.0f, -area.getX() * scale, 0.0f, scale, -area.getY() * scale};
}

// Whether a device-pixel position lies on a whole pixel, where images are copied rather than resampled.
bool onWholePixel (juce::Point<float> p) noexcept
{
    const auto whole = [] (float value) { return std::abs (value - std::round (value)) <= 1.0e-3f; };
    return whole (p.x) && whole (p.y);
}

// The visible part of the canvas in canvas coordinates.
Rect visibleCanvasArea (CanvasView view, int width, int height)
{
    return {-view.offset.x / view.zoom, -view.offset.y / view.zoom, (float)width / view.zoom,
            (float)height / view.zoom};
}

// Grows a flow layer up and left until the cable pixel under its corner starts a tile of the cable image,
// so the cable image's occupied tiles carry over to the layer one for one.
void alignToCableTiles (juce::Rectangle<int>& layerArea, juce::Point<int>& cablesBelow) noexcept
{
    constexpr auto tile = OccupiedTiles::tileSize;
    // The second modulo is for negative positions, where % keeps the sign: with a tile of 16, -5
    // would give 11 spare pixels and move cablesBelow to -16, a tile border.
    const juce::Point<int> spare (((cablesBelow.x % tile) + tile) % tile, ((cablesBelow.y % tile) + tile) % tile);
    // setLeft and setTop keep the right and bottom edges in place, so the layer grows and still
    // covers what it did.
    layerArea.setLeft (layerArea.getX() - spare.x);
    layerArea.setTop (layerArea.getY() - spare.y);
    cablesBelow -= spare;
}

// Sits halfway along the path and is sized in canvas units, so it scales with the zoom.
// updateCableLayerImage reserves 20 units around a feedback cable for it, as the badge's corners
// lie almost 19 from its centre.
void drawFeedbackBadge (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float alpha)
{
    const auto middle = path.getPointAlongPath (path.getLength() * 0.5f);
    const Rect badge (middle.x - 17.0f, middle.y - 8.0f, 34.0f, 16.0f);
    g.setColour (badgeColour.withAlpha (alpha));
    g.fillRoundedRectangle (badge, 4.0f);
    g.setColour (colour.withAlpha (alpha));
    g.drawRoundedRectangle (badge, 4.0f, 1.0f);
    g.setFont (juce::Font (11.0f, juce::Font::plain));
    g.drawText ("1 smp", badge, juce::Justification::centred, false);
}
} // namespace

//==============================================================================
void PatchCanvas::updatePickerSlots()
{
    // Has to run before the slots are read; makeCablePaintContext and updateCableAnimation both do
    // so.
    parts->cableLayerState.assignPickerSlots (state.patch.cables, parts->cablePicker.shownEntries());
}

// A picker preview takes precedence over the cable's own record. Null means that there is nothing
// to draw: the index is out of range, or the paint is limited to the picker and this cable has no
// entry there.
const CableGeometry* PatchCanvas::cableRecordInEffect (const CablePaintContext& context, int index) const
{
    const auto& records = parts->cableLayerState.layout().cableGeometries;
    if (index < 0 || (std::size_t)index >= records.size())
        return nullptr;
    if (parts->cablePicker.hasEntries() && (std::size_t)index < context.pickerSlots.size())
    {
        const auto slot = context.pickerSlots[(std::size_t)index];
        if (slot >= 0 && (std::size_t)slot < parts->cablePicker.shownEntries().size())
            return &parts->cablePicker.shownEntries()[(std::size_t)slot].preview;
    }
    return context.pickerOnly ? nullptr : &records[(std::size_t)index];
}

// There is no target while no module is hovered or the selection tool is in use, whether chosen or
// temporary.
std::optional<Rect> PatchCanvas::hoverTargetArea() const
{
    if (parts->hoveredModule <= 0 || parts->temporarySelectionTool || parts->userSettings.pointerTool == selectionTool)
        return std::nullopt;
    return panelElementAt (parts->cableLayerState.pointer().position);
}

// Colour and width come from the picked, top and selection facts; the hover target feeds
// `touched`, which reaches nothing but the alpha. updateCableLayerImage relies on this when it
// compares alphas alone to find the cables to repaint.
CableEmphasis PatchCanvas::cableEmphasis (int index, const CableGeometry& record,
                                          const std::optional<Rect>& targetArea) const
{
    const auto& cables = state.patch.cables;
    const auto& modules = state.patch.modules;
    CableEmphasisFacts facts;
    const auto hovered = parts->cablePicker.hasEntries()
                             ? parts->cableLayerState.pickerCableIndex (parts->cablePicker.hoveredEntryIndex())
                             : -1;
    facts.picked = hovered >= 0 && index == hovered;
    facts.top = index == (hovered >= 0 ? hovered : selectedCableIndex());
    facts.anySelected = !selection().empty();

    const auto thickness = parts->userSettings.cableStyle.thickness;
    // Made before the remaining facts are known, because the hit test below needs the width
    // factor.
    auto emphasis = makeCableEmphasis (juce::Colour (record.colour), record.voices, thickness, facts);

    if (index >= 0 && (std::size_t)index < cables.size())
    {
        const auto& cable = cables[(std::size_t)index];
        // A previewed insertion that replaces a cable between the same two ends marks the existing
        // one.
        if (parts->drop.preview().has_value())
            for (const auto& entry : parts->drop.preview()->insertions)
                if (entry.replace && entry.cable.from == cable.from && entry.cable.to == cable.to)
                    facts.replaced = true;
        facts.selectedEnd = parts->model.isSelected (cable.from.module) || parts->model.isSelected (cable.to.module);
    }
    const auto& flags = parts->renderer.overEditorFlags();
    facts.flagged = index >= 0 && (std::size_t)index < flags.size() && flags[(std::size_t)index];

    if (targetArea.has_value() && cablePathMeetsRect (record, *targetArea, emphasis.widthFactor))
    {
        const auto centre = targetArea->getCentre();
        // Meeting the target is not enough: the cable also has to lie on top at the target's
        // centre. One that ends under a module passes only if the covering module contains that
        // centre, and a covering index out of range fails.
        auto onTop =
            !record.endUnderModule || (record.coveringModule < modules.size() &&
                                       moduleContains (modules[record.coveringModule], centre, &parts->pluginFacts));
        for (const auto& cover : record.occluders)
        {
            if (!onTop)
                break;
            // An occluder with a shape of its own is tested by that shape, any other by its
            // module; an index out of range hides nothing.
            if (hasDrawingContent (cover.shape))
                onTop = !cover.shape.contains (centre);
            else
                onTop = !(cover.moduleIndex < modules.size() &&
                          moduleContains (modules[cover.moduleIndex], centre, &parts->pluginFacts));
        }
        facts.touched = onTop;
    }
    emphasis.alpha = cableEmphasisAlpha (facts);
    return emphasis;
}

//==============================================================================
void PatchCanvas::paintCables (juce::Graphics& g, CablePaint how)
{
    const auto [useImageCache, pickerOnly] = how;
    // The cached images are composited in component coordinates, where an image at the view's own
    // resolution lands on whole pixels and is copied rather than resampled; everything else is drawn in
    // canvas coordinates.
    const auto v = view();
    const auto inCanvas = [&g, v] (auto&& draw)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (viewTransform (v));
        draw();
    };

    CablePaintContext context;
    float pixelScale = 1.0f;
    bool cached = false;
    inCanvas (
        [&]
        {
            // Read under the view transform, so the factor includes the zoom.
            pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
            if (!pickerOnly)
                paintDropPreview (g, false);
            context = makeCablePaintContext (g, pickerOnly);

            const auto& records = parts->cableLayerState.layout().cableGeometries;
            // During a flash the halo changes from pass to pass, so the cables are drawn directly
            // and the image is left as it is.
            if (useImageCache && context.flash <= 0.0f)
            {
                if (records.empty() || parts->drop.hasPlan())
                    parts->cableLayerState.forgetImage();
                else
                    cached = updateCableLayerImage (context, pixelScale);
            }
            if (!cached)
                drawCables (context, g, nullptr);
        });
    const auto animated =
        parts->cableLayerState.flowShown() && !parts->cableLayerState.layout().cableGeometries.empty();
    // Has to precede the reads of flowRepaints below, since a paint can follow a view change
    // before the next tick.
    if (animated)
        updateCableAnimation();
    auto flowLayer = animated && !parts->cableLayerState.flowRepaints().empty()
                         ? flowLayerArea (pixelScale, useImageCache)
                         : std::nullopt;
    // A flow layer that covers the whole clip starts as a copy of the cached cables: one composite a frame
    // instead of two.
    auto cablesBelow = cached && flowLayer.has_value()
                           ? cableImageUnderFlowLayer (*flowLayer, g.getClipBounds(), pixelScale)
                           : std::nullopt;
    // Moves the layer's corner and its position in the cable image by the same amount, so the two
    // have to be passed on together.
    if (cablesBelow.has_value())
        alignToCableTiles (*flowLayer, *cablesBelow);
    // With cablesBelow set the layer already holds the cables, and drawing the image here as well
    // would blend them twice.
    if (cached && !cablesBelow.has_value())
        drawCanvasImage (g, parts->cableLayerState.image(), parts->cableLayerState.imageKey().area.getPosition(),
                         parts->cableLayerState.imageKey().scale, parts->cableLayerState.imageTiles());

    {
        // The dots and the cable being made pass under the socket labels, as the cables themselves do (a
        // flow layer that starts as a copy of the cables has their gaps).
        const juce::Graphics::ScopedSaveState underLabels (g);
        const auto toComponent = viewTransform (v);
        excludeShownSocketLabels (*this, g, g.getClipBounds().toFloat().transformedBy (toComponent.inverted()),
                                  toComponent);
        if (animated && !parts->cableLayerState.flowRepaints().empty())
        {
            std::optional<juce::Point<float>> layerAt;
            inCanvas ([&] { layerAt = drawFlowDots (context, g, pixelScale, flowLayer, cablesBelow); });
            if (layerAt.has_value())
                drawCanvasImage (g, parts->cableLayerState.flowView()->flowLayer, *layerAt, pixelScale,
                                 parts->cableLayerState.flowView()->flowLayerTiles);
        }

        if (!pickerOnly)
            inCanvas ([&] { paintDraggedCable (g); });
    }
    if (!pickerOnly)
        inCanvas ([&] { paintDropPreview (g, true); });
}

// g has to be in canvas coordinates, because the clip is stored in them and later compared with
// the route bounds.
CablePaintContext PatchCanvas::makeCablePaintContext (juce::Graphics& g, bool pickerOnly)
{
    const auto v = view();
    CablePaintContext context;
    context.clip = g.getClipBounds().toFloat();
    context.pickerOnly = pickerOnly;
    context.zoom = v.zoom;
    context.flat = parts->userSettings.renderQuality == 0;

    // Without a target no cable counts as touched, so pointer moves cause no image repaints during
    // a pan or while there is an overlay region.
    if (parts->hostViews.overlayRegion().isEmpty() && !viewPanRunning())
        context.targetArea = hoverTargetArea();

    context.flash = parts->cableLayerState.flashStrength (now(), cableFlashMs);
    updatePickerSlots();
    context.pickerSlots = parts->cableLayerState.pickerSlots();
    const auto hovered = parts->cablePicker.hasEntries()
                             ? parts->cableLayerState.pickerCableIndex (parts->cablePicker.hoveredEntryIndex())
                             : -1;
    context.pickedCable = hovered;
    context.topCable = hovered >= 0 ? hovered : selectedCableIndex();
    context.liftedCable = liftedCable();
    return context;
}

void PatchCanvas::drawCanvasImage (juce::Graphics& g, const juce::Image& image, juce::Point<float> topLeft,
                                   float pixelsPerUnit, const OccupiedTiles& tiles)
{
    g.setOpacity (1.0f);
    if (g.isClipEmpty() || !image.isValid())
        return;
    const auto v = view();
    // An image made at 4 pixels per unit and shown at zoom 2 gives 0.5 and takes the transformed
    // path; at 2 pixels per unit it gives 1 and is copied, provided its corner is on a whole
    // pixel.
    const auto scale = v.zoom / pixelsPerUnit;
    const auto at = topLeft * v.zoom + v.offset;
    if (std::abs (scale - 1.0f) <= 1.0e-5f && onWholePixel (at))
        drawOccupiedParts (g, image, tiles, {juce::roundToInt (at.x), juce::roundToInt (at.y)});
    else
        g.drawImageTransformed (image, {scale, 0.0f, at.x, 0.0f, scale, at.y});
}

// Returns the cable image pixel that lies under the layer's top-left corner, or nothing if the two
// cannot share one composite.
std::optional<juce::Point<int>> PatchCanvas::cableImageUnderFlowLayer (juce::Rectangle<int> layerArea,
                                                                       juce::Rectangle<int> clip,
                                                                       float pixelScale) const
{
    // The layer is composited alone only where the clip lies inside it, and the cable image can be
    // copied into it only pixel for pixel.
    const auto v = view();
    const auto perComponentPixel = pixelScale / v.zoom;
    if (!layerArea.contains (enclosingWholeUnits (clip.toFloat() * perComponentPixel)))
        return std::nullopt;
    const auto& key = parts->cableLayerState.imageKey();
    if (std::abs (key.scale - pixelScale) > 1.0e-5f * pixelScale)
        return std::nullopt;
    const auto visible = visibleCanvasArea (v, getWidth(), getHeight());
    // With the view starting at x 100, the image area at 90, scale 2 and the layer at pixel 30,
    // the origin is 10 * 2 + 30 = 50.
    const auto origin =
        (visible.getPosition() - key.area.getPosition()) * pixelScale + layerArea.getPosition().toFloat();
    if (!onWholePixel (origin))
        return std::nullopt;
    return juce::Point<int> (juce::roundToInt (origin.x), juce::roundToInt (origin.y));
}

// Cables and flow dots both take their order from here, so dots stack the way their cables do.
const std::vector<int>& PatchCanvas::cableDrawingOrder (const CablePaintContext& context)
{
    return parts->cableLayerState.drawingOrder ((int)parts->cableLayerState.layout().cableGeometries.size(),
                                                context.topCable, context.pickerOnly,
                                                (int)parts->cablePicker.shownEntries().size());
}

void PatchCanvas::drawCables (const CablePaintContext& context, juce::Graphics& g,
                              const juce::RectangleList<int>* repaintList)
{
    for (const auto index : cableDrawingOrder (context))
        drawCable (context, g, index, repaintList);
}

// The rejections by repaint list and clip come before the clip is cut to modules and labels, so a
// cable out of reach costs no clipping work.
void PatchCanvas::drawCable (const CablePaintContext& context, juce::Graphics& g, int index,
                             const juce::RectangleList<int>* repaintList)
{
    const auto& cables = state.patch.cables;
    if (context.liftedCable.has_value() && (std::size_t)index < cables.size() &&
        cables[(std::size_t)index] == *context.liftedCable)
        return;
    const auto* record = cableRecordInEffect (context, index);
    if (record == nullptr)
        return;

    const auto zoom = context.zoom;
    const auto thickness = parts->userSettings.cableStyle.thickness;
    // In canvas units: thickness 1 gives 9, and a flash at zoom 0.5 adds 8 more for the halo.
    const auto grow = std::max (9.0f * thickness, 6.0f) + (context.flash > 0.0f ? 4.0f / zoom : 0.0f);
    const auto box = grownNotNegative (record->path.getBounds(), grow);

    if (repaintList != nullptr)
    {
        const auto units = enclosingWholeUnits (grownNotNegative (box, 2.0f / zoom));
        if (repaintList->isEmpty() || units.getWidth() <= 0 || units.getHeight() <= 0)
            return;
        bool meets = false;
        for (const auto& r : *repaintList)
            meets = meets || (r.getWidth() > 0 && r.getHeight() > 0 && r.intersects (units));
        if (!meets)
            return;
    }
    if (!g.clipRegionIntersects (enclosingWholeUnits (box)))
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    // Cables painted for the picker alone are drawn over the panels, without being cut where
    // modules cover them.
    if (!context.pickerOnly)
    {
        const auto covering =
            record->endUnderModule ? std::optional<std::size_t> (record->coveringModule) : std::nullopt;
        if (!clipToVisibleModuleArea (g, state.patch.modules, record->occluders, covering, box, &parts->pluginFacts))
            return;
    }
    excludeShownSocketLabels (*this, g, box);

    const auto emphasis = cableEmphasis (index, *record, context.targetArea);
    const auto alpha = cableAlpha (parts->userSettings.cableStyle.opacity, emphasis.alpha);
    if (context.flash > 0.0f)
    {
        // Drawn first so that the body covers its middle. With width factor 1, flash 0.5 and zoom
        // 1 the halo is 4.8 + 4 = 8.8 wide; the part divided by the zoom keeps its size on screen.
        g.setColour ((cablesLocked() ? lockedHaloColour : cableLightColour).withAlpha (alpha * context.flash));
        g.strokePath (record->path,
                      juce::PathStrokeType (4.8f * emphasis.widthFactor + (4.0f * context.flash + 2.0f) / zoom,
                                            juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    drawCableBody (g, record->path, emphasis.colour, context.flat, alpha, emphasis.widthFactor);
    parts->cableLayerState.countCableDrawn();

    // Below this zoom the badge would be less than 12 component pixels wide.
    if ((std::size_t)index < cables.size() && cables[(std::size_t)index].feedback && zoom >= 0.35f)
        drawFeedbackBadge (g, record->path, emphasis.colour, alpha);
}

//==============================================================================
bool PatchCanvas::updateCableLayerImage (const CablePaintContext& context, float pixelScale)
{
    const auto v = view();
    const auto scale = cableCacheScale (parts->userSettings.renderQuality, v.zoom, pixelScale);
    const auto visible = visibleCanvasArea (v, getWidth(), getHeight());
    const auto limit = cableCachePixelLimit (parts->userSettings.renderQuality);
    const auto pixels = cacheImagePixels (visible, scale);
    if (pixels <= 0 || pixels > limit)
    {
        parts->cableLayerState.forgetImage();
        return false;
    }

    auto& key = parts->cableLayerState.imageKey();
    // The top cable is part of the test because it changes the stacking order, which the patching
    // below does not look at.
    const auto reusable = parts->cableLayerState.image().isValid() &&
                          cableCacheCovers (key.area, visible, scale, parts->userSettings.renderQuality) &&
                          key.scale == scale && key.topCable == context.topCable;
    if (reusable && key.selection == selection() && !sameTargetArea (key.targetArea, context.targetArea))
    {
        // Only the pointer target changed: repaint the cables whose emphasis changed, where they lie.
        const auto toImage = canvasToImage (key.area, scale);
        RepaintBands bands (
            {0, 0, parts->cableLayerState.image().getWidth(), parts->cableLayerState.image().getHeight()},
            RepaintBands::bandHeightFor (parts->cableLayerState.image().getHeight()));
        const auto& cables = state.patch.cables;
        for (int index = 0; index < (int)parts->cableLayerState.layout().cableGeometries.size(); ++index)
        {
            if (context.liftedCable.has_value() && (std::size_t)index < cables.size() &&
                cables[(std::size_t)index] == *context.liftedCable)
                continue;
            const auto* record = cableRecordInEffect (context, index);
            // Weighs the same cable under the old and the new target; with equal alphas its pixels
            // can stay.
            if (record == nullptr || cableEmphasis (index, *record, key.targetArea).alpha ==
                                         cableEmphasis (index, *record, context.targetArea).alpha)
                continue;
            const auto feedback = (std::size_t)index < cables.size() && cables[(std::size_t)index].feedback;
            // In image pixels. With thickness 1 and scale 2 a plain cable gets 9 * 2 + 3 = 21, a
            // feedback cable 20 * 2 + 3 = 43 to take in its badge.
            const auto halfWidth =
                std::max ({9.0f * parts->userSettings.cableStyle.thickness, 6.0f, feedback ? 20.0f : 0.0f}) * scale +
                3.0f;
            bands.addStrokedPath (record->path, halfWidth, toImage);
        }
        // Written after the loop, which still reads the old target, and even if no cable changed,
        // or the next paint would compare them all again.
        key.targetArea = context.targetArea;

        juce::RectangleList<int> pixelList;
        bands.reduce (pixelList);
        if (!pixelList.isEmpty())
        {
            juce::RectangleList<int> canvasList;
            const auto toCanvas = toImage.inverted();
            for (const auto& r : pixelList)
            {
                // Cables are blended with alpha, so the old pixels have to go before the cables
                // crossing the area are drawn again, unchanged ones included.
                parts->cableLayerState.image().clear (r);
                canvasList.addWithoutMerging (
                    enclosingWholeUnits (grownNotNegative (r.toFloat().transformedBy (toCanvas), 2.0f / scale)));
            }
            {
                juce::Graphics image (parts->cableLayerState.image());
                // Set before the transform, as pixelList is in image pixels; it keeps the redraw
                // from blending over pixels that were not cleared.
                image.reduceClipRegion (pixelList);
                image.addTransform (toImage);
                drawCables (context, image, &canvasList);
            }
            // Scanned once the drawing has finished, and only where pixels changed;
            // drawCanvasImage goes by these tiles when it copies the image.
            for (const auto& r : pixelList)
                parts->cableLayerState.imageTiles().scan (parts->cableLayerState.image(), r);
        }
    }
    else if (!reusable || key.selection != selection())
    {
        auto area = visible;
        // The grown area adds 128 image pixels on each side, 64 canvas units at scale 2, and is
        // dropped if it would exceed the limit.
        if (viewPanRunning() && parts->cableLayerState.layout().cableGeometries.size() >= 16)
        {
            // Small pans then reuse the image.
            const auto grown = grownNotNegative (visible, 128.0f / scale);
            const auto grownPixels = cacheImagePixels (grown, scale);
            if (grownPixels > 0 && grownPixels <= limit)
                area = grown;
        }
        key.area = area;
        key.scale = scale;
        key.topCable = context.topCable;
        key.selection = selection();
        key.targetArea = context.targetArea;
        parts->cableLayerState.image() = juce::Image (juce::Image::ARGB, (int)std::ceil (area.getWidth() * scale),
                                                      (int)std::ceil (area.getHeight() * scale), true);
        {
            // This graphics has the whole image as its clip, so cables outside the current paint's
            // clip are drawn too and later paints can reuse them.
            juce::Graphics image (parts->cableLayerState.image());
            image.addTransform (canvasToImage (area, scale));
            drawCables (context, image, nullptr);
        }
        parts->cableLayerState.imageTiles().scan (parts->cableLayerState.image(),
                                                  parts->cableLayerState.image().getBounds());
    }
    return true;
}
} // namespace tessivane
