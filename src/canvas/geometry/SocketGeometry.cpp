/*
 * Places the labels, captions and markers around a module's sockets and decides which sockets are
 * shown. Hosts, externals and snapshot switches have their own label layouts; other kinds take
 * theirs from the socket cell. Panel sizes come through moduleDisplaySize or hostPanelFacts where
 * the plugin matters, so labels follow a resized host. Several formulas are repeated between
 * functions and have to be changed together.
 */
#include "canvas/geometry/SocketGeometry.h"
#include "catalogue/Kinds.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleSize.h"
#include "model/KindRoles.h"
#include "model/SocketLookup.h"

#include <bit>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float labelHeight = 14.0f;
constexpr float labelAboveBottom = 28.0f;

// The snapshot slot whose trigger input a socket is: the inputs count 0, 1, 2, 3, then the select
// input 4, then slot 4 and up.
int snapshotSlotOfInput (int port) noexcept
{
    // Port 4 also comes out as slot 4, the same as port 5, so callers must deal with the select
    // input first.
    return port > 4 ? port - 1 : port;
}

// The panel height the socket rows hang from: the instance's own, else the minimised or catalogue one.
float rowPanelHeight (const Module& module, const HostPluginFacts* plugins)
{
    const auto height = moduleDisplaySize (module, plugins).height;
    if (height > 0.0f)
        return height;
    return module.minimized ? (float)minimizedHeight (module.kind) : (float)moduleSize (module.kind).second;
}

Rect hostLabel (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    const auto facts = hostPanelFacts (module, plugins);
    const auto width = facts.displaySize.width;
    // Sixteen columns fit between the margins: six inputs with a sidechain, eight in the middle
    // and two outputs. They reach their full 48 at a width of 832.
    const auto column = std::min ((width - 64.0f) / 16.0f, 48.0f);
    const auto mainInputs = facts.hasSidechain ? 6.0f : 4.0f;
    float x = 16.0f + (float)port * column;
    if (output)
        x = width - 16.0f - 2.0f * column + (float)port * column;
    else if (port >= 6 && port <= 13)
        x = (width + (mainInputs - 10.0f) * column) / 2.0f + (float)(port - 6) * column;
    return {x, facts.displaySize.height - labelAboveBottom, column, labelHeight};
}

Rect externalLabel (const Module& module, int port, bool output)
{
    const auto box = moduleBoxSize (module);
    if (!output)
        return {18.0f + 48.0f * (float)port, box.height - labelAboveBottom, 44.0f, labelHeight};
    auto outputs = (float)definitionOf (module).outputs.size();
    // When the module's own definition lists no outputs, the count comes from a lookup by its
    // inputs and submixes.
    if (outputs <= 0.0f)
        outputs =
            (float)findModuleDefinition (kinds::external, moduleInputCount (module), module.submixes).outputs.size();
    return {box.width - 16.0f - 48.0f * outputs + 48.0f * (float)port + 2.0f, box.height - labelAboveBottom, 44.0f,
            labelHeight};
}

Rect snapshotSwitchLabel (const Module& module, int port)
{
    const auto rows = std::max (1, (int)module.snapshotSlotCount);
    // Up to three rows fit in the minimum of 127; four need 136.
    const auto top = module.minimized ? 48.0f : 67.0f + std::max (127.0f, 34.0f * (float)rows);
    if (port == 4)
        return {355.0f, top + 46.0f, 60.0f, labelHeight};
    const auto slot = snapshotSlotOfInput (port);
    // Counting the used slots below this one closes the gaps left by empty slots. With slots 0, 2
    // and 5 in use, slot 5 has two below it and takes index 2. The bound of 64 keeps the shift
    // within the width of the mask.
    const auto below = slot > 0 && slot < 64 ? module.snapshotSlotMask & ((std::uint64_t{1} << slot) - 1) : 0;
    const auto index = std::popcount (below);
    // Six labels fit in a row, so index 6 starts the next one, 52 lower.
    return {17.0f + 55.333333f * (float)(index % 6), top + 46.0f + 52.0f * (float)(index / 6), 53.333333f, labelHeight};
}
} // namespace

bool isSocketShown (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    if (output)
        return true;
    if (module.kind == kinds::snapshotSwitch)
    {
        if (port == 4)
            return true;
        const auto slot = snapshotSlotOfInput (port);
        return slot >= 0 && slot < 64 && ((module.snapshotSlotMask >> slot) & 1u) != 0;
    }
    if (module.kind == kinds::host)
    {
        // The remaining inputs, 4 and 5 among them, depend on the plugin having a sidechain.
        const auto alwaysShown = (port >= 0 && port <= 3) || (port >= 6 && port <= 13);
        return alwaysShown || hostPanelFacts (module, plugins).hasSidechain;
    }
    return true;
}

Rect socketLabelBounds (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    const auto kind = module.kind;
    if (kind == kinds::host)
        return hostLabel (module, port, output, plugins);
    if (kind == kinds::external)
        return externalLabel (module, port, output);
    if (kind == kinds::snapshotSwitch)
        return snapshotSwitchLabel (module, port);

    // Kinds that are not sized per instance pass an empty box.
    const auto box = isInstanceSizedKind (kind) ? moduleDisplaySize (module, plugins) : BoxSize{};
    const auto cell = socketPositionForKind (kind, port, output, module.minimized, moduleInputCount (module),
                                             module.submixes, box, module.buttons);
    const auto width = cell.getWidth() - (output && kind == kinds::combResonator ? 8.0f : 4.0f);
    // The pads' and the MIDI In's sockets sit above the bottom strip, so their labels follow the socket cell.
    const auto top = isPadKind (kind) || kind == kinds::midiIn ? cell.getY() + 46.0f
                                                               : rowPanelHeight (module, plugins) - labelAboveBottom;
    return {cell.getCentreX() - width / 2.0f, top, width, labelHeight};
}

HostCaptionBands hostCaptionBands (BoxSize panel, bool sidechain) noexcept
{
    // Repeats the column arithmetic of hostLabel so that each caption spans its own group of
    // sockets; a change to one must be made in both.
    const auto column = std::min (48.0f, (panel.width - 64.0f) / 16.0f);
    const auto inputColumns = sidechain ? 6.0f : 4.0f;
    const auto top = panel.height - 74.0f;
    return {{16.0f, top, inputColumns * column, 12.0f},
            {(panel.width + (inputColumns - 10.0f) * column) / 2.0f, top, 8.0f * column, 12.0f},
            {panel.width - 16.0f - 2.0f * column, top, 2.0f * column, 12.0f}};
}

float snapshotSwitchSectionHeight (const Module& module) noexcept
{
    if (module.minimized)
        return 122.0f;
    const auto rows = module.snapshotSlotCount >= 2 ? (float)module.snapshotSlotCount : 1.0f;
    // Equals the top used by snapshotSwitchLabel plus 74, as does 122 for the minimised 48. The
    // first label row, 46 below that top, thus sits 28 above the section's end.
    return 141.0f + std::max (127.0f, 34.0f * rows);
}

juce::Point<float> visualizerMarkerPosition (const Module& module, int input)
{
    const auto socket = socketPosition (module, input, false);
    // For a panel 300 high the separator lies at 222 and the returned y is 206.5; for the MIDI In
    // it is 134.5. No plugin facts are passed, so a host would be measured by its plain box.
    const auto separator = rowPanelHeight (module, nullptr) - (module.kind == kinds::midiIn ? 150.0f : 78.0f);
    return {socket.x - 3.5f, separator - 12.0f - 3.5f};
}
} // namespace tessivane
