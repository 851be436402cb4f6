#pragma once

#include "model/Module.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{
// What the canvas knows of a Host module's loaded plug-in and the patch model does not: the size its
// editor reported, how the panel follows that size, whether it takes a sidechain, and what the panel
// prints about it. Geometry called without one places every Host module as if no plug-in had reported
// anything.
class HostPluginFacts
{
public:
    virtual ~HostPluginFacts() = default;

    // Editor width and height in pixels; not positive while the editor has reported no size.
    virtual std::pair<int, int> editorSize (const Module& host) const noexcept = 0;
    // True when the plug-in's second input bus has at least one channel.
    virtual bool hasSidechain (const Module& host) const noexcept = 0;

    // True when the panel takes the editor's own size (divided by its scale factor); false when the
    // editor is fitted into the module's stored host size.
    virtual bool panelFollowsEditor (const Module&) const noexcept { return false; }
    // The editor's scale factor; a value not above 0 counts as 1.
    virtual float editorScaleFactor (const Module&) const noexcept { return 1.0f; }

    // The plug-in's name, empty when unknown.
    virtual juce::String pluginName (const Module&) const { return {}; }
    // The panel's status line about the plug-in: loading, the failure, or what runs.
    virtual juce::String statusText (const Module& host) const;
    // True while an instance of the plug-in is loaded.
    virtual bool instanceLoaded (const Module& host) const noexcept;
    // The latency in samples the loaded instance reports.
    virtual int latencySamples (const Module& host) const noexcept;
};

// The box a module is drawn and hit in: its box, for a Host module fitted to its plug-in's editor.
BoxSize moduleDisplaySize (const Module& module, const HostPluginFacts* plugins = nullptr);

// The socket layout facts of a Host module.
HostPanelFacts hostPanelFacts (const Module& module, const HostPluginFacts* plugins = nullptr);

// The centre of a socket in module coordinates, Host modules placed for their plug-in.
juce::Point<float> displayedSocketPosition (const Module& module, int port, bool output,
                                            const HostPluginFacts* plugins = nullptr);
} // namespace tessivane
