/*
 * Paints the group being dragged as a translucent preview, in the order group frames, module
 * panels, cables. One transform maps the group's own coordinates to the view, and a single
 * transparency layer holds everything, so the parts cover each other as opaque ones would and are
 * faded together once. The panels go through the ordinary module painter with a copied paint state
 * that points at the group instead of the canvas patch. Anything outside the clip is skipped piece
 * by piece.
 */
#include "ui/canvasrender/CanvasRenderer.h"

#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/CablePainting.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/canvasrender/SocketPainter.h"
#include "ui/facekit/SignalColours.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/MakeFont.h"

// The saved group dragged over the canvas, drawn translucent where a drop would insert it.
namespace tessivane
{
namespace
{
constexpr float ghostOpacity = 0.65f;
constexpr float frameMargin = 6.0f;

// The clip bounds come back in the context's current coordinates, so the area has to be given in
// the coordinates of the transform in force.
bool overlapsClip (const juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.getClipBounds().toFloat().intersects (area);
}

// A Text module's notes live in an editor on the real canvas; the ghost writes them into its well.
void paintGhostNotes (juce::Graphics& g, const Module& module, float scale, juce::LookAndFeel& lookAndFeel,
                      const HostPluginFacts* plugins)
{
    const juce::Graphics::ScopedSaveState saved (g);
    // Scales first and then moves to the module's corner, so the content bounds below can stay in
    // unscaled module coordinates.
    g.addTransform (juce::AffineTransform::scale (scale).translated (module.x, module.y));
    const auto content = moduleContentBounds (module, plugins);
    const juce::Rectangle<float> area (content.getX() + 4.0f, content.getY() + 6.0f,
                                       std::max (content.getWidth() - 8.0f, 0.0f),
                                       std::max (content.getHeight() - 12.0f, 0.0f));
    // At least 1, because the line count below divides by it.
    const auto size = (float)std::max (module.notesFontSize, 1);
    g.setColour (juce::Colour (0xffece8df));
    g.setFont (ui::makeFont (lookAndFeel, juce::Font::plain, size));
    // As many lines as fit the well: a height of 100 at size 14 gives 7, and a very low well still
    // gets one. The last argument of 1 forbids squeezing the text sideways.
    g.drawFittedText (module.notes, area.toNearestInt(), juce::Justification::topLeft,
                      std::max (1, (int)(area.getHeight() / size)), 1.0f);
}
} // namespace

void CanvasRenderer::paintSavedGroupGhost (juce::Graphics& g, const CanvasPaintState& state) const
{
    if (state.ghosts == nullptr || state.ghosts->savedGroup == nullptr || state.lookAndFeel == nullptr)
        return;
    const auto& ghosts = *state.ghosts;
    const auto& fragment = *ghosts.savedGroup;
    const auto zoom = state.view.zoom;
    // A group point p lands at (p + group offset) * zoom + view offset. With a group offset of
    // 100, a zoom of 2 and a view offset of 30 the origin is 230, and a point at 10 shows at 250.
    const auto origin = ghosts.savedGroupOffset * zoom + state.view.offset;

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform (zoom, 0.0f, origin.x, 0.0f, zoom, origin.y));
    // Cables hang outside the group's bounds, further the more slack they have, so the clip leaves
    // room for them. Narrowing it before the layer opens also keeps the layer small.
    const auto margin = 64.0f * state.cables.slack + 16.0f;
    g.reduceClipRegion (ghosts.savedGroupBounds.expanded (margin).getSmallestIntegerContainer());
    // This has to return before the layer opens. From there on the loops use only continue, so
    // each begun layer is ended.
    if (g.isClipEmpty())
        return;

    g.beginTransparencyLayer (ghostOpacity);
    for (const auto& group : fragment.groups)
        if (overlapsClip (g,
                          juce::Rectangle<float> (group.x, group.y, group.width, group.height).expanded (frameMargin)))
            paintGroupFrame (g, group, false, *state.lookAndFeel);

    // Only the copy is changed. The view matches the transform set above, and selection, hover and
    // press are cleared so that no ghost panel lights up for a module on the canvas.
    auto ghostState = state;
    ghostState.patch = &fragment;
    ghostState.view = {origin, zoom};
    ghostState.selection = nullptr;
    ghostState.hoveredModule = 0;
    ghostState.pressedModule = 0;
    for (size_t i = 0; i < fragment.modules.size(); ++i)
    {
        const auto& module = fragment.modules[i];
        const auto size = moduleDisplaySize (module, state.plugins);
        const auto scale = faceScale (module.kind);
        if (!overlapsClip (g, juce::Rectangle<float> (module.x, module.y, size.width * scale, size.height * scale)
                                  .expanded (frameMargin)))
            continue;
        // An id no real module has, so no panel cache entry or live record answers for it.
        auto copy = module;
        // Gives -2, -3, -4 and so on, distinct within the group. Only the copy gets the new id,
        // because the cables further down still find their source by the id in the group.
        copy.id = -(std::int32_t) (i + 2);
        painter->paintModule (g, copy, ghostState, nullptr, nullptr);
        if (facePanelOf (module.kind).form == FacePanel::Form::notes && !module.minimized && module.notes.isNotEmpty())
            paintGhostNotes (g, module, scale, *state.lookAndFeel, state.plugins);
    }

    // The room a cable needs around its path: a thickness of 4 gives 14, while a thickness of 1
    // would give 5 and is raised to 7.
    const auto reach = std::max (3.0f * state.cables.thickness + 2.0f, 7.0f);
    const auto alpha = std::min (0.85f * state.cables.opacity, 1.0f);
    // Path record i belongs to cable i, so both lists are walked with one index up to the end of
    // the shorter.
    for (size_t i = 0; i < ghosts.savedGroupCables.size() && i < fragment.cables.size(); ++i)
    {
        const auto& record = ghosts.savedGroupCables[i];
        if (record.path.isEmpty() || !overlapsClip (g, record.path.getBounds().expanded (reach)))
            continue;
        const auto& cable = fragment.cables[i];
        const auto* source = findModule (fragment, cable.from.module);
        if (source == nullptr)
            continue;
        const auto& outputs = definitionOf (*source).outputs;
        // The port is checked before it is used as an index; a cable whose source module or port
        // does not exist in the group is left out.
        if (cable.from.port < 0 || cable.from.port >= (int)outputs.size())
            continue;
        // Each cable cuts its own covers and labels out of the clip. Without this state the next
        // cable would inherit those holes.
        const juce::Graphics::ScopedSaveState cableSaved (g);
        const auto covering = record.endUnderModule ? std::optional<std::size_t> (record.coveringModule) : std::nullopt;
        if (!clipToVisibleModuleArea (g, fragment.modules, record.occluders, covering,
                                      record.path.getBounds().expanded (reach), state.plugins))
            continue;
        // As on the canvas, the group's cables pass under its socket labels.
        excludeSocketLabels (g, fragment.modules, record.path.getBounds().expanded (reach), state.lookAndFeel,
                             state.labelStyle, state.plugins);
        drawCableBody (g, record.path, signalColour (outputs[(size_t)cable.from.port].type), false, alpha,
                       state.cables.thickness);
    }
    g.endTransparencyLayer();
}
} // namespace tessivane
