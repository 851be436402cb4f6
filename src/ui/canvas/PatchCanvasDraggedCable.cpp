/*
 * Works out where the free end of a cable being dragged lies, repaints the part of the canvas it
 * touches and paints it, then paints what a module dragged in from the browser would change.
 * Repainting and painting both take the end from draggedCableEnd(), so they agree on its place.
 * The repainted area is kept in the cable layer state, so the next call can also clear the place
 * the cable has left. The drop preview is read from the stored plan and painted in two passes,
 * chosen by overCables. Nothing here edits the patch.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvas/SocketLabelGaps.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"
#include "ui/facekit/SignalColours.h"

#include <array>
#include <cmath>

// The cable being made, from its source socket to the free end that follows the pointer, and the plan
// of a module dragged in from the browser: the sockets it would patch, the cables it would remove and
// the cables it would add.
namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float touchLiftReach = 22.0f; // pixels round the source within which a touch lifts the end
constexpr float touchLift = 36.0f;      // how far above the finger the end then floats
const juce::Colour plugTipColour{0xffbfc5ce};
const juce::Colour previewOutlineColour{0xfff2ce7c};
const juce::Colour lightRingColour = juce::Colour (0xffece8df).withAlpha ((juce::uint8)0xe6);

// The jack plug at the free end, its axis along the cable's last stretch.
void drawPlug (juce::Graphics& g, const juce::Path& path, juce::Point<float> end, juce::Colour colour, float width)
{
    // The direction is taken over the last 5 units of the path. A path of length 3 gives max (-2,
    // 0) = 0, so its start is used instead. If both points coincide, atan2 (0, 0) is 0 and the
    // plug points right.
    const auto length = path.getLength();
    const auto before = path.getPointAlongPath (std::max (length - 5.0f, 0.0f));
    const auto angle = std::atan2 (end.y - before.y, end.x - before.x);
    // The plug is drawn in its own units with x along the cable, and c and s carry both the
    // rotation and a scale of 2 * width. At width 1 the tip, 5 units long, reaches 10 canvas units
    // past the end.
    const auto c = 2.0f * width * std::cos (angle);
    const auto s = 2.0f * width * std::sin (angle);
    // Restores the transform on return, so that what the caller paints next is not turned with the
    // plug.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform ({c, -s, end.x, s, c, end.y});
    g.setColour (plugTipColour);
    // Painted from back to front: the body covers the first 2 units of the tip, and the lighter
    // fill is 1 unit smaller on each side than the dark one, which leaves a dark rim.
    g.fillRoundedRectangle ({0.0f, -1.5f, 5.0f, 3.0f}, 1.0f);
    g.setColour (colour.darker (0.45f));
    g.fillRoundedRectangle ({-8.0f, -3.5f, 10.0f, 7.0f}, 2.0f);
    g.setColour (colour);
    g.fillRoundedRectangle ({-7.0f, -2.5f, 8.0f, 5.0f}, 1.5f);
}

// One end of a planned connection: its socket and where it lies.
struct PlannedEnd
{
    // Points into a module definition's socket list and is not owned. Null means the endpoint
    // could not be resolved, and then centre must not be relied on.
    const SocketDefinition* socket = nullptr;
    juce::Point<float> centre;
    bool onPreview = false;
};

} // namespace

// Callers divide pixel sizes by this, so it never goes below 0.05. At a scale of 0.5 a reach of 22
// becomes 44.
float PatchCanvas::approximateDisplayScale() const
{
    return std::max (juce::Component::getApproximateScaleFactorForComponent (const_cast<PatchCanvas*> (this)), 0.05f);
}

// Gives the end in canvas coordinates, while the pointer is in view pixels. The first case that
// applies wins: a touch still near its source, an open radial picker, a hovered socket, and last
// the bare pointer.
juce::Point<float> PatchCanvas::draggedCableEnd() const
{
    const auto v = view();
    // Undoes p * zoom + offset. With zoom 2 and offset (10, 20), the pixel (110, 220) becomes the
    // canvas point (50, 100).
    const auto toCanvas = [v] (juce::Point<float> p) { return (p - v.offset) / v.zoom; };
    const auto pointer = parts->cableLayerState.pointer().position;
    const auto source = cableDragSource();
    const auto& hovered = parts->cableLayerState.pointer().hoveredSocket;
    const auto scale = approximateDisplayScale();

    // The lift applies only until the drag is live, and gives way as soon as a socket other than
    // the source is hovered, so that the end can snap to it.
    if (parts->cableLayerState.pointer().touch && source.has_value() && !cableDragLive() &&
        (!hovered.has_value() || hovered == source))
    {
        // The source is brought into view pixels because the reach is a distance on screen,
        // whatever the zoom.
        const auto start = socketCanvasPosition (state.patch, *source, &parts->pluginFacts) * v.zoom + v.offset;
        if (start.getDistanceFrom (pointer) <= touchLiftReach / scale)
            return toCanvas ({pointer.x, pointer.y - touchLift / scale});
    }
    if (parts->cablePicker.isOpen() && parts->cablePicker.isRadial())
    {
        // The entry point is in view pixels like the pointer. Within the reach the end sticks to
        // the entry, and outside it follows the pointer even if a socket is hovered.
        const auto entry = parts->cablePicker.newCableEntryPoint();
        return toCanvas (pointer.getDistanceFrom (entry) <= parts->cablePicker.entryReach() ? entry : pointer);
    }
    if (hovered.has_value())
        return socketCanvasPosition (state.patch, *hovered, &parts->pluginFacts);
    return toCanvas (pointer);
}

// Call this after the pointer, the view or the hovered module changes. It asks for one repaint
// that spans both the old and the new place of the cable.
void PatchCanvas::repaintDraggedCable()
{
    const auto source = cableDragSource();
    if (!source.has_value())
    {
        // Without a source there is nothing to measure. Forgetting the area keeps the next drag
        // from repainting where this one ended.
        parts->cableLayerState.draggedCableArea() = {};
        return;
    }
    const auto v = view();
    const auto start = socketCanvasPosition (state.patch, *source, &parts->pluginFacts);
    const auto end = draggedCableEnd();
    // The curve, and the hull of its sagging control points, grown by what the plug and the socket
    // rings around the end reach.
    const auto d = end - start;
    const auto length = d.getDistanceFromOrigin();
    const auto slack = parts->userSettings.cableStyle.slack;
    const auto sag = std::min (0.2f * length * slack, 64.0f * slack) * std::abs (d.x) / std::max (length, 1.0f);
    const juce::Point<float> points[] = {start, end, start + d / 3.0f + juce::Point<float> (0.0f, sag),
                                         end - d / 3.0f + juce::Point<float> (0.0f, sag)};
    // Built by the same function and with the same slack as the path in paintDraggedCable(), so
    // the bounds are those of the painted curve.
    auto area = makeSaggingCablePath (start, end, slack).getBounds();
    for (const auto& p : points)
        area = area.getUnion (Rect (p, p));
    // 32 pixels are turned into canvas units, but never fewer than 24 units. With a mouse, zoom
    // 0.5 gives 64 units, while zoom 2 would give 16 and is raised to 24.
    const auto reach =
        std::max ((parts->cableLayerState.pointer().touch ? 32.0f / approximateDisplayScale() : 32.0f) / v.zoom, 24.0f);
    area = area.expanded (reach);
    // The hovered module's panel is repainted along with the cable, with 8 units to spare at the
    // right and the bottom. With no such module the lookup gives null and the area stays as it is.
    if (const auto* module = findModule (state.patch, parts->hoveredModule))
    {
        const auto size = moduleDisplaySize (*module, &parts->pluginFacts);
        const auto scale = faceScale (module->kind);
        const Rect box (module->x, module->y, size.width * scale + 8.0f, size.height * scale + 8.0f);
        if (!box.isEmpty())
            area = area.getUnion (box);
    }
    // From here on the areas are in view pixels, rounded outwards so that no partly covered pixel
    // is left out.
    const auto now = (area * v.zoom + v.offset).getSmallestIntegerContainer().getIntersection (getLocalBounds());
    // The old area is clipped again, as the canvas may have been resized since it was stored.
    const auto before = parts->cableLayerState.draggedCableArea().getIntersection (getLocalBounds());
    const auto dirty = before.isEmpty() ? now : now.isEmpty() ? before : before.getUnion (now);
    if (!dirty.isEmpty())
        repaint (dirty);
    // Stored only after the union above has used the old value. Stored earlier, the cable would
    // leave its former place unpainted.
    parts->cableLayerState.draggedCableArea() = now;
}

// Start, end and path are in canvas coordinates, so g must already carry the view's offset and
// zoom.
void PatchCanvas::paintDraggedCable (juce::Graphics& g)
{
    const auto source = cableDragSource();
    if (!source.has_value())
        return;
    const auto start = socketCanvasPosition (state.patch, *source, &parts->pluginFacts);
    const auto end = draggedCableEnd();
    const auto path = makeSaggingCablePath (start, end, parts->userSettings.cableStyle.slack);

    // For a touch at display scale 1 and zoom 0.5, the width below becomes 2, which is 1 again on
    // screen. At zoom 2 it stays 1 and the cable grows with the view.
    const auto scale = approximateDisplayScale();
    const auto zoom = view().zoom;
    // Zoomed out, a cable dragged by touch stays as wide on screen as at zoom 1.
    const auto width = parts->cableLayerState.pointer().touch ? std::max (1.0f, 1.0f / scale / zoom) : 1.0f;
    // The source module or its socket may no longer be found. The cable then takes the neutral
    // light colour and gets no plug.
    const auto* module = findModule (state.patch, source->module);
    const auto* socket = module != nullptr ? socketDefinition (*module, *source) : nullptr;
    const auto colour = socket != nullptr ? signalColour (socket->type) : cableLightColour;
    drawCableBody (g, path, colour, parts->userSettings.renderQuality == 0,
                   cableAlpha (parts->userSettings.cableStyle.opacity, 0.95f),
                   parts->userSettings.cableStyle.thickness * width);
    if (socket == nullptr)
        return;

    // The plug is shown only on an end that floats. An end that has snapped to a socket other than
    // its source is painted without one.
    const auto& hovered = parts->cableLayerState.pointer().hoveredSocket;
    bool followsPointer = !hovered.has_value() || hovered == source;
    // An open radial picker overrides the hover test, as it does in draggedCableEnd(). The
    // comparison here is the exact opposite of the one there, so the plug vanishes just when the
    // end sticks to the entry.
    if (parts->cablePicker.isOpen() && parts->cablePicker.isRadial())
    {
        const auto entry = parts->cablePicker.newCableEntryPoint();
        followsPointer =
            parts->cableLayerState.pointer().position.getDistanceFrom (entry) > parts->cablePicker.entryReach();
    }
    if (followsPointer)
        drawPlug (g, path, end, colour, width);
}

//==============================================================================
void PatchCanvas::paintDropPreview (juce::Graphics& g, bool overCables)
{
    // Everything below reads preview() without testing it, so this check must come first. With
    // overCables false only the sockets of the dragged module are lit; with true the cables and
    // the outline are painted.
    if (!parts->drop.hasPlan())
        return;
    const auto& preview = parts->drop.preview()->module;
    const auto& previewDefinition = definitionOf (preview);
    const auto& patch = state.patch;
    // The dragged module is not in the patch, so findModule() cannot find its endpoints. They are
    // resolved from its definition and its planned position instead.
    const auto resolve = [&] (const Endpoint& end) -> PlannedEnd
    {
        PlannedEnd planned;
        if (end.module == preview.id)
        {
            const auto& list = end.output ? previewDefinition.outputs : previewDefinition.inputs;
            if (end.port < 0 || (std::size_t)end.port >= list.size())
                return planned;
            planned.socket = &list[(std::size_t)end.port];
            // A socket at (20, 30) on a face of scale 0.5, with the module at (160, 48), lies at
            // (170, 63) on the canvas.
            planned.centre =
                juce::Point<float> (preview.x, preview.y) +
                displayedSocketPosition (preview, end.port, end.output, &parts->pluginFacts) * faceScale (preview.kind);
            planned.onPreview = true;
            return planned;
        }
        if (const auto* module = findModule (patch, end.module))
        {
            planned.socket = socketDefinition (*module, end);
            planned.centre = socketCanvasPosition (patch, end, &parts->pluginFacts);
        }
        return planned;
    };
    // A negative inputPort means the entry's cable already runs between the module and a
    // neighbour. Otherwise the cable is split in two: one from 3 to 7 with module 9 dropped on it
    // gives 3 to 9 and 9 to 7. Only the first count elements of the array are filled.
    const auto connectionsOf = [&preview] (const CableInsertion& entry)
    {
        std::array<Cable, 2> connections{};
        if (entry.inputPort < 0)
        {
            connections[0] = entry.cable;
            return std::make_pair (connections, 1);
        }
        connections[0] = {entry.cable.from, {preview.id, entry.inputPort, false}};
        connections[1] = {{preview.id, entry.outputPort, true}, entry.cable.to};
        return std::make_pair (connections, 2);
    };

    const auto zoom = view().zoom;
    const auto thickness = parts->userSettings.cableStyle.thickness;
    const auto opacity = parts->userSettings.cableStyle.opacity;
    for (const auto& entry : parts->drop.preview()->insertions)
    {
        const auto [connections, count] = connectionsOf (entry);
        if (overCables && entry.replace)
        {
            // The cable the drop would remove, dashed.
            const auto from = resolve (entry.cable.from);
            const auto to = resolve (entry.cable.to);
            CablePathOptions options;
            options.slack = parts->userSettings.cableStyle.slack;
            options.margin = 9.0f;
            options.plugins = &parts->pluginFacts;
            const auto record =
                makeCablePath (patch, entry.cable.from.module, entry.cable.to.module, from.centre, to.centre, options);
            juce::Path dashed;
            // Lengths divided by the zoom stay constant in the view: at zoom 0.5 the dash is 12
            // canvas units, which is 6 pixels. The stroke comes back as an outline, which is why
            // it is filled further down.
            const float dashes[] = {6.0f / zoom, 5.0f / zoom};
            juce::PathStrokeType (2.0f * thickness / zoom, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
                .createDashedStroke (dashed, record.path, dashes, 2, {}, 1.0f);
            // The clip set below must end with this cable, or it would also cut the cables painted
            // after it.
            const juce::Graphics::ScopedSaveState saved (g);
            // coveringModule is meaningful only when endUnderModule is set, so the index is passed
            // on only then.
            const auto covering =
                record.endUnderModule ? std::optional<std::size_t> (record.coveringModule) : std::nullopt;
            if (clipToVisibleModuleArea (g, patch.modules, record.occluders, covering,
                                         grownNotNegative (dashed.getBounds(), 2.0f / zoom), &parts->pluginFacts))
            {
                excludeShownSocketLabels (*this, g, dashed.getBounds());
                g.setColour (cableLightColour.withAlpha (cableAlpha (opacity, 0.6f)));
                g.fillPath (dashed);
            }
        }
        for (int c = 0; c < count; ++c)
        {
            const auto& connection = connections[(std::size_t)c];
            const auto from = resolve (connection.from);
            const auto to = resolve (connection.to);
            // A connection with an unresolved end is left out of both passes.
            if (from.socket == nullptr || to.socket == nullptr)
                continue;
            const auto fromColour = signalColour (from.socket->type);
            if (!overCables)
            {
                if (from.onPreview)
                    paintSocketJack (g, fromColour, {.ring = true, .lit = true}, from.centre);
                if (to.onPreview)
                {
                    // When the types differ, the input's jack loses its own ring and gets one in
                    // the colour of the incoming signal, 12.5 units in radius, with a light ring
                    // of radius 14 round it.
                    const auto sameType = to.socket->type == from.socket->type;
                    paintSocketJack (g, signalColour (to.socket->type), {.ring = sameType, .lit = true}, to.centre);
                    if (!sameType)
                    {
                        const auto p = to.centre;
                        g.setColour (fromColour);
                        g.drawEllipse (p.x - 12.5f, p.y - 12.5f, 25.0f, 25.0f, 1.3f);
                        g.setColour (lightRingColour);
                        g.drawEllipse (p.x - 14.0f, p.y - 14.0f, 28.0f, 28.0f, 1.0f);
                    }
                }
                // The socket pass ends here for this connection; what follows belongs to the cable
                // pass.
                continue;
            }

            // A cable the drop would add: bright, with a soft halo.
            CablePathOptions options;
            options.slack = parts->userSettings.cableStyle.slack;
            options.margin = 9.0f / zoom;
            options.plugins = &parts->pluginFacts;
            const auto record =
                makeCablePath (patch, connection.from.module, connection.to.module, from.centre, to.centre, options);
            // Room for the halo, which reaches 6 / zoom to each side, and for the cable body. At
            // thickness 1 this is 9 units at zoom 1 and 8 at zoom 3.
            const auto margin = std::max (thickness * 6.0f + 2.0f, 9.0f / zoom);
            const juce::Graphics::ScopedSaveState saved (g);
            const auto covering =
                record.endUnderModule ? std::optional<std::size_t> (record.coveringModule) : std::nullopt;
            if (!clipToVisibleModuleArea (g, patch.modules, record.occluders, covering,
                                          grownNotNegative (record.path.getBounds(), margin), &parts->pluginFacts))
                continue;
            // Like the cables it joins, a planned cable passes under the socket labels.
            excludeShownSocketLabels (*this, g, grownNotNegative (record.path.getBounds(), margin));
            const auto bright = fromColour.brighter (0.3f);
            // The wide, faint halo goes down first so that the body lies on top of it.
            g.setColour (bright.withAlpha (cableAlpha (opacity, 0.18f)));
            g.strokePath (record.path, juce::PathStrokeType (12.0f / zoom, juce::PathStrokeType::mitered,
                                                             juce::PathStrokeType::butt));
            drawCableBody (g, record.path, bright, false, cableAlpha (opacity, 0.95f), thickness * 1.3f);
        }
    }
    if (!overCables)
        return;
    const auto size = moduleDisplaySize (preview, &parts->pluginFacts);
    const auto scale = faceScale (preview.kind);
    // The outline stands 3 pixels clear of the panel at any zoom: the corner moves out by 3 / zoom
    // and the size grows by twice that. At zoom 0.5 the gap is 6 canvas units.
    const Rect outline (preview.x - 3.0f / zoom, preview.y - 3.0f / zoom,
                        std::max (size.width * scale + 6.0f / zoom, 0.0f),
                        std::max (size.height * scale + 6.0f / zoom, 0.0f));
    g.setColour (previewOutlineColour);
    g.drawRoundedRectangle (outline, 9.0f, 2.0f / zoom);
}
} // namespace tessivane
