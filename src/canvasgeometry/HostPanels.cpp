#include "canvasgeometry/HostPanels.h"

#include "faces/FaceControls.h"

#include "model/HostedPluginHandle.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr float smallestHostWidth = 704.0f;
constexpr float smallestHostHeight = 250.0f;
constexpr float editorMarginWidth = 32.0f;   // the panel's border left and right of the editor
constexpr float editorMarginHeight = 197.0f; // header, readouts and socket rows around the editor

bool hostsPlugin (const Module& module) noexcept
{
    return controlFaceOf (module.kind).panel.hostsPlugin;
}

// The panel of an editor that keeps its own size: the editor in points, the panel's margins around it.
BoxSize panelAroundEditor (const Module& module, int editorWidth, int editorHeight, float scaleFactor)
{
    const auto box = moduleBoxSize (module);
    const auto k = scaleFactor > 0.0f && std::isfinite (scaleFactor) ? scaleFactor : 1.0f;
    const auto width = (float)editorWidth / k + editorMarginWidth;
    const auto height = (float)editorHeight / k + editorMarginHeight;
    return {width > smallestHostWidth ? width : smallestHostWidth,
            module.minimized ? box.height : (height > smallestHostHeight ? height : smallestHostHeight)};
}
} // namespace

juce::String HostPluginFacts::statusText (const Module& host) const
{
    return host.hostedPlugin != nullptr ? host.hostedPlugin->statusText() : juce::String();
}

bool HostPluginFacts::instanceLoaded (const Module& host) const noexcept
{
    return host.hostedPlugin != nullptr && host.hostedPlugin->hasActiveInstance();
}

int HostPluginFacts::latencySamples (const Module& host) const noexcept
{
    return host.hostedPlugin != nullptr ? host.hostedPlugin->latencySamples() : 0;
}

BoxSize moduleDisplaySize (const Module& module, const HostPluginFacts* plugins)
{
    // Only a Host, told its plug-in's editor, fits its panel around that editor.
    if (!hostsPlugin (module) || plugins == nullptr)
        return moduleBoxSize (module);
    const auto [width, height] = plugins->editorSize (module);
    if (width > 0 && height > 0 && plugins->panelFollowsEditor (module))
        return panelAroundEditor (module, width, height, plugins->editorScaleFactor (module));
    return fitHostDisplaySize (module, width, height);
}

HostPanelFacts hostPanelFacts (const Module& module, const HostPluginFacts* plugins)
{
    const auto sidechain = hostsPlugin (module) && plugins != nullptr && plugins->hasSidechain (module);
    return {moduleDisplaySize (module, plugins), sidechain};
}

juce::Point<float> displayedSocketPosition (const Module& module, int port, bool output, const HostPluginFacts* plugins)
{
    if (!hostsPlugin (module))
        return socketPosition (module, port, output);
    return socketPosition (module, port, output, hostPanelFacts (module, plugins));
}
} // namespace tessivane
