/*
 * Makes the views that the canvas embeds for hosting by forwarding to the Host module's plug-in
 * handle or to the plug-in browser, and passes the caller's callbacks on to what it creates.
 */
#include "ui/canvas/HostingLayerViews.h"

#include "model/HostedPluginHandle.h"
#include "ui/hosting/HostBrowser.h"
#include "ui/hosting/HostedPluginEditor.h"

namespace tessivane
{
std::unique_ptr<juce::Component> HostingLayerViews::createHostedEditor (const Module& host,
                                                                        std::function<void()> onEditorResized)
{
    // A Host module may hold no plug-in; the caller then gets a null pointer and must check it.
    if (host.hostedPlugin == nullptr)
        return {};
    return createEditorComponent (*host.hostedPlugin, std::move (onEditorResized));
}

juce::String HostingLayerViews::hostedStatusText (const Module& host)
{
    return host.hostedPlugin != nullptr ? host.hostedPlugin->statusText() : juce::String();
}

std::unique_ptr<juce::Component>
HostingLayerViews::createPluginChooser (std::function<void (const juce::PluginDescription&)> onChosen)
{
    HostBrowserOptions options;
    options.scanWhenEmpty = true;
    options.persistent = true;
    return createHostBrowser (std::move (onChosen), options);
}
} // namespace tessivane
