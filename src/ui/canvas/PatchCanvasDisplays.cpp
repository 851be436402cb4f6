/*
 * Works out which live displays and cable sources are in view and publishes them as a table when
 * it changes. updateVisibleDisplays() sets the showing state first, then builds the table, empty
 * while the canvas is hidden, and compares it with the published one. visibleDisplayTable()
 * gathers output bits from lit sockets and stream bits from visible faces, each in the entry at
 * its module's index, and sorts at the end.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/DisplayAreas.h"
#include "canvasgeometry/SocketGeometry.h"
#include "model/ModuleGeometry.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/FaceRows.h"

#include <algorithm>
#include <cstring>

namespace tessivane
{

namespace
{
// What of a module's panel is in view on the canvas.
template <typename Visible>
class CanvasFaceView final : public FaceView
{
public:
    explicit CanvasFaceView (const Visible& areaVisible)
        : visibleArea (areaVisible)
    {
    }
    bool visible (juce::Rectangle<float> area) const override { return visibleArea (area); }

private:
    // Held by reference, so the callable must outlive this view; below, both live within one turn
    // of the loop.
    const Visible& visibleArea;
};
} // namespace

void PatchCanvas::updateVisibleDisplays()
{
    parts->renderer.moduleImages().widenPendingRefreshes (&parts->pluginFacts);

    const bool showing = isShowing();
    parts->live.setDisplaysShowing (showing);
    // The engine writes its live records only while a canvas shows them.
    preview.displayWanted.store (showing ? 1 : 0);
    const auto table = showing ? visibleDisplayTable() : VisibleDisplayTable{};
    // Compared byte for byte; the sort by id keeps a mere reordering of modules from counting as a
    // change.
    if (std::memcmp (table.data(), parts->live.publishedTable().data(), sizeof (table)) == 0)
        return;
    publishDisplayTable (table);
}

PatchCanvas::VisibleDisplayTable PatchCanvas::visibleDisplayTable()
{
    VisibleDisplayTable table{};
    // Comes first, since the socket links and input masks read below belong to the layout.
    layoutCables (false);
    const auto& modules = state.patch.modules;
    const auto count = std::min (modules.size(), table.size());
    for (size_t i = 0; i < count; ++i)
    {
        const auto& module = modules[i];
        const auto areaVisible = [this, &module] (juce::Rectangle<float> area) {
            return isModuleAreaVisible (module, area.getPosition(), {area.getWidth(), area.getHeight()});
        };

        if (i < parts->cableLayerState.layout().moduleSocketLinks.size())
            for (auto& link : parts->cableLayerState.layout().moduleSocketLinks[i])
            {
                // An input must be shown, and the 22 by 22 box centred on the socket must be in
                // view: a socket at (50, 30) is tested from (39, 19). Outputs skip the first test.
                link.lit = (link.output || isSocketShown (module, link.port, false, &parts->pluginFacts)) &&
                           isModuleAreaVisible (module, link.localPosition - juce::Point<float> (11.0f, 11.0f),
                                                {22.0f, 22.0f});
                if (!link.lit)
                    continue;
                for (const auto& source : link.sources)
                {
                    if (source.moduleIndex >= count)
                        continue;
                    // This is the entry of the module that feeds the socket, which may itself be
                    // out of view.
                    auto& entry = table[source.moduleIndex];
                    entry.moduleId = modules[source.moduleIndex].id;
                    // Port 3 sets bit 3, value 8; ports 64 apart share a bit, so 67 sets it too.
                    entry.outputMask |= std::uint64_t{1} << ((std::uint32_t)source.port % 64u);
                }
            }

        // Minimised and bypassed panels show no live display.
        if (module.minimized || module.bypassed)
            continue;
        const auto box = moduleDisplaySize (module, &parts->pluginFacts);
        if (!areaVisible ({0.0f, 0.0f, box.width, box.height}))
            continue;

        const auto masks = parts->cableLayerState.layout().connectedInputMasks.find (module.id);
        const auto connected = masks != parts->cableLayerState.layout().connectedInputMasks.end() ? masks->second : 0u;
        const CanvasFaceView view (areaVisible);
        const auto streams = faceStreamsOf (faceRows()[module.kind], {module, (std::uint32_t)connected, view});
        if (streams == 0)
            continue;
        table[i].moduleId = module.id;
        table[i].streamMask = streams;
    }

    // Sorting waits until here because the loop addresses entries by module index. Unused entries
    // keep id 0.
    std::sort (table.begin(), table.end(),
               [] (const VisibleDisplayEntry& a, const VisibleDisplayEntry& b) { return a.moduleId < b.moduleId; });
    return table;
}
} // namespace tessivane
