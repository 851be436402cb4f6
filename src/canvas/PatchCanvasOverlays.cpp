/*
 * Creates the canvas's overlay components and fills the callback slots through which value entry,
 * file choosers and message boxes are opened. The file callbacks share one launcher and one
 * chooser slot in wavetableMedia, which is therefore created before they can run. The callbacks
 * hold a plain pointer to the canvas, so they must not be called once it is gone.
 */
#include "canvas/CanvasOverlays.h"

#include "hosting/ui/HostedPluginEditor.h"
#include "model/ModuleLookup.h"
#include "model/SampleLibrary.h"
#include "velmor/Dialogs.h"

namespace tessivane
{
PatchCanvas::WavetableMedia::WavetableMedia (PatchDocument& document, juce::File libraryFolder)
    : owner (document, std::move (libraryFolder))
{
}

void PatchCanvas::installCommandOverlays()
{
    valueEditor = std::make_unique<ParameterValueEditor>();
    addChildComponent (*valueEditor);
    valueEditor->onReturnKey = [this] { commitParameterValueEdit (true); };
    valueEditor->onEscapeKey = [this] { commitParameterValueEdit (false); };
    // Focus that moves to the editor itself or to one of its children is not an exit, so nothing
    // is committed. Focus going anywhere else, or nowhere, commits the value.
    valueEditor->onFocusLost = [this]
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && (focused == valueEditor.get() || valueEditor->isParentOf (focused)))
            return;
        commitParameterValueEdit (true);
    };
    // The press commits an open value first, and the wheel and double click leave it alone.
    onCommitValueEntry = [this] { commitParameterValueEdit (true); };
    isValueEntryOpen = [this] { return openValueEdit.has_value(); };

    socketTooltip = std::make_unique<SocketTooltip> (*this);
    describeSocket = [this] (Endpoint socket) { return describeSocketText (socket); };

    radar = std::make_unique<Radar> (*this);
    addChildComponent (*radar);

    // The open cable picker is cut out of the Host panels' regions by its own shape, not by its bounds.
    cablePicker.getProperties().set (hostNative::seeThroughProperty, true);

    sampleLibraryRoot = tessivane::sampleLibraryFolder();
    wavetableMedia = std::make_unique<WavetableMedia> (document, wavetableFolder);
    onShowWavetableBrowser = [this] (int moduleId) { showWavetableBrowser (moduleId); };

    // The dialog is asynchronous, so the chooser lives in wavetableMedia to outlast this call, and
    // opening another one replaces it. The lambda is copied into both callbacks below, so they
    // stay usable after this function returns.
    const auto launch = [this] (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                int flags, bool native, FileContinuation then)
    {
        wavetableMedia->chooser = std::make_unique<juce::FileChooser> (title, initial, patterns, native, false,
                                                           getTopLevelComponent());
        // A cancelled dialog also runs the continuation, with an empty File, so the continuation
        // has to check for that.
        wavetableMedia->chooser->launchAsync (flags, [then = std::move (then)] (const juce::FileChooser& chooser)
                                  { then (chooser.getResult()); });
    };
    chooseFileToOpen = [launch] (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                 FileContinuation then)
    {
        launch (title, initial, patterns,
                juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, true,
                std::move (then));
    };
    chooseFileToSave = [launch] (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                 FileContinuation then)
    {
        launch (title, initial, patterns,
                juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, false,
                std::move (then));
    };
    showMessageBox = [this] (const juce::String& title, const juce::String& message)
    {
        // The parent is looked up at call time, since the canvas may gain one after this setup.
        // Without a parent the canvas itself carries the dialog.
        auto* over = getParentComponent() != nullptr ? getParentComponent() : this;
        velmor::Dialogs::message (*over, title, message, {});
    };
    askToConfirm = [this] (const juce::String& title, const juce::String& message, std::function<void (bool)> then)
    {
        auto* over = getParentComponent() != nullptr ? getParentComponent() : this;
        // The continuation is only ever given true from here.
        velmor::Dialogs::confirm (*over, title, message, [then] { then (true); });
    };
}
} // namespace tessivane
