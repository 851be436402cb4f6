/*
 * Lays out moving dots for the cables in view and paints them either straight into the caller's
 * graphics or through an image kept between frames. updateCableAnimation turns the current view
 * into runs, a dot count and a list of repaint areas; the timer tick invalidates those areas, and
 * flowLayerArea weighs the same areas and count to choose the way of painting. The kept image and
 * its tile record live in the flow view, so they go when that view is reset. Painting reads these
 * results, so updateCableAnimation has to run first.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include <cmath>
#include <cstring>

// The signal-flow display: dots that travel along every visible cable from its source to its
// destination. Routes are built once per layout, their runs once per view; a timer tick only moves the
// phase and repaints the areas the runs cover.
namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Largest layer in device pixels, inclusive: 2048 by 2048 still fits.
constexpr int flowLayerPixelLimit = 4194304;
constexpr float minimumDotsForFlowLayer = 192.0f;
// A layer of 1000 by 1000 pixels needs more than 1000000 / 2200, about 454 dots; below 422400
// pixels the minimum of 192 decides instead.
constexpr float devicePixelsPerDot = 2200.0f;

// Copies `area` of `source` to `at` in `target`; what lies outside the source is cleared.
void copyImagePart (const juce::Image& source, juce::Rectangle<int> area, juce::Image& target, juce::Point<int> at)
{
    const auto section = source.getBounds().getIntersection (area);
    // The row copy below writes the shared section alone, so the rest of the destination would
    // keep its old pixels.
    if (section != area)
        target.clear (area.withPosition (at));
    if (section.isEmpty())
        return;
    // Shifts the destination by whatever was cut off at the left and top: an area starting at x =
    // -10 gives a section starting at 0, so the copy lands 10 pixels to the right of `at`.
    const auto to = at + section.getPosition() - area.getPosition();
    const juce::Image::BitmapData from (source, section.getX(), section.getY(), section.getWidth(),
                                        section.getHeight());
    const juce::Image::BitmapData into (target, to.x, to.y, section.getWidth(), section.getHeight(),
                                        juce::Image::BitmapData::writeOnly);
    jassert (from.pixelFormat == into.pixelFormat);
    for (int y = 0; y < section.getHeight(); ++y)
        std::memcpy (into.getLinePointer (y), from.getLinePointer (y),
                     (std::size_t) (section.getWidth() * from.pixelStride));
}
} // namespace

// Resetting the flow view makes the next update lay out the runs afresh, and the full repaint
// removes dots still on screen when the display is turned off.
void PatchCanvas::setSignalFlow (bool on)
{
    parts->cableLayerState.showFlow (on, now());
    parts->cableLayerState.flowView().reset();
    repaint();
}

// Called from both the tick and the paint; it returns early while offset, zoom, size and lifted
// cable are unchanged. Other inputs of the runs, such as the cable thickness, are not put into the
// key, so a change to them shows once the flow view has been reset.
void PatchCanvas::updateCableAnimation()
{
    const auto v = view();
    FlowViewKey key;
    key.offset = v.offset;
    key.zoom = v.zoom;
    key.bounds = {0, 0, getWidth(), getHeight()};
    key.liftedCable = liftedCable();
    if (parts->cableLayerState.flowView().has_value() && parts->cableLayerState.flowView()->sameView (key))
        return;
    parts->cableLayerState.flowView() = std::move (key);

    RepaintBands bands (parts->cableLayerState.flowView()->bounds, RepaintBands::bandHeightFor (getHeight()));
    auto& records = parts->cableLayerState.layout().cableGeometries;
    if (!records.empty())
    {
        const auto thickness = parts->userSettings.cableStyle.thickness;
        const auto margin = flowDotMargin (v.zoom, thickness);
        // Component bounds mapped back to canvas units: with offset -200, zoom 2 and width 800 the
        // view starts at 100 and is 400 wide, before the margin for the dots' own size is added.
        const auto viewArea =
            Rect (-v.offset.x / v.zoom, -v.offset.y / v.zoom, (float)getWidth() / v.zoom, (float)getHeight() / v.zoom)
                .expanded (margin);
        updatePickerSlots();
        const auto& cables = state.patch.cables;
        for (std::size_t index = 0; index < records.size(); ++index)
        {
            const auto slots = parts->cableLayerState.pickerSlots();
            const auto slot = index < slots.size() ? slots[index] : -1;
            // A cable shown in the picker animates along its preview, so its route is stored in
            // that preview and not in the layout's record.
            auto& record = slot >= 0 ? parts->cablePicker.previewOf (slot) : records[index];
            const auto lifted = parts->cableLayerState.flowView()->liftedCable.has_value() && index < cables.size() &&
                                cables[index] == *parts->cableLayerState.flowView()->liftedCable;
            // A straight horizontal or vertical cable has bounds without height or width, which
            // intersect nothing; the tiny expansion gives them an area.
            if (lifted || !record.path.getBounds().expanded (0.01f).intersects (viewArea))
            {
                if (record.route.has_value())
                {
                    // The route itself is kept for when the cable returns to view; empty bounds
                    // make paintCableFlow skip it meanwhile.
                    record.route->runs.clear();
                    record.route->bounds = {};
                }
                continue;
            }
            if (!record.route.has_value())
                record.route = buildCableRoute (record, state.patch.modules, thickness, &parts->pluginFacts);
            parts->cableLayerState.flowView()->dotCount +=
                layOutRouteForView (*record.route, viewArea, v, thickness, bands);
        }
    }

    // An empty result leaves flowRepaints empty, which ends the tick early and keeps paintCables
    // from drawing dots.
    juce::RectangleList<int> reduced;
    bands.reduce (reduced);
    parts->cableLayerState.flowRepaints().clear();
    for (const auto& r : reduced)
        parts->cableLayerState.flowRepaints().push_back (r);
}

std::vector<juce::Rectangle<int>> PatchCanvas::cableFlashAreas() const
{
    // The halo is up to 9 thicknesses wide; 4 more pixels keep its soft edge.
    const auto halo = std::max (6.0f, 9.0f * parts->userSettings.cableStyle.thickness);
    std::vector<juce::Rectangle<int>> areas;
    for (const auto& record : parts->cableLayerState.layout().cableGeometries)
        if (const auto area = canvasAreaPixels (record.path.getBounds().expanded (halo), 4.0f); !area.isEmpty())
            areas.push_back (area);
    return areas;
}

void PatchCanvas::tickCableAnimation()
{
    const auto time = now();
    // The flash is handled before the flow checks, since it has to fade and end even with the
    // signal flow turned off.
    if (const auto flashEnd = cableFlashDeadline(); flashEnd > 0.0)
    {
        // The halo fades with every pass until the deadline, then the cables are drawn once more plain.
        for (const auto& area : cableFlashAreas())
            repaint (area);
        parts->cableLayerState.endFlashAt (time);
    }

    if (!parts->cableLayerState.flowShown() || parts->cableLayerState.layout().cableGeometries.empty())
        return;
    updateCableAnimation();
    if (parts->cableLayerState.flowRepaints().empty())
        return;
    parts->cableLayerState.advanceFlow (time);
    const juce::Rectangle<int> bounds (0, 0, getWidth(), getHeight());
    for (const auto& area : parts->cableLayerState.flowRepaints())
    {
        const auto part = area.getIntersection (bounds);
        if (!part.isEmpty())
            repaint (part);
    }
}

void PatchCanvas::drawCableFlows (const CablePaintContext& context, juce::Graphics& g, const FlowDotStamp* stamp)
{
    for (const auto index : cableDrawingOrder (context))
        paintCableFlow (context, g, index, stamp);
}

void PatchCanvas::paintCableFlow (const CablePaintContext& context, juce::Graphics& g, int index,
                                  const FlowDotStamp* stamp)
{
    const auto* record = cableRecordInEffect (context, index);
    if (record == nullptr || !record->route.has_value() || !record->route->bounds.intersects (context.clip))
        return;
    const auto emphasis = cableEmphasis (index, *record, context.targetArea);
    paintFlowDots (*record->route, g, parts->cableLayerState.flowDotImages(), flowDotColour (emphasis.colour),
                   context.clip, flowDotWidth (context.zoom, emphasis.widthFactor),
                   flowDotAlpha (emphasis.alpha, parts->userSettings.cableStyle.opacity),
                   parts->cableLayerState.flowPhase(), stamp);
}

std::optional<juce::Rectangle<int>> PatchCanvas::flowLayerArea (float pixelScale, bool useImageCache) const
{
    juce::Rectangle<int> united;
    for (const auto& r : parts->cableLayerState.flowRepaints())
        united = united.isEmpty() ? r : united.getUnion (r);
    // pixelScale already contains the zoom, as it is measured under the view transform. Dividing
    // it out gives device pixels per component pixel: 3 at zoom 1.5 means a display factor of 2.
    const auto perComponentPixel = pixelScale / view().zoom;
    const auto device = enclosingWholeUnits (united.toFloat() * perComponentPixel);
    const auto area = (std::int64_t)device.getWidth() * device.getHeight();

    const auto dense = parts->cableLayerState.flowView().has_value() &&
                       parts->cableLayerState.flowView()->dotCount >
                           std::max ((float)area / devicePixelsPerDot, minimumDotsForFlowLayer);
    // While panning, the view changes from frame to frame, and a changed view starts with a new
    // layer.
    const auto still = !viewPanRunning();
    if (useImageCache && still && area >= 1 && area <= flowLayerPixelLimit && dense)
        return device;
    return std::nullopt;
}

// Expects g in canvas coordinates but layerArea in device pixels counted from the component's
// corner. Returns the layer's canvas position for the caller to composite, or nothing when the
// dots went straight into g.
std::optional<juce::Point<float>> PatchCanvas::drawFlowDots (const CablePaintContext& context, juce::Graphics& g,
                                                             float pixelScale,
                                                             std::optional<juce::Rectangle<int>> layerArea,
                                                             std::optional<juce::Point<int>> cablesBelow)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    parts->cableLayerState.flowDotImages().unitsPerPixel = 1.0f / pixelScale;
    if (!layerArea.has_value())
    {
        drawCableFlows (context, g);
        return std::nullopt;
    }

    const auto device = *layerArea;
    auto& layer = parts->cableLayerState.flowView()->flowLayer;
    auto& tiles = parts->cableLayerState.flowView()->flowLayerTiles;
    if (!layer.isValid() || layer.getWidth() != device.getWidth() || layer.getHeight() != device.getHeight())
    {
        layer = juce::Image (juce::Image::ARGB, device.getWidth(), device.getHeight(), true, juce::SoftwareImageType());
        tiles.reset (layer.getBounds());
    }
    // Outside its occupied tiles the layer stays transparent: a frame copies in the cable image's tiles,
    // clears what the last frame's dots left elsewhere, and the dots mark where they land.
    OccupiedTiles kept;
    kept.reset (layer.getBounds());
    if (cablesBelow.has_value())
    {
        kept.markTilesOf (parts->cableLayerState.imageTiles(), *cablesBelow);
        for (const auto& run : kept.runs())
            copyImagePart (parts->cableLayerState.image(), run + *cablesBelow, layer, run.getPosition());
        parts->cableLayerState.countFlowLayerOverCables();
    }
    // Needs the last frame's tiles, so it comes before they are replaced.
    for (const auto& run : tiles.runsNotIn (kept))
        layer.clear (run);
    tiles = std::move (kept);

    const auto v = view();
    const auto visibleX = -v.offset.x / v.zoom;
    const auto visibleY = -v.offset.y / v.zoom;
    {
        // The layer is ours alone: dots that no panel clips are written into its pixels directly.
        const juce::AffineTransform toLayer{pixelScale, 0.0f,       -(float)device.getX() - pixelScale * visibleX,
                                            0.0f,       pixelScale, -(float)device.getY() - pixelScale * visibleY};
        juce::Image::BitmapData pixels (layer, juce::Image::BitmapData::readWrite);
        const FlowDotStamp stamp{&pixels, toLayer, &tiles};
        juce::Graphics image (layer);
        image.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        image.addTransform (toLayer);
        drawCableFlows (context, image, &stamp);
    }
    // Inverse of toLayer for the layer's corner: with scale 2, visibleX 100 and device x 40 the
    // corner is at 120, and 120 * 2 - 40 - 200 is pixel 0.
    return juce::Point<float> (visibleX + (float)device.getX() / pixelScale,
                               visibleY + (float)device.getY() / pixelScale);
}
} // namespace tessivane
