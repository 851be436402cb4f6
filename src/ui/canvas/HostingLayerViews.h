#pragma once

#include "ui/canvas/CanvasHosts.h"

namespace tessivane
{
// The hosted views the hosting layer makes: a Host module's plug-in editor embedded in its panel, the
// plug-in's own status text, and the Plugin Library as the chooser, which starts a first scan on an
// empty list and keeps what it learns. The editor window gives the canvas one; so do tests that embed
// real editors.
class HostingLayerViews final : public CanvasHostedViews
{
public:
    std::unique_ptr<juce::Component> createHostedEditor (const Module& host,
                                                         std::function<void()> onEditorResized) override;
    juce::String hostedStatusText (const Module& host) override;
    std::unique_ptr<juce::Component>
    createPluginChooser (std::function<void (const juce::PluginDescription&)> onChosen) override;
};
} // namespace tessivane
