/*
 * Paints translucent previews over the canvas: an auto-patch about to be dropped, a suggested
 * starter patch, or suggested cables alone. paintGhostLayer picks the patch, view, modules and
 * cables for the current mode, then draws faded panels, their outlines and last the dashed cables,
 * which therefore lie on top. Each cable finds its end modules by id, turns its ports into canvas
 * points and becomes a path that is stroked into dashes and filled. Everything is drawn in canvas
 * units under the view's transform, so lengths divided by zoom keep their size on screen.
 */
#include "ui/canvasrender/CanvasRenderer.h"

#include "canvasgeometry/RenderGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/facekit/SignalColours.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
const juce::Colour ghostOutline = ui::colours::accent.withAlpha ((juce::uint8)0xd9);

// The pointer refers into the vector, so it holds only until that vector changes. Where an id
// occurs twice, the first module wins.
const Module* findIn (const std::vector<Module>& modules, std::int32_t id)
{
    for (const auto& module : modules)
        if (module.id == id)
            return &module;
    return nullptr;
}

// A module of a cable's end: among the auto-patch modules while that preview runs, else in the base patch.
const Module* endModule (const GhostPaintState& ghosts, const Patch& base, std::int32_t id)
{
    // An id not among the auto-patch modules falls through to the base patch, so a preview cable
    // can join a new module to one already there.
    if (ghosts.autoPatchActive)
        if (const auto* module = findIn (ghosts.autoPatchModules, id))
            return module;
    return findModule (base, id);
}

// Only the socket's offset is scaled by the face; the module's position is in canvas units
// already. The port is not checked here, so callers check its range first.
juce::Point<float> socketOnCanvas (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    return juce::Point<float> (module.x, module.y) +
           displayedSocketPosition (module, port, output, plugins) * faceScale (module.kind);
}

// A preview cable of the starter patch: one cubic with the canvas's sag.
CableGeometry previewCable (juce::Point<float> start, juce::Point<float> end, float slack)
{
    const auto delta = end - start;
    const auto distance = delta.getDistanceFromOrigin();
    // The sag is capped and shrinks as the cable gets steeper. With slack 1, a level cable 300
    // long sags min(64, 60) = 60, one 400 long stops at 64, and a vertical one gets 0. Dividing by
    // at least 1 keeps coincident ends from giving 0/0.
    const auto sag = std::min (64.0f * slack, 0.2f * distance * slack) * std::abs (delta.x) / std::max (distance, 1.0f);
    CableGeometry geometry;
    geometry.path.startNewSubPath (start);
    geometry.path.cubicTo (start + delta / 3.0f + juce::Point<float> (0.0f, sag),
                           end - delta / 3.0f + juce::Point<float> (0.0f, sag), end);
    return geometry;
}

// Tells whether a path holds a line or curve. One made only of sub-path starts and closes has
// nothing to fill.
bool hasDrawingSegment (const juce::Path& path)
{
    juce::Path::Iterator element (path);
    while (element.next())
        if (element.elementType != juce::Path::Iterator::startNewSubPath &&
            element.elementType != juce::Path::Iterator::closePath)
            return true;
    return false;
}

void paintGhostCable (juce::Graphics& g, const CanvasPaintState& state, const Patch& base, const Cable& cable,
                      bool previewMode, float zoom)
{
    const auto& ghosts = *state.ghosts;
    const auto* source = endModule (ghosts, base, cable.from.module);
    const auto* destination = endModule (ghosts, base, cable.to.module);
    // A cable whose end is in neither module list is skipped, and the others are still drawn.
    if (source == nullptr || destination == nullptr)
        return;
    const auto& sourceOutputs = definitionOf (*source).outputs;
    // Ports index the definition's sockets here and below, so both ends are checked before a
    // position or colour is looked up.
    if (cable.from.port < 0 || cable.from.port >= (int)sourceOutputs.size() || cable.to.port < 0 ||
        cable.to.port >= (int)definitionOf (*destination).inputs.size())
        return;

    const auto start = socketOnCanvas (*source, cable.from.port, true, state.plugins);
    const auto end = socketOnCanvas (*destination, cable.to.port, false, state.plugins);
    const auto geometry = previewMode ? previewCable (start, end, state.cables.slack)
                                      : makeCablePath (base, source->id, destination->id, start, end,
                                                       {state.cables.slack, 9.0f, 0.0f, state.plugins});

    const juce::Graphics::ScopedSaveState saved (g);
    // The covering module's index counts only when the end lies under a module; otherwise the clip
    // gets none.
    const auto covering = geometry.endUnderModule ? std::optional<std::size_t> (geometry.coveringModule) : std::nullopt;
    if (!clipToVisibleModuleArea (g, base.modules, geometry.occluders, covering,
                                  geometry.path.getBounds().expanded (6.0f / zoom), state.plugins))
        return;

    juce::Path dashed;
    // The transform multiplies by zoom, so at zoom 2 a dash of 3.5 canvas units still measures 7
    // on screen.
    const float dashes[] = {7.0f / zoom, 5.0f / zoom};
    juce::PathStrokeType (3.0f * state.cables.thickness / zoom, juce::PathStrokeType::curved,
                          juce::PathStrokeType::rounded)
        .createDashedStroke (dashed, geometry.path, dashes, 2);
    const auto colour = signalColour (sourceOutputs[(size_t)cable.from.port].type).brighter (0.18f);
    // The product is held at 1 because an opacity setting above about 1.09 would push the alpha
    // out of range.
    g.setColour (colour.withAlpha (std::min (0.92f * state.cables.opacity, 1.0f)));
    if (!g.isClipEmpty() && hasDrawingSegment (dashed))
        g.fillPath (dashed);
}
} // namespace

// Fits the previewed modules between the top inset and the card. Boxes use displayed sizes times
// the face scale, as the panels are drawn. Without ghosts the whole height is free, and without a
// preview the fit gets an empty list.
CanvasView suggestionPreviewTransform (const CanvasPaintState& state)
{
    std::vector<juce::Rectangle<float>> boxes;
    if (state.ghosts != nullptr && state.ghosts->suggestionPreview != nullptr)
        for (const auto& module : state.ghosts->suggestionPreview->modules)
        {
            const auto size = moduleDisplaySize (module, state.plugins);
            const auto scale = faceScale (module.kind);
            boxes.push_back ({module.x, module.y, size.width * scale, size.height * scale});
        }
    const auto topInset = state.ghosts != nullptr ? state.ghosts->topInset : 0.0f;
    const auto cardTop = state.ghosts != nullptr ? state.ghosts->cardTop : (float)state.height;
    return previewFitTransform (boxes, (float)state.width, topInset, cardTop);
}

void CanvasRenderer::paintGhostLayer (juce::Graphics& g, const CanvasPaintState& state) const
{
    if (state.ghosts == nullptr || state.patch == nullptr)
        return;
    const auto& ghosts = *state.ghosts;
    bool previewMode = false;
    // An open card lets the layer run even without a preview, for its suggested cables. Without a
    // card, only a running auto-patch has anything to draw.
    if (ghosts.suggestionCardShown)
        previewMode = ghosts.suggestionPreviewShown && ghosts.suggestionPreview != nullptr;
    else if (!ghosts.autoPatchActive)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    const auto& base = previewMode ? *ghosts.suggestionPreview : *state.patch;
    const auto view = previewMode ? suggestionPreviewTransform (state) : state.view;
    const auto zoom = view.zoom;
    // Maps canvas point p to p * zoom + offset, so the offset is in view units and is not scaled.
    g.addTransform (juce::AffineTransform (zoom, 0.0f, view.offset.x, 0.0f, zoom, view.offset.y));

    const std::vector<Module>* sources = previewMode              ? &base.modules
                                         : ghosts.autoPatchActive ? &ghosts.autoPatchModules
                                                                  : nullptr;
    // One module id already present in the base ends the whole layer, cables included, before
    // anything is painted.
    if (ghosts.autoPatchActive && sources != nullptr)
        for (const auto& module : *sources)
            if (findModule (base, module.id) != nullptr)
                return; // the drop has been made: its modules are real now

    if (sources != nullptr && !sources->empty())
    {
        // Panels are painted from a copy of the state with no selection or hover, so a ghost never
        // takes on the look of a panel in use.
        auto ghostState = state;
        ghostState.view = view;
        ghostState.selection = nullptr;
        ghostState.hoveredModule = 0;
        // The panels are drawn at full strength and faded together. Fading each shape by itself
        // would let overlapping parts show through.
        g.beginTransparencyLayer (0.65f);
        for (const auto& module : *sources)
            painter->paintModule (g, module, ghostState, nullptr, nullptr);
        g.endTransparencyLayer();

        g.setColour (ghostOutline);
        const juce::PathStrokeType stroke (1.5f / zoom, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        for (const auto& module : *sources)
        {
            const auto size = moduleDisplaySize (module, state.plugins);
            const auto scale = faceScale (module.kind);
            // The outline stands 4 screen units off the panel, and its corner radius grows by the
            // same margin so that it runs parallel to the corner.
            const auto margin = 4.0f / zoom;
            fillSoftRoundedRectangle (g, stroke, {module.x - margin, module.y - margin},
                                      {std::max (0.0f, size.width * scale + 2.0f * margin),
                                       std::max (0.0f, size.height * scale + 2.0f * margin)},
                                      8.0f * scale + margin, 7.0f / zoom, 5.0f / zoom);
        }
    }

    // With neither an auto-patch nor a preview, the suggested cables run between modules of the
    // real patch.
    const auto& cables = ghosts.autoPatchActive ? ghosts.autoPatchCables
                         : previewMode          ? base.cables
                                                : ghosts.suggestedCables;
    for (const auto& cable : cables)
        paintGhostCable (g, state, base, cable, previewMode, zoom);
}
} // namespace tessivane
