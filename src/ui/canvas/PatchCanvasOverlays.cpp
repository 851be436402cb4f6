/*
 * Creates the overlays and helpers the canvas needs for typing values, showing socket tips and
 * browsing wavetables. installCommandOverlays has to run before anything asks for the wavetable
 * browsers, since it creates the object that holds their owner.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/ModuleLookup.h"
#include "model/SampleLibrary.h"
#include "ui/hosting/HostedPluginEditor.h"

namespace tessivane
{
PatchCanvas::WavetableMedia::WavetableMedia (PatchDocument& document, juce::File libraryFolder)
    : owner (document, std::move (libraryFolder))
{
}

// Dereferences wavetableMedia unchecked, so it may only be called once installCommandOverlays has
// run.
ui::WavetableBrowserOwner& PatchCanvas::wavetableBrowsers() const noexcept
{
    return parts->wavetableMedia->owner;
}

void PatchCanvas::installCommandOverlays()
{
    parts->valueEditor = std::make_unique<ParameterValueEditor>();
    addChildComponent (*parts->valueEditor);
    parts->valueEditor->onReturnKey = [this] { commitParameterValueEdit (true); };
    parts->valueEditor->onEscapeKey = [this] { commitParameterValueEdit (false); };
    parts->valueEditor->onFocusLost = [this]
    {
        // Focus moving to a child of the editor is not a loss, and editing goes on. Anything else,
        // no focused component included, commits the value as Return does.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && (focused == parts->valueEditor.get() || parts->valueEditor->isParentOf (focused)))
            return;
        commitParameterValueEdit (true);
    };
    // Tips appear only while the canvas itself is under the pointer, so a child component lying
    // over a socket hides its tip.
    parts->socketTooltip = std::make_unique<velmor::TipsUnderPointer> (
        *this, [this] { return std::make_unique<SocketTooltip> (*this); },
        [this] (const juce::Component& underPointer) { return &underPointer == this; });

    installRadar();

    // The open cable picker is cut out of the Host panels' regions by its own shape, not by its bounds.
    parts->cablePicker.getProperties().set (hostNative::seeThroughProperty, true);

    parts->sampleLibraryRoot = tessivane::sampleLibraryFolder();
    parts->wavetableMedia = std::make_unique<WavetableMedia> (document, parts->wavetableFolder);
}
} // namespace tessivane
