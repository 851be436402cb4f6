/*
 * Paints the lit sockets by one of two routes. A socket that is not hovered or covered, at a
 * moderate scale and with no pan running, comes from a cached image aligned to device pixels; the
 * others go through paintSocketHighlight, which clips away the panels on top and draws directly.
 * Both take positions, signal types and levels from the cable layer's layout. The cable being made
 * is painted last, over these.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"
#include "ui/facekit/SignalColours.h"

#include <cmath>

// The socket highlight layer: every patched socket lit in its signal colour with a glow that follows
// its level, drawn from a small image per socket where nothing covers it; and, while a cable is being
// made, its source socket and the socket under the pointer.
namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr int maximumLevel = 32;
const juce::Colour outerRingColour = juce::Colour (0xffece8df).withAlpha ((juce::uint8)0xe6);

Rect socketBox (juce::Point<float> centre)
{
    // Half a side is 15, which leaves room for the outer ring: radius 14 plus half its line makes
    // 14.5. The clip, the cover test and the image size all build on this box.
    return {centre.x - 15.0f, centre.y - 15.0f, 30.0f, 30.0f};
}

juce::Colour typeColour (int type)
{
    return signalColour ((SignalType)type);
}

// The ring of a socket whose cable carries another signal type, and the outer light ring when hovered.
void drawTypeRings (juce::Graphics& g, int ringType, bool hovered, juce::Point<float> p)
{
    g.setColour (typeColour (ringType));
    g.drawEllipse (p.x - 12.5f, p.y - 12.5f, 25.0f, 25.0f, 1.3f);
    if (!hovered)
        return;
    g.setColour (outerRingColour);
    g.drawEllipse (p.x - 14.0f, p.y - 14.0f, 28.0f, 28.0f, 1.0f);
}

// A lit jack with its glow and rings, where it stands.
void drawLitSocket (juce::Graphics& g, juce::Colour colour, bool hovered, std::optional<int> ringType,
                    juce::Point<float> p, int level)
{
    // Drawn from the bottom up: jack, glow, rings. A hovered socket gets its ring from the jack
    // painter, unless a type ring is due; then drawTypeRings adds the hover ring outside it.
    paintSocketJack (g, colour, {.ring = hovered && !ringType.has_value(), .lit = true}, p);
    paintSocketGlow (g, colour, level, p);
    if (ringType.has_value())
        drawTypeRings (g, *ringType, hovered, p);
}

Rect moduleBox (const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}

// The level 0..32 of a socket's live signal as the timer last read it; 0 when unknown.
int socketLevel (const CableLayoutCache& layout, const Endpoint& socket)
{
    const auto index = layout.indexOf (socket.module);
    if (!index.has_value() || *index >= layout.moduleSocketLinks.size())
        return 0;
    // An activity above the range is cut: 40 is shown as 32.
    for (const auto& link : layout.moduleSocketLinks[*index])
        if (link.port == socket.port && link.output == socket.output)
            return juce::jlimit (0, maximumLevel, (int)link.activity);
    return 0;
}

} // namespace

// The direct route: the clip is cut down to the socket's box, then each panel drawn after the
// socket's own module is taken out of it, so that only the visible part is painted.
void PatchCanvas::paintSocketHighlight (juce::Graphics& g, std::int32_t moduleId, juce::Colour colour, bool hovered,
                                        std::optional<int> ringType, juce::Point<float> centre, int level)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto box = socketBox (centre);
    g.reduceClipRegion (box.getSmallestIntegerContainer());
    if (g.isClipEmpty())
        return;
    bool passed = false;
    for (const auto& module : state.patch.modules)
    {
        if (passed && !excludeCoveringPanel (g, module, nullptr, box, &parts->pluginFacts))
            return; // hidden under a panel drawn later
        // Set after the test above, so the socket's own module does not cut into its highlight.
        // Modules are drawn in list order, so only those that come later can lie on top.
        passed = passed || module.id == moduleId;
    }
    drawLitSocket (g, colour, hovered, ringType, centre, level);
}

void PatchCanvas::paintSocketHighlights (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto v = view();
    // From here on drawing is in canvas units.
    g.addTransform ({v.zoom, 0.0f, v.offset.x, 0.0f, v.zoom, v.offset.y});
    // Read after the transform was added, so it takes in the zoom as well as the display: zoom 1.5
    // on a display of scale 2 gives 3 device pixels for each canvas unit.
    const auto s = g.getInternalContext().getPhysicalPixelScaleFactor();

    const auto& sockets = parts->cableLayerState.layout().connectedSockets;
    // Runs parallel to sockets: entry r holds the images of socket r.
    auto& jacks = parts->cableLayerState.jacksForLayout();
    const auto& modules = state.patch.modules;
    const auto gesture = viewPanRunning();

    for (std::size_t r = 0; r < sockets.size(); ++r)
    {
        const auto& socket = sockets[r];
        auto box = socketBox (socket.position);
        if (!g.clipRegionIntersects (box.getSmallestIntegerContainer()))
            continue;
        const Endpoint endpoint{socket.moduleId, socket.port, socket.output};
        const auto colour = typeColour (socket.signalType);
        const auto hovered = parts->cableLayerState.pointer().hoveredSocket == endpoint;
        const auto level = socketLevel (parts->cableLayerState.layout(), endpoint);

        auto covered = false;
        // The cover test is skipped when the socket takes the direct route anyway.
        if (!hovered && !gesture && s > 0.0f && s <= 4.0f && socket.moduleIndex < modules.size())
        {
            const auto own = moduleBox (modules[socket.moduleIndex], &parts->pluginFacts);
            const auto hasCovers = socket.moduleIndex < parts->cableLayerState.layout().moduleOccluders.size() &&
                                   !parts->cableLayerState.layout().moduleOccluders[socket.moduleIndex].empty();
            // With no panel over the module and the box wholly inside it, nothing can cover the
            // socket. A box that reaches past the module's edge may still meet a neighbour, so it
            // is tested. The test compares plain rectangles; a hit only sends the socket to the
            // direct route, which clips exactly.
            if (hasCovers || !own.contains (box))
                for (auto later = socket.moduleIndex + 1; later < modules.size() && !covered; ++later)
                    covered = moduleBox (modules[later], &parts->pluginFacts).intersects (box);
        }
        // During a pan the sub-pixel offset can change with each frame, which would rebuild the
        // images over and over. Above scale 4 they would grow past 121 pixels a side, and a scale
        // of zero cannot be divided by.
        if (hovered || gesture || covered || s > 4.0f || s <= 0.0f)
        {
            paintSocketHighlight (g, socket.moduleId, colour, hovered, socket.sourceTypeMismatch, socket.position,
                                  level);
            continue;
        }

        // From the cache: the box snapped to device pixels, the jack drawn at that sub-pixel offset.
        const auto snap = [s] (float value)
        {
            // The way back to the pixel edge below, in canvas units: with s = 2 and value 10.3, d
            // is 20.6 and the result -0.3, which moves the box to 10.0, device pixel 20.
            const auto d = value * s;
            return (std::floor (d) - d) / s;
        };
        // The view offset is divided by the zoom to bring it into canvas units, as s already
        // contains the zoom.
        const juce::Point<float> shift (snap (box.getX() + v.offset.x / v.zoom),
                                        snap (box.getY() + v.offset.y / v.zoom));
        box = box + shift;
        // The socket's place inside the moved box is 15 minus the shift, so a shift of -0.3 gives
        // 15.3 and the jack stays where it was on the canvas.
        const auto c = socket.position - box.getTopLeft();
        auto& cache = jacks[r];
        // An image fits only the scale and sub-pixel offset it was drawn for; a difference of up
        // to a thousandth of a device pixel is taken as rounding.
        const auto valid =
            cache.jack.isValid() && cache.scale == s && cache.offset.getDistanceFrom (shift) * s <= 0.001f;
        if (!valid)
        {
            // One pixel more than the scaled box makes room for the sub-pixel offset: 61 at s = 2.
            const auto side = (int)std::ceil (30.0f * s) + 1;
            cache.jack = juce::Image (juce::Image::ARGB, side, side, true);
            juce::Graphics jack (cache.jack);
            jack.addTransform (juce::AffineTransform::scale (s));
            paintSocketJack (jack, colour, {.lit = true}, c);
            if (socket.sourceTypeMismatch.has_value())
            {
                jack.setColour (typeColour (*socket.sourceTypeMismatch));
                jack.drawEllipse (c.x - 12.5f, c.y - 12.5f, 25.0f, 25.0f, 1.3f);
            }
            cache.scale = s;
            cache.offset = shift;
            // The glow image is built on the jack image, so a new jack makes it out of date.
            cache.glow = {};
        }
        // Up to scale 1 the glow is kept as an image for its level. Otherwise the plain jack image
        // is drawn and the glow painted over it each time.
        const auto glowCached = s <= 1.0f && level != 0;
        if (glowCached && (!cache.glow.isValid() || cache.glowLevel != level))
        {
            // Starting from a copy of the jack means a change of level repaints the glow alone.
            cache.glow = cache.jack.createCopy();
            juce::Graphics glow (cache.glow);
            glow.addTransform (juce::AffineTransform::scale (s));
            paintSocketGlow (glow, colour, level, c);
            cache.glowLevel = level;
        }
        // Images are drawn with the current opacity, which an earlier translucent colour may have
        // lowered.
        g.setOpacity (1.0f);
        if (!g.isClipEmpty())
            g.drawImageTransformed (glowCached ? cache.glow : cache.jack,
                                    {1.0f / s, 0.0f, box.getX(), 0.0f, 1.0f / s, box.getY()});
        if (!glowCached)
            paintSocketGlow (g, colour, level, socket.position);
    }

    // The cable being made: its source, and the socket it would join.
    const auto source = cableDragSource();
    if (!source.has_value() || modules.empty())
        return;
    const auto* sourceModule = findModule (state.patch, source->module);
    const auto* sourceSocket = sourceModule != nullptr ? socketDefinition (*sourceModule, *source) : nullptr;
    if (sourceSocket == nullptr)
        return;
    const auto colour = signalColour (sourceSocket->type);
    const auto centreOf = [this] (const Endpoint& e)
    { return socketCanvasPosition (state.patch, e, &parts->pluginFacts); };
    // A source that is already patched keeps the type ring it has in the layer above.
    std::optional<int> ringType;
    for (const auto& socket : sockets)
        if (socket.moduleId == source->module && socket.port == source->port && socket.output == source->output &&
            socket.sourceTypeMismatch.has_value())
            ringType = socket.sourceTypeMismatch;
    const auto& hovered = parts->cableLayerState.pointer().hoveredSocket;
    // Drawn without the panel clipping, so the source stays visible even where another panel lies
    // over it.
    drawLitSocket (g, colour, hovered == source, ringType, centreOf (*source),
                   socketLevel (parts->cableLayerState.layout(), *source));

    if (!hovered.has_value() || *hovered == *source)
        return;
    const auto definitionAt = [this] (const Endpoint& e) -> const SocketDefinition*
    {
        const auto* module = findModule (state.patch, e.module);
        return module != nullptr ? socketDefinition (*module, e) : nullptr;
    };
    const auto* hoveredSocket = definitionAt (*hovered);
    // a is the output end and b the input end, whichever the drag began at. Two outputs or two
    // inputs fail the check further down and get no type ring.
    const auto& a = source->output ? *source : *hovered;
    const auto& b = source->output ? *hovered : *source;
    const auto* defA = definitionAt (a);
    const auto* defB = definitionAt (b);
    paintSocketHighlight (g, hovered->module, hoveredSocket != nullptr ? signalColour (hoveredSocket->type) : colour,
                          true, std::nullopt, centreOf (*hovered),
                          socketLevel (parts->cableLayerState.layout(), *hovered));
    // When the types differ, the input is painted again in its own colour with a ring in the
    // output's. That input may be the source itself, if the cable is being pulled from an input.
    if (a.output && !b.output && defA != nullptr && defB != nullptr && defA->type != defB->type)
        paintSocketHighlight (g, b.module, signalColour (defB->type), true, (int)defA->type, centreOf (b),
                              socketLevel (parts->cableLayerState.layout(), b));
}
} // namespace tessivane
