#include "ui/canvas/CanvasOverlays.h"

#include "model/ModuleLookup.h"
#include "model/SampleLibrary.h"
#include "ui/hosting/HostedPluginEditor.h"

namespace tessivane
{
PatchCanvas::WavetableMedia::WavetableMedia (PatchDocument& document, juce::File libraryFolder)
    : owner (document, std::move (libraryFolder))
{
}

ui::WavetableBrowserOwner& PatchCanvas::wavetableBrowsers() const noexcept
{
    return wavetableMedia->owner;
}

void PatchCanvas::installCommandOverlays()
{
    valueEditor = std::make_unique<ParameterValueEditor>();
    addChildComponent (*valueEditor);
    valueEditor->onReturnKey = [this] { commitParameterValueEdit (true); };
    valueEditor->onEscapeKey = [this] { commitParameterValueEdit (false); };
    valueEditor->onFocusLost = [this]
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && (focused == valueEditor.get() || valueEditor->isParentOf (focused)))
            return;
        commitParameterValueEdit (true);
    };
    socketTooltip = std::make_unique<velmor::TipsUnderPointer> (
        *this, [this] { return std::make_unique<SocketTooltip> (*this); },
        [this] (const juce::Component& underPointer) { return &underPointer == this; });

    installRadar();

    // The open cable picker is cut out of the Host panels' regions by its own shape, not by its bounds.
    cablePicker.getProperties().set (hostNative::seeThroughProperty, true);

    sampleLibraryRoot = tessivane::sampleLibraryFolder();
    wavetableMedia = std::make_unique<WavetableMedia> (document, wavetableFolder);
}
} // namespace tessivane
