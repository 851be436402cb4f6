/*
 * Lets a hosted plugin's editor decide the size of its panel, and so where its sockets are
 * displayed.
 */
#include "canvas/geometry/HostPanels.h"
#include "catalogue/Kinds.h"

namespace tessivane
{

BoxSize moduleDisplaySize (const Module& module, const HostPluginFacts* plugins)
{
    // Without plugin facts a host falls back to its plain box size, as other kinds do.
    if (module.kind != kinds::host || plugins == nullptr)
        return moduleBoxSize (module);
    const auto [width, height] = plugins->editorSize (module);
    return fitHostDisplaySize (module, width, height);
}

HostPanelFacts hostPanelFacts (const Module& module, const HostPluginFacts* plugins)
{
    const auto sidechain = module.kind == kinds::host && plugins != nullptr && plugins->hasSidechain (module);
    return {moduleDisplaySize (module, plugins), sidechain};
}

juce::Point<float> displayedSocketPosition (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    // Other kinds need neither the editor's size nor the sidechain, so the plugins are not asked.
    if (module.kind != kinds::host)
        return socketPosition (module, port, output);
    return socketPosition (module, port, output, hostPanelFacts (module, plugins));
}
} // namespace tessivane
