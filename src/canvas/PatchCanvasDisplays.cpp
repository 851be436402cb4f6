#include "canvas/PatchCanvas.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/DisplayAreas.h"
#include "canvas/geometry/SocketGeometry.h"
#include "displays/DisplayKinds.h"
#include "model/ModuleGeometry.h"

#include <algorithm>
#include <cstring>

namespace tessivane
{

namespace
{
// Bits of a module's entry in the visible-display table: the streams of live data the engine writes
// for what is on screen.
constexpr std::int32_t panelVisible = 1;
constexpr std::int32_t singleStream = 1 << 1;   // a filter's response and spectrum
constexpr int groupStreamShift = 2;             // the Visualizer's six inputs, bits 2..7
constexpr std::int32_t grainStream = 1 << 8;    // the granular displays
constexpr std::int32_t historyStreams = 1 << 9; // the shifters' and equalisers' running curves

// The kinds' display streams. This is the one place that names them; it moves to the kinds' display
// rows when those exist.
template <typename Visible>
std::int32_t displayStreams (const Module& module, std::uint32_t connectedInputs, const Visible& visible)
{
    std::int32_t flags = 0;
    if (drawsSingleSpectrum (module.kind))
        return visible (displayBoundsForKind (module.kind, 2, 4)) ? singleStream : 0;
    if (drawsHistorySpectra (module.kind))
    {
        // The Tiltwerk draws its curve only while something comes in.
        return !module.eqSliders && (module.kind != kinds::tiltwerk || (connectedInputs & 0b11) != 0) &&
                       visible (liveHistoryDisplayArea (module.kind))
                   ? historyStreams
                   : 0;
    }
    // The granular kinds' grain clouds and the Visualizer's input curves, each by its own area and rule.
    switch (module.kind)
    {
        case kinds::granularOscillator:
            if (visible ({14.0f, 54.0f, 452.0f, 276.0f}))
                flags |= grainStream;
            break;
        case kinds::granularFx:
            if (visible ({12.0f, 48.0f, 488.0f, 148.0f}))
                flags |= grainStream;
            break;
        case kinds::visualizer:
            // Its graph shows the inputs' curves from display mode 4 on, unless it holds.
            if (module.parameters[positions::visualizer::parameter::mode] >= 4.0f &&
                module.parameters[positions::visualizer::parameter::hold] < 0.5f &&
                visible ({12.0f, 48.0f, 616.0f, 332.0f}))
                flags |= (std::int32_t) ((connectedInputs & 0b111111u) << groupStreamShift);
            break;
        default:
            break;
    }
    return flags;
}
} // namespace

void PatchCanvas::updateVisibleDisplays()
{
    renderer.moduleImages().widenPendingRefreshes (&pluginFacts);

    displaysShowing = isShowing();
    // The engine writes its live records only while a canvas shows them.
    preview.displayWanted.store (displaysShowing ? 1 : 0);
    const auto table = displaysShowing ? visibleDisplayTable() : VisibleDisplayTable{};
    if (std::memcmp (table.data(), publishedDisplays.data(), sizeof (table)) == 0)
        return;
    publishDisplayTable (table);
}

PatchCanvas::VisibleDisplayTable PatchCanvas::visibleDisplayTable()
{
    VisibleDisplayTable table{};
    layoutCables (false);
    const auto& modules = state.patch.modules;
    const auto count = std::min (modules.size(), table.size());
    for (size_t i = 0; i < count; ++i)
    {
        const auto& module = modules[i];
        const auto areaVisible = [this, &module] (juce::Rectangle<float> area) {
            return isModuleAreaVisible (module, area.getPosition(), {area.getWidth(), area.getHeight()});
        };

        if (i < cableLayout.moduleSocketLinks.size())
            for (auto& link : cableLayout.moduleSocketLinks[i])
            {
                link.lit = (link.output || isSocketShown (module, link.port, false, &pluginFacts)) &&
                           isModuleAreaVisible (module, link.localPosition - juce::Point<float> (11.0f, 11.0f),
                                                {22.0f, 22.0f});
                if (!link.lit)
                    continue;
                for (const auto& source : link.sources)
                {
                    if (source.moduleIndex >= count)
                        continue;
                    auto& entry = table[source.moduleIndex];
                    entry.moduleId = modules[source.moduleIndex].id;
                    entry.outputMask |= std::uint64_t{1} << ((std::uint32_t)source.port % 64u);
                }
            }

        // Minimised and bypassed panels and External modules show no live display.
        if (module.minimized || module.bypassed || module.kind == kinds::external)
            continue;
        const auto box = moduleDisplaySize (module, &pluginFacts);
        if (!areaVisible ({0.0f, 0.0f, box.width, box.height}))
            continue;
        // The sensors' displays are live only while their own area is in view.
        if ((module.kind == kinds::tilt || module.kind == kinds::motion) &&
            !areaVisible (displayBoundsForKind (module.kind, module.extraInputs + 2, module.buttons)))
            continue;
        if (module.kind == kinds::bouncePad && !areaVisible ({14.0f, 54.0f, module.padSize, module.padSize}))
            continue;

        const auto masks = cableLayout.connectedInputMasks.find (module.id);
        const auto connected = masks != cableLayout.connectedInputMasks.end() ? masks->second : 0u;
        table[i].moduleId = module.id;
        table[i].streamMask = panelVisible | displayStreams (module, connected, areaVisible);
    }

    std::sort (table.begin(), table.end(),
               [] (const VisibleDisplayEntry& a, const VisibleDisplayEntry& b) { return a.moduleId < b.moduleId; });
    return table;
}
} // namespace tessivane
